#pragma once
// Places a collection's items in lines: along the scrolling direction's cross axis as many items as fit,
// spread so that a full line reaches both section insets, then the next line after the line spacing.
// Sections follow each other, each inside its insets.

#include <cstdint>
#include <vector>

#include "platform/ui/core/IndexPath.h"
#include "platform/ui/core/Object.h"
#include "platform/ui/geometry/Geometry.h"

namespace ui {

enum class CollectionViewScrollDirection { Vertical, Horizontal };

class CollectionViewFlowLayout : public Object {
 public:
  Size itemSize() const { return itemSize_; }
  void setItemSize(Size size);
  double minimumLineSpacing() const { return lineSpacing_; }
  void setMinimumLineSpacing(double spacing);
  double minimumInteritemSpacing() const { return interitemSpacing_; }
  void setMinimumInteritemSpacing(double spacing);
  const EdgeInsets& sectionInset() const { return sectionInset_; }
  void setSectionInset(const EdgeInsets& insets);
  CollectionViewScrollDirection scrollDirection() const { return direction_; }
  void setScrollDirection(CollectionViewScrollDirection direction);
  // Bumped by every change, so a collection view knows to lay out again.
  std::uint64_t version() const { return version_; }

  struct Result {
    std::vector<std::vector<Rect>> frames;  // per section, per item
    Size contentSize;
  };
  // The frames for sections of `itemCounts` items in a view of `viewSize`.
  Result layout(Size viewSize, const std::vector<int>& itemCounts) const;

 private:
  Size itemSize_{50, 50};
  double lineSpacing_ = 10;
  double interitemSpacing_ = 10;
  EdgeInsets sectionInset_;
  CollectionViewScrollDirection direction_ = CollectionViewScrollDirection::Vertical;
  std::uint64_t version_ = 0;
};

}  // namespace ui
