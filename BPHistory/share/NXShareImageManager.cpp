/*
 * Makes share pictures at one pixel per point: either a snapshot of one view, or several images
 * stacked top to bottom on a white canvas, with null entries skipped.
 */
#include "BPHistory/share/NXShareImageManager.h"

#include "platform/ui/geometry/Screen.h"
#include "platform/ui/graphics/ImageContext.h"
#include "platform/ui/render/Renderer.h"
#include "platform/ui/views/View.h"

namespace {

constexpr double kOnePixelPerPoint = 1;

}  // namespace

ui::ImagePtr NXShareImageManager::getRectImageWithView(ui::View& view) {
  // Empty bounds return null before anything is drawn.
  if (view.bounds().size.isEmpty()) return nullptr;
  return ui::snapshot(view, kOnePixelPerPoint);
}

ui::ImagePtr NXShareImageManager::getShareImageWithImageArr(const std::vector<ui::ImagePtr>& images) {
  if (images.empty() || !images.back()) return nullptr;
  // Heights are added in single precision, as the picture's size always was.
  float height = 0;
  for (const auto& image : images)
    if (image) height += static_cast<float>(image->size().height);
  // The canvas width comes from the last image alone; e.g. a last image 320 wide and heights 200
  // and 150 give a 320 × 350 canvas.
  const double width = images.back()->size().width;
  if (width <= 0 || height <= 0) return nullptr;

  ui::ImageContext context({width, height}, false, kOnePixelPerPoint);
  ui::GraphicsContext& graphics = context.graphics();
  graphics.setFillColor(ui::Color::whiteColor());
  graphics.fillRect({0, 0, width, height});
  const double screenWidth = ui::Screen::bounds().size.width;
  // y advances only by the heights of drawn images, so null entries leave no gap.
  double y = 0;
  for (const auto& image : images) {
    if (!image) continue;
    ui::Size size = image->size();
    graphics.drawImage(*image, {(screenWidth - size.width) / 2, y, size.width, size.height});
    y += size.height;
  }
  return context.makeImage();
}
