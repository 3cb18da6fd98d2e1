#pragma once
// A read-only text: one line by default, truncated at the tail; any number of lines with numberOfLines 0.
// A one-line label can shrink its font to fit its width, down to a minimum scale. The text is centred
// vertically in the bounds. Labels take no touches unless switched on. A label keeps its text laid out
// between drawings until its text, its look or its width changes.

#include <memory>
#include <optional>
#include <string>

#include "platform/ui/graphics/AttributedText.h"
#include "platform/ui/graphics/TextLayout.h"
#include "platform/ui/views/View.h"

namespace ui {

class Label : public View {
 public:
  explicit Label(const Rect& frame = {});

  const std::string& text() const { return text_; }
  // Also drops an attributed text.
  void setText(std::string text);
  const std::optional<AttributedText>& attributedText() const { return attributed_; }
  // The text becomes the attributed text's characters.
  void setAttributedText(std::optional<AttributedText> text);

  const Font& font() const { return font_; }
  void setFont(const Font& font);
  const Color& textColor() const { return textColor_; }
  void setTextColor(const Color& color);
  TextAlignment textAlignment() const { return alignment_; }
  void setTextAlignment(TextAlignment alignment);
  int numberOfLines() const { return numberOfLines_; }
  void setNumberOfLines(int lines);
  LineBreakMode lineBreakMode() const { return lineBreakMode_; }
  void setLineBreakMode(LineBreakMode mode);
  bool adjustsFontSizeToFitWidth() const { return adjustsToFit_; }
  void setAdjustsFontSizeToFitWidth(bool adjusts);
  double minimumScaleFactor() const { return minimumScale_; }
  void setMinimumScaleFactor(double scale);

  // The point size the text is drawn with now: below the font's when the label shrinks it to fit.
  double displayedFontSize() const;

  Size sizeThatFits(Size size) const override;
  void draw(GraphicsContext& context, const Rect& bounds) override;
  std::string visibleText() const override { return text_; }

 private:
  TextOptions options(double width, double fontSize) const;
  AttributedText content() const;
  // Called by every setter that changes how the text is laid out or drawn.
  void textChanged();

  std::string text_;
  std::optional<AttributedText> attributed_;
  Font font_ = Font::systemFont(17);
  Color textColor_ = Color::blackColor();
  TextAlignment alignment_ = TextAlignment::Natural;
  int numberOfLines_ = 1;
  LineBreakMode lineBreakMode_ = LineBreakMode::TruncateTail;
  bool adjustsToFit_ = false;
  double minimumScale_ = 0;

  // The layout last drawn, with the width and point size it was made for, and the text's width on one
  // unlimited line at the font's own size (for shrinking to fit).
  std::unique_ptr<TextLayout> drawnLayout_;
  double drawnWidth_ = 0;
  double drawnFontSize_ = 0;
  mutable std::optional<double> naturalWidth_;
};

}  // namespace ui
