#pragma once
// Reading and writing bitmaps: PNG through cairo, JPEG through libjpeg, SVG through librsvg. Surfaces are
// cairo ARGB32 (premultiplied); the caller owns what is returned.

#include <optional>

#include "platform/foundation/Value.h"

typedef struct _cairo_surface cairo_surface_t;

namespace ui::codecs {

enum class Format { Png, Jpeg, Svg, Unknown };
Format sniff(const platform::Data& data);

cairo_surface_t* decodePng(const platform::Data& data);
cairo_surface_t* decodeJpeg(const platform::Data& data);
struct PixelSize {
  int width = 0;
  int height = 0;
};
// The size the artwork takes drawn at `scale` pixels per SVG unit, read without drawing it: from the root
// element's plain width and height when it has them (the document is parsed whole only when drawn), else
// from the parsed document; nothing when it does not parse.
std::optional<PixelSize> svgPixelSize(const platform::Data& data, double scale);
// Drawn at `scale` pixels per SVG unit.
cairo_surface_t* decodeSvg(const platform::Data& data, double scale);
// Any of the three; nullptr when the bytes are none of them or are damaged.
cairo_surface_t* decode(const platform::Data& data, double svgScale);

std::optional<platform::Data> encodePng(cairo_surface_t* surface);
std::optional<platform::Data> encodeJpeg(cairo_surface_t* surface, double quality);

}  // namespace ui::codecs
