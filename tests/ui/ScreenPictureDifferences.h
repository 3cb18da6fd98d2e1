#pragma once
// How the window's picture differs from the screen drawn whole at the picture's scale: the pixels that
// differ, and the first of them.

#include <cairo.h>

#include <cstdint>

#include "platform/ui/render/Renderer.h"
#include "platform/ui/render/ScreenPicture.h"

namespace uitest {

struct PictureDifferences {
  int pixels = 0;
  int firstX = -1;
  int firstY = -1;
};

inline PictureDifferences differencesFromWholeDrawing(const ui::ScreenPicture& picture, double scale) {
  ui::ImagePtr drawn = ui::renderScreen(scale);
  cairo_surface_t* surface = drawn->surface();
  cairo_surface_flush(surface);
  PictureDifferences differences;
  if (drawn->pixelWidth() != picture.width() || drawn->pixelHeight() != picture.height() ||
      cairo_image_surface_get_stride(surface) != picture.stride()) {
    differences.pixels = picture.width() * picture.height();
    return differences;
  }
  const std::uint8_t* expected = cairo_image_surface_get_data(surface);
  for (int y = 0; y < picture.height(); ++y) {
    const auto* shown = reinterpret_cast<const std::uint32_t*>(picture.pixels() + y * picture.stride());
    const auto* wanted = reinterpret_cast<const std::uint32_t*>(expected + y * picture.stride());
    for (int x = 0; x < picture.width(); ++x) {
      if (shown[x] == wanted[x]) continue;
      if (differences.pixels++ == 0) {
        differences.firstX = x;
        differences.firstY = y;
      }
    }
  }
  return differences;
}

// Whether `area` is the whole picture.
inline bool isWholePicture(const std::vector<ui::PixelRect>& area, const ui::ScreenPicture& picture) {
  return area.size() == 1 && area[0] == ui::PixelRect{0, 0, picture.width(), picture.height()};
}

}  // namespace uitest
