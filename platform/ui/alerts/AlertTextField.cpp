#include "platform/ui/alerts/AlertTextField.h"

#include "platform/foundation/Utf16.h"
#include "platform/ui/graphics/GraphicsContext.h"

namespace ui {

AlertTextField::AlertTextField(const Rect& frame) : View(frame) {
  setBackgroundColor(Color::whiteColor());
  layer().setBorderWidth(0.5);
  layer().setBorderColor(Color::withWhite(0.7));
}

void AlertTextField::setText(std::string text) {
  text_ = std::move(text);
  setNeedsDisplay();
}

void AlertTextField::setPlaceholder(std::string placeholder) {
  placeholder_ = std::move(placeholder);
  setNeedsDisplay();
}

void AlertTextField::setSecureTextEntry(bool secure) {
  secure_ = secure;
  setNeedsDisplay();
}

void AlertTextField::insertText(const std::string& text) {
  text_ += text;
  setNeedsDisplay();
}

void AlertTextField::deleteBackward() {
  std::size_t length = platform::utf16Length(text_);
  if (length == 0) return;
  text_ = platform::utf16Substring(text_, {0, length - 1});
  setNeedsDisplay();
}

void AlertTextField::touchesEnded(const Touches&) {
  becomeFirstResponder();
}

std::string AlertTextField::visibleText() const {
  if (!secure_) return text_;
  std::string dots;
  for (std::size_t i = 0; i < platform::utf16Length(text_); ++i) dots += "\u2022";
  return dots;
}

void AlertTextField::draw(GraphicsContext& context, const Rect& bounds) {
  TextOptions options;
  options.font = Font::systemFont(13);
  options.maximumLines = 1;
  options.lineBreakMode = LineBreakMode::TruncateHead;
  bool empty = text_.empty();
  options.color = empty ? Color::withWhite(0.7) : Color::blackColor();
  std::string shown = empty ? placeholder_ : visibleText();
  if (isFirstResponder()) shown += "|";
  Rect area = bounds.insetBy(6, 0);
  double height = TextLayout(shown.empty() ? " " : shown, options).size().height;
  context.drawText(shown, {area.minX(), area.midY() - height / 2, area.width(), height}, options);
}

}  // namespace ui
