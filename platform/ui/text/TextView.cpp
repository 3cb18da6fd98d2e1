#include "platform/ui/text/TextView.h"

#include <algorithm>

#include "platform/foundation/NotificationCenter.h"
#include "platform/ui/graphics/GraphicsContext.h"
#include "platform/ui/graphics/TextLayout.h"
#include "platform/ui/text/TextEditing.h"

namespace ui {

TextView::TextView(const Rect& frame) : ScrollView(frame) {
  setBackgroundColor(Color::whiteColor());
  addGestureRecognizer(makeEditMenuLongPress());
}

void TextView::setText(std::string text) {
  resetText(std::move(text));
  attributed_.reset();
  textDidChange();
}

void TextView::setAttributedText(std::optional<AttributedText> text) {
  attributed_ = std::move(text);
  resetText(attributed_ ? attributed_->text() : std::string());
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

// Layout of the text.

AttributedText TextView::content() const {
  if (attributed_) return *attributed_;
  return AttributedText(text(), {font_, textColor_});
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
  double height = text().empty() ? font_.pointSize() * 1.2 : TextLayout(content(), options()).size().height;
  setContentSize({bounds().width(), height + textInset_.top + textInset_.bottom});
}

Rect TextView::caretRect() const {
  platform::Utf16Range selection = selectedRange();
  std::string before = platform::utf16Substring(text(), {0, selection.location + selection.length});
  TextLayout layout(text().empty() ? AttributedText(" ", {font_, textColor_}) : content(), options());
  Rect caret = layout.caretRect(text().empty() ? 0 : before.size());
  return {textInset_.left + caret.minX(), textInset_.top + caret.minY(), 2, std::max(1.0, caret.height())};
}

void TextView::draw(GraphicsContext& context, const Rect&) {
  TextOptions options = this->options();
  if (!text().empty()) {
    context.drawText(content(), {textInset_.left, textInset_.top, options.width, contentSize().height},
                     options);
  }
  if (isEditing()) {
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
  startEditing();
  if (auto delegate = this->delegate()) delegate->textViewDidBeginEditing(*this);
  if (isFirstResponder()) KeyboardHost::shared().clientDidBecomeFirstResponder(*this);
}

void TextView::didResignFirstResponder() {
  auto keepAlive = strongAs<TextView>();
  stopEditing();
  if (auto delegate = this->delegate()) delegate->textViewDidEndEditing(*this);
  KeyboardHost::shared().clientDidResignFirstResponder(*this);
}

void TextView::touchesEnded(const Touches& touches) {
  if (!editable_) return ScrollView::touchesEnded(touches);
  if (!isFirstResponder()) {
    becomeFirstResponder();
  } else {
    collapseSelectionToEnd();
  }
}

void TextView::insertText(const std::string& text) {
  if (!isEditing()) return;
  replace(selectedRange(), text == "\r" ? "\n" : text);
}

void TextView::replace(platform::Utf16Range range, const std::string& replacement) {
  auto keepAlive = strongAs<TextView>();
  range = clampedRange(text(), range);
  auto delegate = this->delegate();
  if (delegate && !delegate->textViewShouldChangeTextInRangeReplacementText(*this, range, replacement))
    return;
  applyReplacement(range, replacement);
  if (attributed_) {
    // Edited attributed text keeps its paragraph style and the look of its first run.
    AttributedText edited(text(), attributed_->runs().empty() ? TextAttributes{font_, textColor_}
                                                              : attributed_->runs().front().attributes);
    if (attributed_->paragraphStyle()) edited.setParagraphStyle(*attributed_->paragraphStyle());
    attributed_ = std::move(edited);
  }
  textDidChange();
  scrollRectToVisible(caretRect().insetBy(0, -textInset_.bottom), false);
  if (delegate) delegate->textViewDidChange(*this);
  platform::NotificationCenter::defaultCenter().post(UITextViewTextDidChangeNotification, this);
}

void TextView::showEditMenu() {
  MenuController::sharedMenuController().showMenu(*this, *this, caretRect());
}

}  // namespace ui
