/*
 * Turns encoded bytes into cairo ARGB32 surfaces and surfaces back into bytes. sniff picks the
 * format from the leading bytes, and decode sends the data to one of three readers: PNG through
 * cairo with an in-memory read callback, JPEG through libjpeg with a longjmp error handler, or SVG
 * drawn by librsvg into a scaled cairo context. svgPixelSize gives an SVG's pixel size without
 * drawing it, first by scanning the root tag and only then by a full parse. The encoders write PNG
 * into a growing byte buffer and JPEG from premultiplied pixels, so transparent parts come out as
 * if laid over black.
 */
#include "platform/ui/graphics/ImageCodecs.h"

#include <cairo.h>
#include <jpeglib.h>
#include <librsvg/rsvg.h>

#include <algorithm>
#include <cctype>
#include <charconv>
#include <cmath>
#include <csetjmp>
#include <cstring>
#include <memory>
#include <optional>
#include <string_view>
#include <utility>
#include <vector>

namespace ui::codecs {
namespace {

// Tracks how far cairo's PNG reader has got through the bytes; the Data must outlive the read.
struct ReadCursor {
  const platform::Data* data;
  std::size_t offset = 0;
};

// Cairo asks for exactly `length` bytes on each call. Refusing a request that would run past the
// end makes a truncated PNG fail with a read error instead of reading beyond the buffer.
cairo_status_t readChunk(void* closure, unsigned char* buffer, unsigned int length) {
  auto* cursor = static_cast<ReadCursor*>(closure);
  if (cursor->offset + length > cursor->data->size()) return CAIRO_STATUS_READ_ERROR;
  std::memcpy(buffer, cursor->data->data() + cursor->offset, length);
  cursor->offset += length;
  return CAIRO_STATUS_SUCCESS;
}

// Appends each piece cairo hands over, so the buffer ends up holding the whole PNG in order; it
// never reports failure.
cairo_status_t writeChunk(void* closure, const unsigned char* bytes, unsigned int length) {
  auto* out = static_cast<platform::Data*>(closure);
  out->insert(out->end(), bytes, bytes + length);
  return CAIRO_STATUS_SUCCESS;
}

// When cairo constructors fail they return an error surface, not nullptr. This frees such a
// surface and returns nullptr, so callers need only one failure test.
cairo_surface_t* validOrNull(cairo_surface_t* surface) {
  if (cairo_surface_status(surface) == CAIRO_STATUS_SUCCESS) return surface;
  cairo_surface_destroy(surface);
  return nullptr;
}

// libjpeg passes only the error manager to its error hook. Keeping the manager as the first member
// lets jpegFail cast that pointer back to the whole struct and reach the jump buffer.
struct JpegError {
  jpeg_error_mgr manager;
  std::jmp_buf jump;
};

// Stands in for libjpeg's default handler, which ends the process, and jumps back to the setjmp of
// the decoding or encoding call instead.
void jpegFail(j_common_ptr info) {
  std::longjmp(reinterpret_cast<JpegError*>(info->err)->jump, 1);
}

struct HandleRelease {
  void operator()(RsvgHandle* handle) const { g_object_unref(handle); }
};

struct ParsedSvg {
  std::unique_ptr<RsvgHandle, HandleRelease> handle;
  double width = 0;
  double height = 0;
};

// A root attribute's value that is a plain positive number of SVG units (or of "px", the same), as in
// `width="320"`; nothing for any other value or for no such attribute.
std::optional<double> plainLength(std::string_view tag, std::string_view name) {
  // Each match must be a whole attribute: whitespace before it and "=" plus a quote right after
  // it. This skips "stroke-width" when looking for "width". Any other hit makes the search go on
  // past it.
  for (std::size_t at = tag.find(name); at != std::string_view::npos; at = tag.find(name, at + 1)) {
    std::size_t equals = at + name.size();
    if (at == 0 || !std::isspace(static_cast<unsigned char>(tag[at - 1])) || equals + 1 >= tag.size() ||
        tag[equals] != '=' || (tag[equals + 1] != '"' && tag[equals + 1] != '\''))
      continue;
    std::size_t end = tag.find(tag[equals + 1], equals + 2);
    if (end == std::string_view::npos) return std::nullopt;
    std::string_view value = tag.substr(equals + 2, end - equals - 2);
    if (value.ends_with("px")) value.remove_suffix(2);
    double length = 0;
    // The number must use up the whole value and be above zero. "320" gives 320 and "12.5px" gives
    // 12.5, while "100%" stops at '%' and "0" fails the test, so both give nothing.
    auto [stop, error] = std::from_chars(value.data(), value.data() + value.size(), length);
    if (error != std::errc() || stop != value.data() + value.size() || !(length > 0)) return std::nullopt;
    return length;
  }
  return std::nullopt;
}

// The size the document declares on its root element, when both sides are plain lengths: what librsvg
// answers for it, read without loading the library's parser (the first use of which costs a start-up
// milliseconds). Anything less plain (other units, percentages, no size, a comment or doctype before the
// root) is left to librsvg.
std::optional<std::pair<double, double>> declaredSvgSize(const platform::Data& data) {
  std::string_view text(reinterpret_cast<const char*>(data.data()), data.size());
  std::size_t root = text.find("<svg");
  // Only the root tag is examined. Any "<!" before it (a comment or doctype) hands the work to
  // librsvg, while an "<?xml" declaration is allowed.
  if (root == std::string_view::npos || text.substr(0, root).find("<!") != std::string_view::npos)
    return std::nullopt;
  std::size_t close = text.find('>', root);
  if (close == std::string_view::npos) return std::nullopt;
  std::string_view tag = text.substr(root, close - root);
  std::optional<double> width = plainLength(tag, "width"), height = plainLength(tag, "height");
  if (!width || !height) return std::nullopt;
  return std::pair{*width, *height};
}

// The artwork and its size in SVG units; nothing when it does not parse or has no area.
std::optional<ParsedSvg> parseSvg(const platform::Data& data) {
  // librsvg may both return a handle and set an error. The error is freed either way, and only the
  // handle and its intrinsic size decide success.
  GError* error = nullptr;
  ParsedSvg svg{std::unique_ptr<RsvgHandle, HandleRelease>(
      rsvg_handle_new_from_data(data.data(), data.size(), &error))};
  if (error) g_error_free(error);
  // The size query answers false when the document's size cannot be given in pixels; that, like a
  // zero or negative side, counts as no artwork.
  if (!svg.handle || !rsvg_handle_get_intrinsic_size_in_pixels(svg.handle.get(), &svg.width, &svg.height) ||
      svg.width <= 0 || svg.height <= 0)
    return std::nullopt;
  return svg;
}

}  // namespace

Format sniff(const platform::Data& data) {
  // PNG and JPEG are recognised by their leading signature bytes.
  if (data.size() >= 8 && data[0] == 0x89 && data[1] == 'P' && data[2] == 'N' && data[3] == 'G')
    return Format::Png;
  if (data.size() >= 3 && data[0] == 0xFF && data[1] == 0xD8 && data[2] == 0xFF) return Format::Jpeg;
  // Anything else is searched as text in its first 512 bytes. Either an <svg tag or an XML
  // declaration counts as SVG, so XML of another kind goes to decodeSvg and comes back as nullptr
  // when librsvg rejects it.
  std::string_view head(reinterpret_cast<const char*>(data.data()), std::min<std::size_t>(data.size(), 512));
  if (head.find("<svg") != std::string_view::npos || head.find("<?xml") != std::string_view::npos)
    return Format::Svg;
  return Format::Unknown;
}

cairo_surface_t* decodePng(const platform::Data& data) {
  ReadCursor cursor{&data};
  cairo_surface_t* surface = validOrNull(cairo_image_surface_create_from_png_stream(readChunk, &cursor));
  // cairo can hand back formats such as RGB24 for PNGs without alpha. Painting onto a fresh ARGB32
  // surface makes every decoded PNG the premultiplied ARGB32 that the rest of the code expects.
  if (surface && cairo_image_surface_get_format(surface) != CAIRO_FORMAT_ARGB32) {
    cairo_surface_t* converted = cairo_image_surface_create(
        CAIRO_FORMAT_ARGB32, cairo_image_surface_get_width(surface), cairo_image_surface_get_height(surface));
    cairo_t* cr = cairo_create(converted);
    cairo_set_source_surface(cr, surface, 0, 0);
    cairo_paint(cr);
    cairo_destroy(cr);
    cairo_surface_destroy(surface);
    surface = validOrNull(converted);
  }
  return surface;
}

cairo_surface_t* decodeJpeg(const platform::Data& data) {
  jpeg_decompress_struct info;
  JpegError error;
  info.err = jpeg_std_error(&error.manager);
  error.manager.error_exit = jpegFail;
  // volatile because it is assigned after setjmp and read in the longjmp branch; otherwise the
  // value seen there could be stale and the surface would not be freed.
  cairo_surface_t* volatile surface = nullptr;
  std::vector<JSAMPLE> row;  // made before setjmp so that a failure still frees it
  if (setjmp(error.jump)) {
    jpeg_destroy_decompress(&info);
    if (surface) cairo_surface_destroy(surface);
    return nullptr;
  }
  jpeg_create_decompress(&info);
  jpeg_mem_src(&info, data.data(), static_cast<unsigned long>(data.size()));
  jpeg_read_header(&info, TRUE);
  // Asking for RGB output turns greyscale and YCbCr files into three bytes per pixel, which the
  // loop below relies on.
  info.out_color_space = JCS_RGB;
  jpeg_start_decompress(&info);
  surface = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, static_cast<int>(info.output_width),
                                       static_cast<int>(info.output_height));
  unsigned char* pixels = cairo_image_surface_get_data(surface);
  int stride = cairo_image_surface_get_stride(surface);
  row.resize(info.output_width * 3);
  while (info.output_scanline < info.output_height) {
    JSAMPROW rows[] = {row.data()};
    auto* out = reinterpret_cast<std::uint32_t*>(pixels + info.output_scanline * stride);
    jpeg_read_scanlines(&info, rows, 1);
    for (JDIMENSION x = 0; x < info.output_width; ++x) {
      // Each pixel becomes a native-endian ARGB32 word with alpha 255; since it is opaque,
      // premultiplied and plain colours agree. RGB 10,20,30 gives 0xFF0A141E.
      out[x] = 0xFF000000u | (std::uint32_t(row[x * 3]) << 16) | (std::uint32_t(row[x * 3 + 1]) << 8) |
               row[x * 3 + 2];
    }
  }
  jpeg_finish_decompress(&info);
  jpeg_destroy_decompress(&info);
  // The pixels were written through the raw data pointer, so cairo must be told they changed.
  cairo_surface_mark_dirty(surface);
  return surface;
}

// Example: width="24" height="24" at scale 2 gives 48 by 48 without calling librsvg. A width of
// 10.5 at scale 3 is 31.5 pixels, which rounds up to 32 so no edge is cut off.
std::optional<PixelSize> svgPixelSize(const platform::Data& data, double scale) {
  std::optional<std::pair<double, double>> size = declaredSvgSize(data);
  if (!size) {
    std::optional<ParsedSvg> svg = parseSvg(data);
    if (!svg) return std::nullopt;
    size = std::pair{svg->width, svg->height};
  }
  return PixelSize{static_cast<int>(std::ceil(size->first * scale)),
                   static_cast<int>(std::ceil(size->second * scale))};
}

cairo_surface_t* decodeSvg(const platform::Data& data, double scale) {
  std::optional<ParsedSvg> svg = parseSvg(data);
  if (!svg) return nullptr;
  // The surface is the artwork's size times scale, rounded up in the same way as svgPixelSize, so
  // the two agree. cairo_scale then lets librsvg draw in SVG units, with each unit covering
  // `scale` pixels.
  cairo_surface_t* surface =
      cairo_image_surface_create(CAIRO_FORMAT_ARGB32, static_cast<int>(std::ceil(svg->width * scale)),
                                 static_cast<int>(std::ceil(svg->height * scale)));
  cairo_t* cr = cairo_create(surface);
  cairo_scale(cr, scale, scale);
  // The viewport is the whole intrinsic size in SVG units, so after scaling the document fills the
  // surface.
  RsvgRectangle viewport{0, 0, svg->width, svg->height};
  GError* error = nullptr;
  bool drawn = rsvg_handle_render_document(svg->handle.get(), cr, &viewport, &error);
  cairo_destroy(cr);
  if (error) g_error_free(error);
  if (!drawn) {
    cairo_surface_destroy(surface);
    return nullptr;
  }
  return validOrNull(surface);
}

// svgScale matters only for SVG; PNG and JPEG keep their stored pixel size.
cairo_surface_t* decode(const platform::Data& data, double svgScale) {
  switch (sniff(data)) {
    case Format::Png:
      return decodePng(data);
    case Format::Jpeg:
      return decodeJpeg(data);
    case Format::Svg:
      return decodeSvg(data, svgScale);
    case Format::Unknown:
      return nullptr;
  }
  return nullptr;
}

std::optional<platform::Data> encodePng(cairo_surface_t* surface) {
  platform::Data out;
  if (cairo_surface_write_to_png_stream(surface, writeChunk, &out) != CAIRO_STATUS_SUCCESS)
    return std::nullopt;
  return out;
}

std::optional<platform::Data> encodeJpeg(cairo_surface_t* surface, double quality) {
  // Flushing makes any pending cairo drawing reach the pixel memory that is read directly below.
  cairo_surface_flush(surface);
  int width = cairo_image_surface_get_width(surface), height = cairo_image_surface_get_height(surface);
  // A surface with no width or height would give libjpeg no rows, so it gives nothing.
  if (width <= 0 || height <= 0) return std::nullopt;
  const unsigned char* pixels = cairo_image_surface_get_data(surface);
  int stride = cairo_image_surface_get_stride(surface);

  jpeg_compress_struct info;
  JpegError error;
  info.err = jpeg_std_error(&error.manager);
  error.manager.error_exit = jpegFail;
  // Made before setjmp, so that a failure still frees them.
  struct Output {
    unsigned char* bytes = nullptr;
    unsigned long size = 0;
  };
  // Kept behind a pointer that does not change after setjmp. libjpeg's writes to the buffer
  // address and size land in heap memory, which stays valid in the longjmp branch.
  auto output = std::make_unique<Output>();
  std::vector<JSAMPLE> row(static_cast<std::size_t>(width) * 3);
  if (setjmp(error.jump)) {
    jpeg_destroy_compress(&info);
    std::free(output->bytes);
    return std::nullopt;
  }
  jpeg_create_compress(&info);
  jpeg_mem_dest(&info, &output->bytes, &output->size);
  info.image_width = static_cast<JDIMENSION>(width);
  info.image_height = static_cast<JDIMENSION>(height);
  info.input_components = 3;
  info.in_color_space = JCS_RGB;
  jpeg_set_defaults(&info);
  // Quality is clamped and mapped to libjpeg's 0..100: 0.85 gives 85 and 1.4 gives 100. TRUE keeps
  // the quantisation tables within baseline JPEG limits.
  jpeg_set_quality(&info, static_cast<int>(std::lround(std::clamp(quality, 0.0, 1.0) * 100)), TRUE);
  jpeg_start_compress(&info, TRUE);
  while (info.next_scanline < info.image_height) {
    // Premultiplied colours are the picture drawn over black.
    auto* in = reinterpret_cast<const std::uint32_t*>(pixels + info.next_scanline * stride);
    for (int x = 0; x < width; ++x) {
      // A half-transparent white pixel 0x80808080 gives RGB 128,128,128, which is mid grey; alpha
      // is dropped.
      row[x * 3] = (in[x] >> 16) & 0xFF;
      row[x * 3 + 1] = (in[x] >> 8) & 0xFF;
      row[x * 3 + 2] = in[x] & 0xFF;
    }
    JSAMPROW rows[] = {row.data()};
    jpeg_write_scanlines(&info, rows, 1);
  }
  jpeg_finish_compress(&info);
  jpeg_destroy_compress(&info);
  // libjpeg allocated the output with malloc, so the bytes are copied into Data and the buffer is
  // released with free.
  platform::Data out(output->bytes, output->bytes + output->size);
  std::free(output->bytes);
  return out;
}

}  // namespace ui::codecs
