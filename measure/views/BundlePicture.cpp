/*
 * Sizes views of named resource pictures at half their pixel dimensions.
 */
#include "measure/views/BundlePicture.h"

ui::Size halfPixelSize(const ui::ImagePtr& image) {
  if (!image) return {};
  // A picture 100 by 60 pixels gives a size of 50 by 30.
  return {image->pixelWidth() / 2.0, image->pixelHeight() / 2.0};
}

std::shared_ptr<ui::ImageView> bundlePictureView(const std::string& name, ui::Point origin) {
  ui::ImagePtr image = ui::Image::named(name);
  auto view = std::make_shared<ui::ImageView>(image);
  view->setFrame({origin, halfPixelSize(image)});
  return view;
}
