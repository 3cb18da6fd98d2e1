#include "platform/ui/text/TextField.h"

#include <algorithm>

#include "platform/foundation/NotificationCenter.h"
#include "platform/ui/events/Touch.h"
#include "platform/ui/graphics/GraphicsContext.h"
#include "platform/ui/text/TextEditing.h"

namespace ui {
namespace {

constexpr double kBorderPadding = 7;
constexpr double kCaretWidth = 2;
const Color kPlaceholderGrey = Color::rgb(199, 199, 205);

double widthOf(const std::string& text, const TextOptions& options) {
  return text.empty() ? 0 : TextLayout(text, options).size().width;
}

}  // namespace

TextField::TextField(const Rect& frame) : Control(frame) {
  addGestureRecognizer(makeEditMenuLongPress());
}

void TextField::setText(std::string text) {
  resetText(std::move(text));
  setNeedsDisplay();
}

void TextField::setPlaceholder(std::string placeholder) {
  placeholder_ = std::move(placeholder);
  attributedPlaceholder_.reset();
  setNeedsDisplay();
}

void TextField::setAttributedPlaceholder(std::optional<AttributedText> placeholder) {
  attributedPlaceholder_ = std::move(placeholder);
  placeholder_ = attributedPlaceholder_ ? attributedPlaceholder_->text() : std::string();
  setNeedsDisplay();
}

void TextField::setFont(const Font& font) {
  font_ = font;
  setNeedsDisplay();
}

void TextField::setTextColor(const Color& color) {
  textColor_ = color;
  setNeedsDisplay();
}

void TextField::setTextAlignment(TextAlignment alignment) {
  alignment_ = alignment;
  setNeedsDisplay();
}

void TextField::setBorderStyle(TextBorderStyle style) {
  borderStyle_ = style;
  setNeedsDisplay();
}

void TextField::setSecureTextEntry(bool secure) {
  secure_ = secure;
  setNeedsDisplay();
}

void TextField::setKeyboardType(KeyboardType type) {
  keyboardType_ = type;
  if (isFirstResponder()) KeyboardHost::shared().reloadInputViews(*this);
}

// Becoming and ending editing.

bool TextField::canBecomeFirstResponder() const {
  return isEnabled() && isUserInteractionEnabled() && !isHidden();
}

bool TextField::shouldBecomeFirstResponder() {
  auto delegate = this->delegate();
  return !delegate || delegate->textFieldShouldBeginEditing(*this);
}

bool TextField::shouldResignFirstResponder() {
  auto delegate = this->delegate();
  return !delegate || delegate->textFieldShouldEndEditing(*this);
}

void TextField::didBecomeFirstResponder() {
  auto keepAlive = strongAs<TextField>();
  startEditing();
  replacesWholeText_ = secure_;
  if (auto delegate = this->delegate()) delegate->textFieldDidBeginEditing(*this);
  sendActions(ControlEvent::EditingDidBegin);
  if (isFirstResponder()) KeyboardHost::shared().clientDidBecomeFirstResponder(*this);
}

void TextField::didResignFirstResponder() {
  auto keepAlive = strongAs<TextField>();
  stopEditing();
  replacesWholeText_ = false;
  if (auto delegate = this->delegate()) delegate->textFieldDidEndEditing(*this);
  sendActions(ControlEvent::EditingDidEnd);
  KeyboardHost::shared().clientDidResignFirstResponder(*this);
}

void TextField::touchUpInside(const Touch& touch) {
  if (!isFirstResponder()) {
    becomeFirstResponder();
    return;
  }
  if (touch.tapCount() >= 2) {
    performEditAction(EditAction::Select);
    return;
  }
  collapseSelectionToEnd();
}

// Typing.

void TextField::insertText(const std::string& text) {
  if (!isEditing()) return;
  if (text == "\n" || text == "\r") return returnKey();
  replace(selectedRange(), text);
}

void TextField::replace(platform::Utf16Range range, const std::string& replacement) {
  auto keepAlive = strongAs<TextField>();
  range = replacesWholeText_ ? platform::Utf16Range{0, platform::utf16Length(text())}
                             : clampedRange(text(), range);
  if (auto delegate = this->delegate();
      delegate &&
      !delegate->textFieldShouldChangeCharactersInRangeReplacementString(*this, range, replacement)) {
    return;
  }
  replacesWholeText_ = false;
  applyReplacement(range, replacement);
  setNeedsDisplay();
  sendActions(ControlEvent::EditingChanged);
  platform::NotificationCenter::defaultCenter().post(UITextFieldTextDidChangeNotification, this);
}

void TextField::returnKey() {
  auto keepAlive = strongAs<TextField>();
  auto delegate = this->delegate();
  if (delegate && !delegate->textFieldShouldReturn(*this)) return;
  // A field with actions for the end-on-exit event ends its editing with the return key.
  bool exits = actionCount(ControlEvent::EditingDidEndOnExit) > 0;
  sendActions(ControlEvent::EditingDidEndOnExit);
  if (exits) resignFirstResponder();
}

// The edit menu.

void TextField::showEditMenu() {
  MenuController::sharedMenuController().showMenu(*this, *this, bounds());
}

// Drawing.

std::string TextField::visibleText() const {
  return secure_ ? secureDots(text()) : text();
}

Rect TextField::textRect() const {
  double padding = borderStyle_ == TextBorderStyle::None ? 0 : kBorderPadding;
  return bounds().insetBy(padding, 0);
}

void TextField::draw(GraphicsContext& context, const Rect& bounds) {
  switch (borderStyle_) {
    case TextBorderStyle::RoundedRect:
      context.beginPath();
      context.addRoundedRect(bounds.insetBy(0.25, 0.25), 5);
      context.setFillColor(Color::whiteColor());
      context.fillPath();
      context.beginPath();
      context.addRoundedRect(bounds.insetBy(0.25, 0.25), 5);
      context.setStrokeColor(Color::withWhite(0.8));
      context.setLineWidth(0.5);
      context.strokePath();
      break;
    case TextBorderStyle::Line:
    case TextBorderStyle::Bezel:
      context.setStrokeColor(borderStyle_ == TextBorderStyle::Line ? Color::blackColor()
                                                                   : Color::withWhite(0.6));
      context.setLineWidth(1);
      context.strokeRect(bounds.insetBy(0.5, 0.5));
      break;
    case TextBorderStyle::None:
      break;
  }

  Rect area = textRect();
  TextOptions options;
  options.font = font_;
  options.maximumLines = 1;
  options.lineBreakMode = LineBreakMode::Clip;
  bool showingPlaceholder = text().empty();
  bool editing = isEditing();
  platform::Utf16Range selection = selectedRange();
  std::string shown = showingPlaceholder ? placeholder_ : visibleText();
  options.color = showingPlaceholder ? kPlaceholderGrey : textColor_;
  AttributedText content(shown, {font_, options.color});
  if (showingPlaceholder && attributedPlaceholder_) content = *attributedPlaceholder_;
  double width = shown.empty() ? 0 : TextLayout(content, options).size().width;
  double height = TextLayout(shown.empty() ? " " : shown, options).size().height;
  double x = area.minX();
  if (alignment_ == TextAlignment::Center) x = area.midX() - width / 2;
  if (alignment_ == TextAlignment::Right) x = area.maxX() - width;
  // While editing, a caret at the end stands after the last glyph, as on the phone: what leaves it no room
  // there (a right-aligned text or placeholder, a text longer than the field) moves over and shows its end.
  // Over a placeholder the caret stands where the first letter typed will be, which is its end only when
  // right-aligned.
  bool caretAtEnd = !showingPlaceholder || alignment_ == TextAlignment::Right;
  if (editing && (caretAtEnd || width > area.width())) x = std::min(x, area.maxX() - width - kCaretWidth);
  double y = area.midY() - height / 2;

  context.save();
  context.clipToRect(area);
  if (editing && !showingPlaceholder && selection.length > 0) {
    std::string visible = visibleText();
    double from = widthOf(platform::utf16Substring(visible, {0, selection.location}), options);
    double to =
        widthOf(platform::utf16Substring(visible, {0, selection.location + selection.length}), options);
    context.setFillColor(tintColor().withAlpha(0.25));
    context.fillRect({x + from, y, to - from, height});
  }
  if (!shown.empty()) context.drawText(content, {x, y, std::max(width, area.width()) + 4, height}, options);
  if (editing && selection.length == 0) {
    double caretX = x;
    if (!showingPlaceholder) {
      caretX += widthOf(platform::utf16Substring(visibleText(), {0, selection.location}), options);
    } else if (alignment_ == TextAlignment::Center) {
      caretX = area.midX();
    } else if (alignment_ == TextAlignment::Right) {
      caretX = x + width;
    }
    context.setFillColor(tintColor());
    context.fillRect({caretX, y, kCaretWidth, height});
  }
  context.restore();
}

}  // namespace ui
