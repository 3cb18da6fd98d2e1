/*
 * Draws one optional image inside the view's bounds, at the rectangle that placeContent picks for
 * the view's content mode. The image constructor and sizeThatFits both take their size from the
 * image. setImage marks the view for both layout and redraw. placeContent handles three groups of
 * modes. The stretching modes fill the bounds. The aspect modes scale uniformly and centre the
 * result. Every other mode keeps the content's own size and either centres it or pins it to an
 * edge or a corner.
 */
#include "platform/ui/views/ImageView.h"

#include <algorithm>

#include "platform/ui/graphics/GraphicsContext.h"

namespace ui {

// The View base is built before image_ takes the pointer, so the image can still be read for the
// frame. The frame sits at origin (0,0) with the image's size, and a null image gives an empty
// size.
ImageView::ImageView(ImagePtr image)
    : View(Rect({0, 0}, image ? image->size() : Size{})), image_(std::move(image)) {
  setUserInteractionEnabled(false);
}

ImageView::ImageView(const Rect& frame) : View(frame) {
  setUserInteractionEnabled(false);
}

void ImageView::setImage(ImagePtr image) {
  image_ = std::move(image);
  setNeedsLayout();
  setNeedsDisplay();
}

Size ImageView::sizeThatFits(Size size) const {
  // With no image, the offered size comes back unchanged.
  return image_ ? image_->size() : size;
}

void ImageView::draw(GraphicsContext& context, const Rect& bounds) {
  if (image_) context.drawImage(*image_, placeContent(contentMode(), image_->size(), bounds));
}

Rect placeContent(ContentMode mode, Size size, const Rect& b) {
  // An empty content size gives back the bounds, which also keeps the aspect modes from dividing
  // by a zero width or height.
  if (size.isEmpty()) return b;
  switch (mode) {
    case ContentMode::ScaleToFill:
    case ContentMode::Redraw:
      return b;
    case ContentMode::ScaleAspectFit:
    case ContentMode::ScaleAspectFill: {
      // For bounds 200x100 at the origin and an image 50x50, sx=4 and sy=2. Fit uses 2 and gives
      // {50,0,100,100}. Fill uses 4 and gives {0,-50,200,200}, which overflows top and bottom.
      double sx = b.width() / size.width, sy = b.height() / size.height;
      double s = mode == ContentMode::ScaleAspectFit ? std::min(sx, sy) : std::max(sx, sy);
      Size scaled{size.width * s, size.height * s};
      return {b.midX() - scaled.width / 2, b.midY() - scaled.height / 2, scaled.width, scaled.height};
    }
    default:
      break;
  }
  // Start centred on both axes. The Left or Right variants then pin x, and the Top or Bottom
  // variants pin y. A mode in none of these lists stays centred.
  double x = b.midX() - size.width / 2, y = b.midY() - size.height / 2;
  if (mode == ContentMode::Left || mode == ContentMode::TopLeft || mode == ContentMode::BottomLeft)
    x = b.minX();
  if (mode == ContentMode::Right || mode == ContentMode::TopRight || mode == ContentMode::BottomRight) {
    x = b.maxX() - size.width;
  }
  if (mode == ContentMode::Top || mode == ContentMode::TopLeft || mode == ContentMode::TopRight) y = b.minY();
  if (mode == ContentMode::Bottom || mode == ContentMode::BottomLeft || mode == ContentMode::BottomRight) {
    y = b.maxY() - size.height;
  }
  return {x, y, size.width, size.height};
}

}  // namespace ui
