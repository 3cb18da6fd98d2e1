/*
 * Finds the codes in a picture. It turns the picture into one grey byte per pixel, scans it with
 * zbar with every symbology enabled, keeps only the kinds that have a phone name, measures each
 * code's corner points in points, and sorts the codes so that the topmost, then the leftmost, come
 * first.
 */
#include "platform/camera/CodeReader.h"

#include <cairo.h>
#include <zbar.h>

#include <algorithm>
#include <cstdint>
#include <limits>
#include <memory>

namespace camera {

// zbar's C interface, which its header puts in this namespace for C++.
using namespace zbar;

namespace {

// The picture's kind as the phone names it; empty for kinds the phone does not report.
std::string typeName(zbar_symbol_type_t type) {
  // Only these seven zbar kinds are reported; every other kind maps to the empty string and is
  // skipped by the caller.
  switch (type) {
    case ZBAR_QRCODE:
      return kMetadataObjectTypeQRCode;
    case ZBAR_EAN13:
      return kMetadataObjectTypeEAN13Code;
    case ZBAR_EAN8:
      return kMetadataObjectTypeEAN8Code;
    case ZBAR_UPCE:
      return kMetadataObjectTypeUPCECode;
    case ZBAR_CODE39:
      return kMetadataObjectTypeCode39Code;
    case ZBAR_CODE128:
      return kMetadataObjectTypeCode128Code;
    case ZBAR_I25:
      return kMetadataObjectTypeInterleaved2of5Code;
    default:
      return {};
  }
}

// One grey byte per pixel (Y800), transparent pixels as white paper.
std::vector<std::uint8_t> greyPixels(const ui::Image& picture) {
  cairo_surface_t* surface = picture.surface();
  const int width = picture.pixelWidth();
  const int height = picture.pixelHeight();
  std::vector<std::uint8_t> grey(static_cast<std::size_t>(width) * height);
  // Without a surface the buffer stays all zeros, a black picture in which nothing is found.
  if (!surface) return grey;
  // Flushed so that drawing still pending reaches the pixel data before it is read.
  cairo_surface_flush(surface);
  const unsigned char* data = cairo_image_surface_get_data(surface);
  const int stride = cairo_image_surface_get_stride(surface);
  for (int y = 0; y < height; ++y) {
    // Rows are stepped by the surface stride, which may be larger than four bytes times the width.
    const auto* row = reinterpret_cast<const std::uint32_t*>(data + static_cast<std::ptrdiff_t>(y) * stride);
    for (int x = 0; x < width; ++x) {
      const std::uint32_t argb = row[x];
      // Each pixel is one 32-bit ARGB word with alpha in the top byte.
      const int alpha = static_cast<int>(argb >> 24);
      // Premultiplied colour over white.
      const int r = static_cast<int>((argb >> 16) & 0xff) + (255 - alpha);
      const int g = static_cast<int>((argb >> 8) & 0xff) + (255 - alpha);
      const int b = static_cast<int>(argb & 0xff) + (255 - alpha);
      grey[static_cast<std::size_t>(y) * width + x] =
          static_cast<std::uint8_t>((r * 299 + g * 587 + b * 114) / 1000);
    }
  }
  return grey;
}

ui::Rect boundsOf(const zbar_symbol_t* symbol, double scale) {
  // Starts at the extremes so that the first point sets all four edges.
  double left = std::numeric_limits<double>::max(), top = left;
  double right = std::numeric_limits<double>::lowest(), bottom = right;
  const unsigned points = zbar_symbol_get_loc_size(symbol);
  for (unsigned i = 0; i < points; ++i) {
    const double x = zbar_symbol_get_loc_x(symbol, i), y = zbar_symbol_get_loc_y(symbol, i);
    left = std::min(left, x);
    top = std::min(top, y);
    right = std::max(right, x);
    bottom = std::max(bottom, y);
  }
  // A symbol with no location points gets an empty rectangle.
  if (points == 0) return {};
  // Pixel coordinates become points: at scale 2, corners from x 100 to x 300 give x 50 and width
  // 100.
  return {left / scale, top / scale, (right - left) / scale, (bottom - top) / scale};
}

}  // namespace

std::vector<MetadataObject> readCodes(const ui::Image& picture) {
  std::vector<MetadataObject> codes;
  const int width = picture.pixelWidth(), height = picture.pixelHeight();
  // An empty picture yields no codes and no zero-sized buffer for zbar.
  if (width <= 0 || height <= 0) return codes;
  std::vector<std::uint8_t> grey = greyPixels(picture);

  std::unique_ptr<zbar_image_scanner_t, decltype(&zbar_image_scanner_destroy)> scanner(
      zbar_image_scanner_create(), zbar_image_scanner_destroy);
  // ZBAR_NONE applies the setting to every symbology; kinds without a phone name are filtered
  // afterwards.
  zbar_image_scanner_set_config(scanner.get(), ZBAR_NONE, ZBAR_CFG_ENABLE, 1);
  std::unique_ptr<zbar_image_t, decltype(&zbar_image_destroy)> image(zbar_image_create(), zbar_image_destroy);
  // Y800 matches the layout of greyPixels, one byte per pixel.
  zbar_image_set_format(image.get(), zbar_fourcc('Y', '8', '0', '0'));
  zbar_image_set_size(image.get(), static_cast<unsigned>(width), static_cast<unsigned>(height));
  // The null cleanup leaves the buffer to grey. It was declared before image, so it is destroyed
  // after it.
  zbar_image_set_data(image.get(), grey.data(), grey.size(), nullptr);
  // Zero means nothing was found and a negative result is an error; both give no codes.
  if (zbar_scan_image(scanner.get(), image.get()) <= 0) return codes;

  for (const zbar_symbol_t* symbol = zbar_image_first_symbol(image.get()); symbol;
       symbol = zbar_symbol_next(symbol)) {
    std::string type = typeName(zbar_symbol_get_type(symbol));
    if (type.empty()) continue;
    codes.push_back({std::move(type),
                     std::string(zbar_symbol_get_data(symbol), zbar_symbol_get_data_length(symbol)),
                     boundsOf(symbol, picture.scale())});
  }
  // A stable sort keeps zbar's order for codes with the same top-left corner.
  std::stable_sort(codes.begin(), codes.end(), [](const MetadataObject& a, const MetadataObject& b) {
    if (a.bounds.y() != b.bounds.y()) return a.bounds.y() < b.bounds.y();
    return a.bounds.x() < b.bounds.x();
  });
  return codes;
}

}  // namespace camera
