/*
 * Wraps a Pango layout that build sets up once from attributed text and options; after that the
 * layout is only measured and drawn, in points. Layouts come from a per-thread measuring context
 * at 72 dpi without metric hinting, so sizes do not depend on the surface that is later drawn
 * into. build applies the font, per-run fonts and colours, spacing, alignment, width, wrapping and
 * ellipsis. measureText builds a throwaway layout in a wrapping mode and keeps only the whole
 * lines that fit the height.
 */
#include "platform/ui/graphics/TextLayout.h"

#include <pango/pangocairo.h>

#include <algorithm>
#include <cmath>

#include "platform/ui/graphics/GraphicsContext.h"

namespace ui {
namespace {

// One context per thread, at 72 dots per inch so that a font's point size is its size in layout units.
PangoContext* measuringContext() {
  // thread_local gives each thread its own context, built on first use there. Metric hinting is
  // off, so glyph advances are not rounded to device pixels and measurements come out the same at
  // every scale.
  thread_local PangoContext* context = [] {
    PangoContext* created = pango_font_map_create_context(pango_cairo_font_map_get_default());
    pango_cairo_context_set_resolution(created, 72);
    cairo_font_options_t* fontOptions = cairo_font_options_create();
    cairo_font_options_set_hint_metrics(fontOptions, CAIRO_HINT_METRICS_OFF);
    cairo_font_options_set_hint_style(fontOptions, CAIRO_HINT_STYLE_NONE);
    cairo_font_options_set_antialias(fontOptions, CAIRO_ANTIALIAS_GRAY);
    pango_cairo_context_set_font_options(created, fontOptions);
    cairo_font_options_destroy(fontOptions);
    return created;
  }();
  return context;
}

PangoFontDescription* describe(const Font& font) {
  PangoFontDescription* description = pango_font_description_new();
  pango_font_description_set_family(description, font.family().c_str());
  pango_font_description_set_weight(description, static_cast<PangoWeight>(font.weight()));
  pango_font_description_set_style(description, font.isItalic() ? PANGO_STYLE_ITALIC : PANGO_STYLE_NORMAL);
  // The absolute size is in Pango units: 17 points becomes 17 × 1024 = 17408, which at 72 dpi is
  // 17 device units.
  pango_font_description_set_absolute_size(description, font.pointSize() * PANGO_SCALE);
  return description;
}

guint16 channel(double fraction) {
  // Colour fractions map onto Pango's 16-bit channels: 0.5 gives 32768, and values outside 0..1
  // are clamped.
  return static_cast<guint16>(std::lround(std::clamp(fraction, 0.0, 1.0) * 65535));
}

double toPoints(int pangoUnits) {
  return static_cast<double>(pangoUnits) / PANGO_SCALE;
}

}  // namespace

TextLayout::TextLayout(const AttributedText& text, const TextOptions& options) : options_(options) {
  build(text);
}

TextLayout::TextLayout(std::string_view text, const TextOptions& options) : options_(options) {
  build(AttributedText(std::string(text)));
}

TextLayout::~TextLayout() {
  if (layout_) g_object_unref(layout_);
}

void TextLayout::build(const AttributedText& text) {
  // A paragraph style on the text replaces the caller's spacing, alignment and break mode before
  // anything below reads them.
  if (const auto& paragraph = text.paragraphStyle()) {
    options_.lineSpacing = paragraph->lineSpacing;
    options_.alignment = paragraph->alignment;
    options_.lineBreakMode = paragraph->lineBreakMode;
  }
  layout_ = pango_layout_new(measuringContext());
  pango_layout_set_text(layout_, text.text().c_str(), static_cast<int>(text.text().size()));

  PangoFontDescription* description = describe(options_.font);
  pango_layout_set_font_description(layout_, description);
  pango_font_description_free(description);

  PangoAttrList* attributes = pango_attr_list_new();
  for (const AttributedText::Run& run : text.runs()) {
    auto place = [&](PangoAttribute* attribute) {
      // Pango attributes use byte offsets into the UTF-8 text, the same as the runs' byteStart and
      // byteEnd; the list takes ownership of each inserted attribute.
      attribute->start_index = static_cast<guint>(run.byteStart);
      attribute->end_index = static_cast<guint>(run.byteEnd);
      pango_attr_list_insert(attributes, attribute);
    };
    if (run.attributes.font) {
      PangoFontDescription* runFont = describe(*run.attributes.font);
      place(pango_attr_font_desc_new(runFont));
      pango_font_description_free(runFont);
    }
    if (const auto& color = run.attributes.color) {
      place(pango_attr_foreground_new(channel(color->red), channel(color->green), channel(color->blue)));
      // The alpha is kept at 1 or more out of 65535, so even a fully clear run colour is never
      // passed as 0.
      place(pango_attr_foreground_alpha_new(std::max<guint16>(1, channel(color->alpha))));
    }
  }
  pango_layout_set_attributes(layout_, attributes);
  pango_attr_list_unref(attributes);

  // Spacing in points becomes Pango units: 4 points gives 4096.
  pango_layout_set_spacing(layout_, static_cast<int>(std::lround(options_.lineSpacing * PANGO_SCALE)));
  switch (options_.alignment) {
    case TextAlignment::Center:
      pango_layout_set_alignment(layout_, PANGO_ALIGN_CENTER);
      break;
    case TextAlignment::Right:
      pango_layout_set_alignment(layout_, PANGO_ALIGN_RIGHT);
      break;
    case TextAlignment::Justified:
      // Justified turns justification on and leaves Pango's alignment at its default.
      pango_layout_set_justify(layout_, true);
      break;
    default:
      pango_layout_set_alignment(layout_, PANGO_ALIGN_LEFT);
      break;
  }

  LineBreakMode mode = options_.lineBreakMode;
  bool singleLine = options_.maximumLines == 1;
  bool wraps = options_.width > 0 && !singleLine;
  // The width is set when the text wraps, or whenever the mode is not Clip, since ellipsis needs a
  // width. For single-line wrap modes the width is taken back below, and a single Clip line stays
  // unbounded.
  if (options_.width > 0 && (wraps || mode != LineBreakMode::Clip)) {
    pango_layout_set_width(layout_, static_cast<int>(std::lround(options_.width * PANGO_SCALE)));
  }
  pango_layout_set_wrap(layout_, mode == LineBreakMode::CharWrap ? PANGO_WRAP_CHAR : PANGO_WRAP_WORD_CHAR);
  PangoEllipsizeMode ellipsis = PANGO_ELLIPSIZE_NONE;
  if (mode == LineBreakMode::TruncateHead) ellipsis = PANGO_ELLIPSIZE_START;
  if (mode == LineBreakMode::TruncateMiddle) ellipsis = PANGO_ELLIPSIZE_MIDDLE;
  if (mode == LineBreakMode::TruncateTail) ellipsis = PANGO_ELLIPSIZE_END;
  // Example: width 100, maximumLines 1 and TruncateTail give one line ending in an ellipsis. With
  // WordWrap instead, the else branch clears the width again. A maximumLines of 0 skips both
  // branches, so truncating modes then just wrap.
  if (options_.width > 0 && (singleLine || options_.maximumLines > 1) && ellipsis != PANGO_ELLIPSIZE_NONE) {
    pango_layout_set_ellipsize(layout_, ellipsis);
    // A negative height counts lines for Pango: maximumLines 3 keeps three lines and puts the
    // ellipsis at the end of the third.
    pango_layout_set_height(layout_, -std::max(1, options_.maximumLines));
  } else if (options_.width > 0 && singleLine) {
    // Wrapping and clipping modes show one line cut at the edge, never wrapped.
    pango_layout_set_width(layout_, -1);
  }
}

Size TextLayout::size() const {
  // Pango still gives an empty layout the height of a line; returning zero keeps empty text from
  // taking any space.
  if (pango_layout_get_character_count(layout_) == 0) return {0, 0};
  PangoRectangle logical;
  pango_layout_get_extents(layout_, nullptr, &logical);
  Size full{toPoints(logical.width), toPoints(logical.height)};
  // Without ellipsis Pango lays out every line, so the height is cut at the bottom of line
  // maximumLines. For 3, the iterator steps twice to the third line and takes its y plus its
  // height.
  if (options_.maximumLines > 1 && lineCount() > options_.maximumLines) {
    PangoRectangle lastLine;
    PangoLayoutIter* iter = pango_layout_get_iter(layout_);
    for (int i = 1; i < options_.maximumLines; ++i) pango_layout_iter_next_line(iter);
    pango_layout_iter_get_line_extents(iter, nullptr, &lastLine);
    pango_layout_iter_free(iter);
    full.height = toPoints(lastLine.y + lastLine.height);
  }
  return full;
}

int TextLayout::lineCount() const {
  return pango_layout_get_line_count(layout_);
}

Rect TextLayout::caretRect(std::size_t byteIndex) const {
  PangoRectangle strong;
  // Only the strong cursor is asked for; the caret is zero wide and as tall as the line at that
  // byte index.
  pango_layout_get_cursor_pos(layout_, static_cast<int>(byteIndex), &strong, nullptr);
  return {toPoints(strong.x), toPoints(strong.y), 0, toPoints(strong.height)};
}

Size TextLayout::sizeWithinHeight(double heightLimit) const {
  Size full = size();
  // A limit of 0 or below, or text that already fits, returns the full size.
  if (heightLimit <= 0 || full.height <= heightLimit) return full;
  Size fitting{0, 0};
  PangoLayoutIter* iter = pango_layout_get_iter(layout_);
  // Whole lines are kept while their bottom stays within the limit, and the width is that of the
  // widest kept line. If even the first line is too tall, the result is 0 by 0.
  do {
    PangoRectangle line;
    pango_layout_iter_get_line_extents(iter, nullptr, &line);
    if (toPoints(line.y + line.height) > heightLimit) break;
    fitting.height = toPoints(line.y + line.height);
    fitting.width = std::max(fitting.width, toPoints(line.width));
  } while (pango_layout_iter_next_line(iter));
  pango_layout_iter_free(iter);
  return fitting;
}

void TextLayout::draw(GraphicsContext& context, Point origin, double alignmentWidth) const {
  cairo_t* cr = context.native();
  double x = origin.x;
  // With no Pango width (-1), Pango has no box to align within, so alignment is done here. An
  // alignmentWidth of 200 and text 120 wide move x by 40 for Center and by 80 for Right.
  if (pango_layout_get_width(layout_) < 0 && alignmentWidth > 0) {
    double spare = alignmentWidth - size().width;
    if (options_.alignment == TextAlignment::Center) x += spare / 2;
    if (options_.alignment == TextAlignment::Right) x += spare;
  }
  // save and restore keep the colour and current point set here out of the caller's later drawing.
  // Colours from runs still override this colour.
  cairo_save(cr);
  const Color& color = options_.color;
  cairo_set_source_rgba(cr, color.red, color.green, color.blue, color.alpha);
  cairo_move_to(cr, x, origin.y);
  pango_cairo_show_layout(cr, layout_);
  cairo_restore(cr);
}

Size measureText(std::string_view text, const Font& font, Size constraint, LineBreakMode mode,
                 double lineSpacing) {
  TextOptions options;
  options.font = font;
  options.lineBreakMode = mode;
  options.lineSpacing = lineSpacing;
  return measureText(AttributedText(std::string(text)), constraint, options);
}

Size measureText(const AttributedText& text, Size constraint, const TextOptions& options) {
  TextOptions measuring = options;
  measuring.width = constraint.width;
  // Every mode except CharWrap is measured as WordWrap, so truncating modes report the wrapped
  // height; maximumLines from the options still applies.
  if (measuring.lineBreakMode != LineBreakMode::CharWrap) measuring.lineBreakMode = LineBreakMode::WordWrap;
  TextLayout layout(text, measuring);
  // The constraint's height limits the result to whole lines; a height of 0 leaves it unlimited.
  return layout.sizeWithinHeight(constraint.height);
}

}  // namespace ui

// Fontconfig and Pango's font back end lose a few cache entries on purpose (some on a worker thread of
// their own), and the window's D-Bus connection made by SDL lives until the process ends; leak checking in
// sanitizer builds leaves those alone. The hook is read only by the leak checker and lives here because
// every program that draws text links this file.
extern "C" const char* __lsan_default_suppressions() {
  // Each newline-separated entry names a shared library; the leak checker ignores leaks whose
  // allocation stack passes through that library.
  return "leak:libfontconfig.so\nleak:libpangoft2-1.0.so\nleak:libdbus-1.so\n";
}
