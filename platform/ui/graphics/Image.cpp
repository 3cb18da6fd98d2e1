/*
 * Holds either a ready cairo surface or SVG artwork that is drawn into a surface on the first call
 * to surface(). Artwork reports its pixel size from the SVG's declared size, so layout works
 * before any drawing. The editing helpers draw this image into an ImageContext and take a new
 * image from it.
 */
#include "platform/ui/graphics/Image.h"

#include <cairo.h>

#include <algorithm>
#include <cmath>
#include <mutex>

#include "platform/foundation/Files.h"
#include "platform/ui/geometry/Screen.h"
#include "platform/ui/graphics/GraphicsContext.h"
#include "platform/ui/graphics/ImageCodecs.h"
#include "platform/ui/graphics/ImageContext.h"

namespace ui {

struct Image::Artwork {
  platform::Data svg;
  codecs::PixelSize pixels;
  std::once_flag drawn;
};

Image::Image(cairo_surface_t* surface, double scale, std::string name)
    : surface_(surface), scale_(scale > 0 ? scale : 1), name_(std::move(name)) {}

Image::Image(std::unique_ptr<Artwork> artwork, double scale, std::string name)
    : surface_(nullptr), artwork_(std::move(artwork)), scale_(scale), name_(std::move(name)) {}

ImagePtr Image::artwork(const std::filesystem::path& path, std::string name) {
  auto artwork = std::make_unique<Artwork>();
  std::optional<platform::Data> bytes = platform::readFile(path);
  // Null unless the file reads as SVG with a pixel size that can be worked out.
  if (!bytes || codecs::sniff(*bytes) != codecs::Format::Svg) return nullptr;
  double scale = Screen::scale();
  std::optional<codecs::PixelSize> pixels = codecs::svgPixelSize(*bytes, scale);
  if (!pixels) return nullptr;
  artwork->svg = std::move(*bytes);
  artwork->pixels = *pixels;
  return ImagePtr(new Image(std::move(artwork), scale, std::move(name)));
}

cairo_surface_t* Image::surface() const {
  if (!artwork_) return surface_;
  // call_once draws the artwork a single time, even when several threads ask at once.
  std::call_once(artwork_->drawn, [this] {
    surface_ = codecs::decodeSvg(artwork_->svg, scale_);
    // A drawing that fails (artwork whose declared size was all that was read) still takes the size the
    // layout was given.
    if (!surface_)
      surface_ =
          cairo_image_surface_create(CAIRO_FORMAT_ARGB32, artwork_->pixels.width, artwork_->pixels.height);
    // The SVG bytes are released once drawn, since later calls return the kept surface.
    artwork_->svg = {};
  });
  return surface_;
}

Image::~Image() {
  cairo_surface_destroy(surface_);
}

ImagePtr Image::fromSurface(cairo_surface_t* surface, double scale, std::string name) {
  if (!surface) return nullptr;
  return ImagePtr(new Image(surface, scale, std::move(name)));
}

ImagePtr Image::fromData(const platform::Data& data, double scale) {
  return fromSurface(codecs::decode(data, scale), scale);
}

ImagePtr Image::fromFile(const std::filesystem::path& path) {
  auto bytes = platform::readFile(path);
  if (!bytes) return nullptr;
  std::string stem = path.stem().string();
  double scale = stem.ends_with("@3x") ? 3 : stem.ends_with("@2x") ? 2 : 1;
  if (codecs::sniff(*bytes) == codecs::Format::Svg) scale = Screen::scale();
  return fromSurface(codecs::decode(*bytes, scale), scale, path.filename().string());
}

Size Image::size() const {
  return {pixelWidth() / scale_, pixelHeight() / scale_};
}

int Image::pixelWidth() const {
  return artwork_ ? artwork_->pixels.width : cairo_image_surface_get_width(surface_);
}

int Image::pixelHeight() const {
  return artwork_ ? artwork_->pixels.height : cairo_image_surface_get_height(surface_);
}

std::optional<platform::Data> Image::pngData() const {
  return codecs::encodePng(surface());
}

std::optional<platform::Data> Image::jpegData(double quality) const {
  return codecs::encodeJpeg(surface(), quality);
}

ImagePtr Image::resized(Size newSize, double newScale) const {
  // A new scale of zero or less keeps this image's scale.
  ImageContext context(newSize, false, newScale > 0 ? newScale : scale_);
  context.graphics().drawImage(*this, Rect({0, 0}, newSize));
  return context.makeImage();
}

ImagePtr Image::cropped(const Rect& rect) const {
  // The crop is clipped to the image, e.g. {-10, 5, 50, 50} on a 30 x 40 image gives {0, 5, 30,
  // 35}.
  Rect visible{std::max(0.0, rect.minX()), std::max(0.0, rect.minY()), 0, 0};
  visible.size = {std::min(size().width, rect.maxX()) - visible.minX(),
                  std::min(size().height, rect.maxY()) - visible.minY()};
  if (visible.isEmpty()) return nullptr;
  ImageContext context(visible.size, false, scale_);
  // The whole image is drawn shifted so the visible corner lands at the origin, and the context's
  // bounds cut off the rest.
  context.graphics().drawImage(*this, Rect({-visible.minX(), -visible.minY()}, size()));
  return context.makeImage();
}

ImagePtr Image::tinted(const Color& color) const {
  ImageContext context(size(), false, scale_);
  cairo_t* cr = context.graphics().native();
  // The mask is placed in user space shrunk by 1/scale_, so each of its pixels covers 1/scale_
  // points.
  cairo_scale(cr, 1 / scale_, 1 / scale_);
  cairo_set_source_rgba(cr, color.red, color.green, color.blue, color.alpha);
  // Only the image's alpha is used: the tint colour shows where the image is opaque.
  cairo_mask_surface(cr, surface(), 0, 0);
  return context.makeImage();
}

Color Image::pixelColor(int x, int y) const {
  if (x < 0 || y < 0 || x >= pixelWidth() || y >= pixelHeight()) return Color::clearColor();
  cairo_surface_t* pixels = surface();
  // Flushed so cairo's pending drawing reaches the memory read below.
  cairo_surface_flush(pixels);
  const unsigned char* row =
      cairo_image_surface_get_data(pixels) + y * cairo_image_surface_get_stride(pixels);
  std::uint32_t pixel = reinterpret_cast<const std::uint32_t*>(row)[x];
  double alpha = (pixel >> 24) / 255.0;
  if (alpha == 0) return Color::clearColor();
  // Cairo keeps premultiplied ARGB, so each channel is divided by alpha, e.g. red 0x80 at alpha
  // 0x80 gives 1; min keeps rounding from going above 1.
  auto channel = [&](int shift) { return std::min(1.0, ((pixel >> shift) & 0xFF) / 255.0 / alpha); };
  return {channel(16), channel(8), channel(0), alpha};
}

}  // namespace ui
