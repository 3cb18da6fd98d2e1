#include "platform/ui/frontend/X11Capture.h"

#include <cairo.h>

#include <cstdint>

// X11's macros (None, Window ...) come after the toolkit's headers.
#include <X11/Xlib.h>
#include <X11/Xutil.h>

namespace ui {
namespace {

unsigned long channel(unsigned long pixel, unsigned long mask) {
  if (!mask) return 0;
  int shift = __builtin_ctzl(mask);
  return ((pixel & mask) >> shift) * 255 / (mask >> shift);
}

}  // namespace

ImagePtr captureX11Window(::Display* display, unsigned long window, double scale) {
  XSync(display, False);
  XWindowAttributes attributes;
  if (!XGetWindowAttributes(display, window, &attributes)) return nullptr;
  XImage* image = XGetImage(display, window, 0, 0, attributes.width, attributes.height, AllPlanes, ZPixmap);
  if (!image) return nullptr;
  cairo_surface_t* surface =
      cairo_image_surface_create(CAIRO_FORMAT_ARGB32, attributes.width, attributes.height);
  unsigned char* data = cairo_image_surface_get_data(surface);
  int stride = cairo_image_surface_get_stride(surface);
  for (int y = 0; y < attributes.height; ++y) {
    auto* row = reinterpret_cast<std::uint32_t*>(data + y * stride);
    for (int x = 0; x < attributes.width; ++x) {
      unsigned long pixel = XGetPixel(image, x, y);
      row[x] = 0xFF000000u | (channel(pixel, image->red_mask) << 16) |
               (channel(pixel, image->green_mask) << 8) | channel(pixel, image->blue_mask);
    }
  }
  XDestroyImage(image);
  cairo_surface_mark_dirty(surface);
  return Image::fromSurface(surface, scale, "display");
}

}  // namespace ui
