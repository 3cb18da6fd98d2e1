/*
 * Holds a label's text, either plain or attributed, with its font, colour and line options. It
 * draws the text through a TextLayout. Every setter funnels into textChanged, which drops both
 * caches and requests a redraw. draw rebuilds its cached layout only when the text or look has
 * changed, or when the bounds width or the displayed font size differs from those the layout was
 * built for. displayedFontSize works out the shrunken size for a one-line label that fits to
 * width, using a cached one-line width measured at the font's own size.
 */
#include "platform/ui/views/Label.h"

#include <algorithm>
#include <cmath>

#include "platform/ui/graphics/GraphicsContext.h"

namespace ui {

Label::Label(const Rect& frame) : View(frame) {
  setUserInteractionEnabled(false);
}

void Label::setText(std::string text) {
  // The early return applies only to plain text. Setting the same string while an attributed text
  // is shown still drops the attributes.
  if (!attributed_ && text == text_) return;
  text_ = std::move(text);
  attributed_.reset();
  textChanged();
}

void Label::setAttributedText(std::optional<AttributedText> text) {
  attributed_ = std::move(text);
  // text_ follows the attributed characters so that the emptiness checks and visibleText still see
  // them.
  text_ = attributed_ ? attributed_->text() : std::string();
  textChanged();
}

void Label::setFont(const Font& font) {
  font_ = font;
  textChanged();
}
void Label::setTextColor(const Color& color) {
  textColor_ = color;
  textChanged();
}
void Label::setTextAlignment(TextAlignment alignment) {
  alignment_ = alignment;
  textChanged();
}
void Label::setNumberOfLines(int lines) {
  // A negative count clamps to 0, the unlimited-lines setting.
  numberOfLines_ = std::max(0, lines);
  textChanged();
}
void Label::setLineBreakMode(LineBreakMode mode) {
  lineBreakMode_ = mode;
  textChanged();
}
void Label::setAdjustsFontSizeToFitWidth(bool adjusts) {
  adjustsToFit_ = adjusts;
  textChanged();
}
void Label::setMinimumScaleFactor(double scale) {
  minimumScale_ = std::clamp(scale, 0.0, 1.0);
  textChanged();
}

void Label::textChanged() {
  // Both caches depend on the text and its look, so they must be rebuilt before the next use.
  drawnLayout_.reset();
  naturalWidth_.reset();
  setNeedsDisplay();
}

AttributedText Label::content() const {
  return attributed_ ? *attributed_ : AttributedText(text_);
}

TextOptions Label::options(double width, double fontSize) const {
  TextOptions options;
  // The font is taken at the requested size, which may be the shrunken one. The other options come
  // straight from the label's settings.
  options.font = font_.withSize(fontSize);
  options.color = textColor_;
  options.alignment = alignment_;
  options.lineBreakMode = lineBreakMode_;
  options.width = width;
  options.maximumLines = numberOfLines_;
  return options;
}

double Label::displayedFontSize() const {
  double size = font_.pointSize();
  double width = bounds().width();
  // Shrinking happens only for a non-empty, one-line label that has a positive width and
  // adjustsToFit set.
  if (!adjustsToFit_ || numberOfLines_ != 1 || width <= 0 || text_.empty()) return size;
  // The natural width does not depend on the bounds. Resizing reuses it, and only textChanged
  // clears it.
  if (!naturalWidth_) naturalWidth_ = TextLayout(content(), options(0, size)).size().width;
  double natural = *naturalWidth_;
  if (natural <= width) return size;
  // A minimum scale above 1 never enlarges the text: it only stops the shrinking.
  return size * std::max(std::min(std::max(minimumScale_, 0.01), 1.0), width / natural);
}

Size Label::sizeThatFits(Size size) const {
  if (text_.empty()) return {0, 0};
  // A one-line label measures without a wrapping width. Multi-line labels wrap at the offered
  // width, and a negative width is clamped to 0.
  double width = numberOfLines_ == 1 ? 0 : std::max(0.0, size.width);
  Size fitting = TextLayout(content(), options(width, font_.pointSize())).size();
  // Rounds up to whole points, so 40.2 x 20.3 becomes 41 x 21.
  return {std::ceil(fitting.width), std::ceil(fitting.height)};
}

void Label::draw(GraphicsContext& context, const Rect& bounds) {
  if (text_.empty()) return;
  double fontSize = displayedFontSize();
  // textChanged resets drawnLayout_. A change of width or of shrunken size also forces a rebuild.
  if (!drawnLayout_ || drawnWidth_ != bounds.width() || drawnFontSize_ != fontSize) {
    drawnLayout_ = std::make_unique<TextLayout>(content(), options(bounds.width(), fontSize));
    drawnWidth_ = bounds.width();
    drawnFontSize_ = fontSize;
  }
  double height = drawnLayout_->size().height;
  // Centres the text vertically. For bounds 44 high and text 20 high, it is drawn 12 points below
  // the top.
  drawnLayout_->draw(context, {bounds.minX(), bounds.minY() + (bounds.height() - height) / 2},
                     bounds.width());
}

}  // namespace ui
