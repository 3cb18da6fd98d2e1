#pragma once
// The one picture a share carries: a view drawn into an image of its bounds, and images stacked top to
// bottom on white. Both work at one pixel per point, so the picture's pixels equal the cards' points.

#include <memory>
#include <vector>

#include "platform/ui/graphics/Image.h"

namespace ui {
class View;
}

class NXShareImageManager {
 public:
  // The view as it shows now, at its bounds' size; null for empty bounds.
  static ui::ImagePtr getRectImageWithView(ui::View& view);
  // As wide as the last image and as tall as all of them; each image is centred on the screen's width
  // (the result cards are as wide as the screen), so a narrower one may fall partly outside and be cut.
  // Null for an empty list or a picture of no area.
  static ui::ImagePtr getShareImageWithImageArr(const std::vector<ui::ImagePtr>& images);
};
