#include "platform/ui/text/TextEntry.h"

#include "platform/ui/events/GestureRecognizer.h"
#include "platform/ui/text/Pasteboard.h"
#include "platform/ui/text/TextEditing.h"
#include "platform/ui/views/View.h"

namespace ui {

void TextEntry::setSelectedRange(platform::Utf16Range range) {
  selection_ = clampedRange(text_, range);
  entryView().setNeedsDisplay();
}

void TextEntry::setInputView(std::shared_ptr<View> view) {
  inputView_ = std::move(view);
  if (entryView().isFirstResponder()) KeyboardHost::shared().reloadInputViews(entryView());
}

void TextEntry::setInputAccessoryView(std::shared_ptr<View> view) {
  inputAccessoryView_ = std::move(view);
  if (entryView().isFirstResponder()) KeyboardHost::shared().reloadInputViews(entryView());
}

std::shared_ptr<GestureRecognizer> TextEntry::makeEditMenuLongPress() {
  return std::make_shared<LongPressGestureRecognizer>([this](GestureRecognizer& recognizer) {
    if (recognizer.state() != GestureRecognizer::State::Began) return;
    View& view = entryView();
    if (!view.isFirstResponder()) view.becomeFirstResponder();
    if (view.isFirstResponder()) showEditMenu();
  });
}

void TextEntry::resetText(std::string text) {
  text_ = std::move(text);
  selection_ = {platform::utf16Length(text_), 0};
}

void TextEntry::applyReplacement(platform::Utf16Range range, const std::string& replacement) {
  text_ = platform::utf16Replace(text_, range, replacement);
  selection_ = {range.location + platform::utf16Length(replacement), 0};
  MenuController::sharedMenuController().setMenuVisible(false, false);
}

void TextEntry::startEditing() {
  editing_ = true;
  selection_ = {platform::utf16Length(text_), 0};
  entryView().setNeedsDisplay();
}

void TextEntry::interruptEditing() {
  interrupting_ = true;
  entryView().endEditing(true);
  interrupting_ = false;
}

void TextEntry::stopEditing() {
  editing_ = false;
  editingEnd_ = interrupting_ ? EditingEnd::Interrupted : EditingEnd::Left;
  if (MenuController::sharedMenuController().isMenuVisible())
    MenuController::sharedMenuController().setMenuVisible(false, false);
  entryView().setNeedsDisplay();
}

void TextEntry::collapseSelectionToEnd() {
  MenuController::sharedMenuController().setMenuVisible(false, false);
  setSelectedRange({platform::utf16Length(text_), 0});
}

void TextEntry::deleteBackward() {
  if (!editing_) return;
  platform::Utf16Range range = backwardDeletionRange(text_, selection_);
  if (range.length > 0) replace(range, "");
}

bool TextEntry::canPerformAction(EditAction action, Object*) {
  std::size_t length = platform::utf16Length(text_);
  switch (action) {
    case EditAction::Cut:
      return selection_.length > 0 && allowsCopying() && allowsChanges();
    case EditAction::Copy:
      return selection_.length > 0 && allowsCopying();
    case EditAction::Paste:
      return allowsChanges() && Pasteboard::generalPasteboard().string().has_value() &&
             !Pasteboard::generalPasteboard().string()->empty();
    case EditAction::Select:
      return selection_.length == 0 && length > 0;
    case EditAction::SelectAll:
      return length > 0 && selection_.length < length;
  }
  return false;
}

void TextEntry::performEditAction(EditAction action) {
  if (!canPerformAction(action, nullptr)) return;
  switch (action) {
    case EditAction::Copy:
      Pasteboard::generalPasteboard().setString(platform::utf16Substring(text_, selection_));
      break;
    case EditAction::Cut:
      Pasteboard::generalPasteboard().setString(platform::utf16Substring(text_, selection_));
      replace(selection_, "");
      break;
    case EditAction::Paste:
      replace(selection_, *Pasteboard::generalPasteboard().string());
      break;
    case EditAction::Select:
      setSelectedRange(wordAround(text_, selection_.location));
      showEditMenu();
      break;
    case EditAction::SelectAll:
      setSelectedRange({0, platform::utf16Length(text_)});
      showEditMenu();
      break;
  }
}

}  // namespace ui
