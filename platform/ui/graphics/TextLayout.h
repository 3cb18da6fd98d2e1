#pragma once
// Lays out text with Pango in points (one point is one unit; no hinting, so a layout measures the same at
// every scale it is drawn at). Used to measure texts for screens and to draw labels and buttons.

#include <cstddef>
#include <memory>
#include <string_view>

#include "platform/ui/geometry/Geometry.h"
#include "platform/ui/graphics/AttributedText.h"

typedef struct _PangoLayout PangoLayout;

namespace ui {

class GraphicsContext;

struct TextOptions {
  Font font = Font::systemFont(17);  // for the parts that carry no font of their own
  Color color = Color::blackColor();
  TextAlignment alignment = TextAlignment::Natural;
  LineBreakMode lineBreakMode = LineBreakMode::WordWrap;
  double lineSpacing = 0;
  // Lines are wrapped at `width` (0: never wrapped); `maximumLines` 0 means as many as there are. The last
  // line shown is truncated as the line-break mode says.
  double width = 0;
  int maximumLines = 0;
};

class TextLayout {
 public:
  TextLayout(const AttributedText& text, const TextOptions& options);
  TextLayout(std::string_view text, const TextOptions& options);
  ~TextLayout();
  TextLayout(const TextLayout&) = delete;
  TextLayout& operator=(const TextLayout&) = delete;

  // The width of the widest line and the height of all lines, in fractional points.
  Size size() const;
  int lineCount() const;
  // The size of the lines whose bottoms lie within `heightLimit`.
  Size sizeWithinHeight(double heightLimit) const;
  // The caret before the byte at `byteIndex` of the text: its top-left corner and its height (width 0).
  Rect caretRect(std::size_t byteIndex) const;

  // Draws with the layout's top-left corner at `origin`; with no wrapping width the lines are aligned
  // within `alignmentWidth`.
  void draw(GraphicsContext& context, Point origin, double alignmentWidth = 0) const;

  PangoLayout* native() const { return layout_; }

 private:
  void build(const AttributedText& text);
  TextOptions options_;
  PangoLayout* layout_ = nullptr;
};

// The size a text needs at a width (0: unlimited) and a height limit (0: none), as the phone's text
// measurement answers it.
Size measureText(std::string_view text, const Font& font, Size constraint,
                 LineBreakMode mode = LineBreakMode::WordWrap, double lineSpacing = 0);
Size measureText(const AttributedText& text, Size constraint, const TextOptions& options = {});

}  // namespace ui
