#include "platform/ui/text/TextView.h"

#include <pango/pango-layout.h>

#include "platform/foundation/NotificationCenter.h"
#include "platform/ui/events/GestureRecognizer.h"
#include "platform/ui/graphics/GraphicsContext.h"
#include "platform/ui/graphics/TextLayout.h"
#include "platform/ui/text/Pasteboard.h"
#include "platform/ui/text/TextEditing.h"

namespace ui {

TextView::TextView(const Rect& frame) : ScrollView(frame) {
  setBackgroundColor(Color::whiteColor());
  addGestureRecognizer(std::make_shared<LongPressGestureRecognizer>([this](GestureRecognizer& recognizer) {
    if (recognizer.state() != GestureRecognizer::State::Began) return;
    if (!isFirstResponder()) becomeFirstResponder();
    if (isFirstResponder()) MenuController::sharedMenuController().showMenu(*this, *this, caretRect());
  }));
}

void TextView::setText(std::string text) {
  text_ = std::move(text);
  attributed_.reset();
  selection_ = {platform::utf16Length(text_), 0};
  textDidChange();
}

void TextView::setAttributedText(std::optional<AttributedText> text) {
  attributed_ = std::move(text);
  text_ = attributed_ ? attributed_->text() : std::string();
  selection_ = {platform::utf16Length(text_), 0};
  textDidChange();
}

void TextView::setFont(const Font& font) {
  font_ = font;
  textDidChange();
}

void TextView::setTextColor(const Color& color) {
  textColor_ = color;
  setNeedsDisplay();
}

void TextView::setTextAlignment(TextAlignment alignment) {
  alignment_ = alignment;
  setNeedsDisplay();
}

void TextView::setEditable(bool editable) {
  editable_ = editable;
  if (!editable) resignFirstResponder();
}

void TextView::setTextContainerInset(const EdgeInsets& insets) {
  textInset_ = insets;
  textDidChange();
}

void TextView::setDelegate(std::weak_ptr<TextViewDelegate> delegate) {
  delegate_ = delegate;
  ScrollView::setDelegate(std::weak_ptr<ScrollViewDelegate>(delegate.lock()));
}

void TextView::setInputView(std::shared_ptr<View> view) {
  inputView_ = std::move(view);
  if (isFirstResponder()) KeyboardHost::shared().reloadInputViews(*this);
}

void TextView::setInputAccessoryView(std::shared_ptr<View> view) {
  inputAccessoryView_ = std::move(view);
  if (isFirstResponder()) KeyboardHost::shared().reloadInputViews(*this);
}

void TextView::setSelectedRange(platform::Utf16Range range) {
  selection_ = clampedRange(text_, range);
  setNeedsDisplay();
}

// Layout of the text.

AttributedText TextView::content() const {
  if (attributed_) return *attributed_;
  return AttributedText(text_, {font_, textColor_});
}

TextOptions TextView::options() const {
  TextOptions options;
  options.font = font_;
  options.color = textColor_;
  options.alignment = alignment_;
  options.lineBreakMode = LineBreakMode::WordWrap;
  options.width = std::max(1.0, bounds().width() - textInset_.left - textInset_.right);
  if (attributed_ && attributed_->paragraphStyle()) {
    options.lineSpacing = attributed_->paragraphStyle()->lineSpacing;
    options.alignment = attributed_->paragraphStyle()->alignment;
  }
  return options;
}

void TextView::textDidChange() {
  setNeedsLayout();
  setNeedsDisplay();
  layoutSubviews();
}

void TextView::layoutSubviews() {
  ScrollView::layoutSubviews();
  double height = text_.empty() ? font_.pointSize() * 1.2 : TextLayout(content(), options()).size().height;
  setContentSize({bounds().width(), height + textInset_.top + textInset_.bottom});
}

Rect TextView::caretRect() const {
  std::string before = platform::utf16Substring(text_, {0, selection_.location + selection_.length});
  TextLayout layout(text_.empty() ? AttributedText(" ", {font_, textColor_}) : content(), options());
  PangoRectangle strong;
  pango_layout_get_cursor_pos(layout.native(), static_cast<int>(text_.empty() ? 0 : before.size()), &strong,
                              nullptr);
  return {textInset_.left + static_cast<double>(strong.x) / PANGO_SCALE,
          textInset_.top + static_cast<double>(strong.y) / PANGO_SCALE, 2,
          std::max(1.0, static_cast<double>(strong.height) / PANGO_SCALE)};
}

void TextView::draw(GraphicsContext& context, const Rect&) {
  TextOptions options = this->options();
  if (!text_.empty()) {
    context.drawText(content(), {textInset_.left, textInset_.top, options.width, contentSize().height},
                     options);
  }
  if (editing_) {
    context.setFillColor(tintColor());
    context.fillRect(caretRect());
  }
}

// Editing.

bool TextView::canBecomeFirstResponder() const {
  return editable_ && isUserInteractionEnabled() && !isHidden();
}

bool TextView::shouldBecomeFirstResponder() {
  auto delegate = this->delegate();
  return !delegate || delegate->textViewShouldBeginEditing(*this);
}

bool TextView::shouldResignFirstResponder() {
  auto delegate = this->delegate();
  return !delegate || delegate->textViewShouldEndEditing(*this);
}

void TextView::didBecomeFirstResponder() {
  auto keepAlive = strongAs<TextView>();
  editing_ = true;
  selection_ = {platform::utf16Length(text_), 0};
  setNeedsDisplay();
  if (auto delegate = this->delegate()) delegate->textViewDidBeginEditing(*this);
  if (isFirstResponder()) KeyboardHost::shared().clientDidBecomeFirstResponder(*this);
}

void TextView::didResignFirstResponder() {
  auto keepAlive = strongAs<TextView>();
  editing_ = false;
  if (MenuController::sharedMenuController().isMenuVisible())
    MenuController::sharedMenuController().setMenuVisible(false, false);
  setNeedsDisplay();
  if (auto delegate = this->delegate()) delegate->textViewDidEndEditing(*this);
  KeyboardHost::shared().clientDidResignFirstResponder(*this);
}

void TextView::touchesEnded(const Touches& touches) {
  if (!editable_) return ScrollView::touchesEnded(touches);
  if (!isFirstResponder()) {
    becomeFirstResponder();
  } else {
    MenuController::sharedMenuController().setMenuVisible(false, false);
    setSelectedRange({platform::utf16Length(text_), 0});
  }
}

void TextView::insertText(const std::string& text) {
  if (!editing_) return;
  replace(selection_, text == "\r" ? "\n" : text);
}

void TextView::deleteBackward() {
  if (!editing_) return;
  platform::Utf16Range range = backwardDeletionRange(text_, selection_);
  if (range.length > 0) replace(range, "");
}

void TextView::replace(platform::Utf16Range range, const std::string& replacement) {
  auto keepAlive = strongAs<TextView>();
  range = clampedRange(text_, range);
  auto delegate = this->delegate();
  if (delegate && !delegate->textViewShouldChangeTextInRangeReplacementText(*this, range, replacement))
    return;
  std::string changed = platform::utf16Replace(text_, range, replacement);
  if (attributed_) {
    // Edited attributed text keeps its paragraph style and the look of its first run.
    AttributedText edited(changed, attributed_->runs().empty() ? TextAttributes{font_, textColor_}
                                                               : attributed_->runs().front().attributes);
    if (attributed_->paragraphStyle()) edited.setParagraphStyle(*attributed_->paragraphStyle());
    attributed_ = std::move(edited);
  }
  text_ = std::move(changed);
  selection_ = {range.location + platform::utf16Length(replacement), 0};
  MenuController::sharedMenuController().setMenuVisible(false, false);
  textDidChange();
  scrollRectToVisible(caretRect().insetBy(0, -textInset_.bottom), false);
  if (delegate) delegate->textViewDidChange(*this);
  platform::NotificationCenter::defaultCenter().post(UITextViewTextDidChangeNotification, this);
}

bool TextView::canPerformAction(EditAction action, Object*) {
  std::size_t length = platform::utf16Length(text_);
  switch (action) {
    case EditAction::Cut:
      return editable_ && selection_.length > 0;
    case EditAction::Copy:
      return selection_.length > 0;
    case EditAction::Paste:
      return editable_ && Pasteboard::generalPasteboard().string() &&
             !Pasteboard::generalPasteboard().string()->empty();
    case EditAction::Select:
      return selection_.length == 0 && length > 0;
    case EditAction::SelectAll:
      return length > 0 && selection_.length < length;
  }
  return false;
}

void TextView::performEditAction(EditAction action) {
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
      MenuController::sharedMenuController().showMenu(*this, *this, caretRect());
      break;
    case EditAction::SelectAll:
      setSelectedRange({0, platform::utf16Length(text_)});
      MenuController::sharedMenuController().showMenu(*this, *this, caretRect());
      break;
  }
}

}  // namespace ui
