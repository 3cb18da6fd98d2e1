#pragma once
// An offscreen bitmap to draw into and take an Image from, in points at a chosen scale.

#include "platform/ui/graphics/GraphicsContext.h"

namespace ui {

class ImageContext {
 public:
  // `scale` 0 takes the screen's scale. An opaque context starts white, a transparent one clear.
  ImageContext(Size size, bool opaque, double scale = 0);
  ~ImageContext();
  ImageContext(const ImageContext&) = delete;
  ImageContext& operator=(const ImageContext&) = delete;

  GraphicsContext& graphics() { return graphics_; }
  // What has been drawn so far; drawing may go on.
  ImagePtr makeImage() const;
  // What has been drawn, handed over without a copy: the context must draw nothing more.
  ImagePtr finishImage();

 private:
  cairo_surface_t* surface_;
  cairo_t* cr_;
  double scale_;
  GraphicsContext graphics_;
};

}  // namespace ui
