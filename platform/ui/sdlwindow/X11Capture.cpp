/*
 * Reads an X window back from the server and turns it into opaque 32-bit pixels, row by row from
 * the top-left. The server is synced first, the whole window is fetched as one image, and each
 * pixel's channels are rescaled from the visual's mask widths to 0–255.
 */
#include "platform/ui/sdlwindow/X11Capture.h"

#include <cstddef>
#include <cstdint>

// X11's macros (None, Window ...) come after our headers.
#include <X11/Xlib.h>
#include <X11/Xutil.h>

namespace ui {
namespace {

// Scales one channel to 0–255: for mask 0xF800 the shift is 11 and the field max 31, so a value of
// 16 becomes 16*255/31 = 131; an empty mask gives 0.
unsigned long channel(unsigned long pixel, unsigned long mask) {
  if (!mask) return 0;
  int shift = __builtin_ctzl(mask);
  return ((pixel & mask) >> shift) * 255 / (mask >> shift);
}

}  // namespace

std::optional<DisplayCapture> captureX11Window(::Display* display, unsigned long window) {
  // Waits until the server has handled every request already sent, so drawing issued just before
  // shows up in the image.
  XSync(display, False);
  XWindowAttributes attributes;
  if (!XGetWindowAttributes(display, window, &attributes)) return std::nullopt;
  XImage* image = XGetImage(display, window, 0, 0, attributes.width, attributes.height, AllPlanes, ZPixmap);
  if (!image) return std::nullopt;
  DisplayCapture capture{attributes.width, attributes.height, {}};
  // The cast makes width times height multiply in size_t rather than int.
  capture.pixels.reserve(static_cast<std::size_t>(attributes.width) * attributes.height);
  for (int y = 0; y < attributes.height; ++y) {
    for (int x = 0; x < attributes.width; ++x) {
      unsigned long pixel = XGetPixel(image, x, y);
      // Alpha is forced to opaque; red, green and blue land in bits 16, 8 and 0.
      capture.pixels.push_back(static_cast<std::uint32_t>(
          0xFF000000u | (channel(pixel, image->red_mask) << 16) | (channel(pixel, image->green_mask) << 8) |
          channel(pixel, image->blue_mask)));
    }
  }
  XDestroyImage(image);
  return capture;
}

}  // namespace ui
