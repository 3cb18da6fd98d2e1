#pragma once
// Shows a picture placed by the view's content mode (stretched by default). Image views take no touches
// unless switched on.

#include "platform/ui/views/View.h"

namespace ui {

class ImageView : public View {
 public:
  // Sized to the picture.
  explicit ImageView(ImagePtr image = nullptr);
  explicit ImageView(const Rect& frame);

  const ImagePtr& image() const { return image_; }
  // Marks the view for layout, as a loaded picture may change what it needs.
  void setImage(ImagePtr image);

  Size sizeThatFits(Size size) const override;
  void draw(GraphicsContext& context, const Rect& bounds) override;
  ImagePtr visibleImage() const override { return image_; }

 private:
  ImagePtr image_;
};

// Where content of `size` goes in `bounds` under a content mode.
Rect placeContent(ContentMode mode, Size size, const Rect& bounds);

}  // namespace ui
