#pragma once
// A tile of the healthy-food grid, laid out by its interface file "HealthFoodCollectionViewCell": the
// article's picture and title.

#include <memory>

#include "platform/ui/collections/CollectionViewCell.h"

namespace ui {
class ImageView;
class Label;
}  // namespace ui

class HealthFoodCollectionViewCell : public ui::CollectionViewCell {
 public:
  static constexpr char kReuseIdentifier[] = "HealthFoodCollectionViewCell";

  HealthFoodCollectionViewCell();
  // The cell read from its interface file; null when the file holds no such cell.
  static std::shared_ptr<HealthFoodCollectionViewCell> initWithFrame(const ui::Rect& frame);

  const std::shared_ptr<ui::ImageView>& imageView() const { return imageView_; }
  const std::shared_ptr<ui::Label>& imageTitle() const { return imageTitle_; }

 private:
  std::shared_ptr<ui::ImageView> imageView_;
  std::shared_ptr<ui::Label> imageTitle_;
};
