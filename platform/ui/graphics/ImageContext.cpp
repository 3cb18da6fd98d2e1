/*
 * Owns an ARGB32 cairo surface and a context on it that is scaled from points to pixels. It hands
 * out what has been drawn as Images, either as a copy or by sharing the surface itself.
 */
#include "platform/ui/graphics/ImageContext.h"

#include <cairo.h>

#include <algorithm>
#include <cmath>

#include "platform/ui/geometry/Screen.h"

namespace ui {
namespace {

cairo_surface_t* makeSurface(Size size, double scale) {
  // The 1e-9 stops floating-point noise from adding a pixel: 10 points at scale 1.1 is
  // 11.000000000000002 and gives 11, not 12. max keeps an empty size at one pixel.
  int width = std::max(1, static_cast<int>(std::ceil(size.width * scale - 1e-9)));
  int height = std::max(1, static_cast<int>(std::ceil(size.height * scale - 1e-9)));
  return cairo_image_surface_create(CAIRO_FORMAT_ARGB32, width, height);
}

}  // namespace

// Members start in declaration order: the surface, then the context on it, then the scale, then
// the graphics wrapper around the context.
ImageContext::ImageContext(Size size, bool opaque, double scale)
    : surface_(makeSurface(size, scale > 0 ? scale : Screen::scale())),
      cr_(cairo_create(surface_)),
      scale_(scale > 0 ? scale : Screen::scale()),
      graphics_(cr_) {
  if (opaque) {
    cairo_set_source_rgb(cr_, 1, 1, 1);
    cairo_paint(cr_);
  }
  cairo_scale(cr_, scale_, scale_);
}

ImageContext::~ImageContext() {
  cairo_destroy(cr_);
  cairo_surface_destroy(surface_);
}

ImagePtr ImageContext::makeImage() const {
  cairo_surface_flush(surface_);
  int width = cairo_image_surface_get_width(surface_), height = cairo_image_surface_get_height(surface_);
  cairo_surface_t* copy = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, width, height);
  cairo_t* cr = cairo_create(copy);
  cairo_set_source_surface(cr, surface_, 0, 0);
  // SOURCE writes the pixels, alpha included, exactly as drawn into the copy.
  cairo_set_operator(cr, CAIRO_OPERATOR_SOURCE);
  cairo_paint(cr);
  cairo_destroy(cr);
  return Image::fromSurface(copy, scale_);
}

ImagePtr ImageContext::finishImage() {
  cairo_surface_flush(surface_);
  // The image gets its own reference and the destructor drops the context's reference, so the
  // surface lives on in the image after the context is gone.
  return Image::fromSurface(cairo_surface_reference(surface_), scale_);
}

}  // namespace ui
