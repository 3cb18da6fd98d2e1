/*
 * Computes item frames for a flow of sections, working on an across axis and an along axis and
 * swapping them for horizontal scrolling. Each setter bumps version_, which callers compare to
 * tell when their frames are stale. layout() itself is const and keeps no results, so each call
 * recomputes everything from the item counts.
 */
#include "platform/ui/collections/CollectionViewFlowLayout.h"

#include <algorithm>
#include <cmath>

namespace ui {

void CollectionViewFlowLayout::setItemSize(Size size) {
  itemSize_ = size;
  ++version_;
}

void CollectionViewFlowLayout::setMinimumLineSpacing(double spacing) {
  lineSpacing_ = spacing;
  ++version_;
}

void CollectionViewFlowLayout::setMinimumInteritemSpacing(double spacing) {
  interitemSpacing_ = spacing;
  ++version_;
}

void CollectionViewFlowLayout::setSectionInset(const EdgeInsets& insets) {
  sectionInset_ = insets;
  ++version_;
}

void CollectionViewFlowLayout::setScrollDirection(CollectionViewScrollDirection direction) {
  direction_ = direction;
  ++version_;
}

CollectionViewFlowLayout::Result CollectionViewFlowLayout::layout(Size viewSize,
                                                                  const std::vector<int>& itemCounts) const {
  // Worked in "across" (the line) and "along" (the scrolling direction), then turned for horizontal flow.
  bool vertical = direction_ == CollectionViewScrollDirection::Vertical;
  double across = vertical ? viewSize.width : viewSize.height;
  double itemAcross = vertical ? itemSize_.width : itemSize_.height;
  double itemAlong = vertical ? itemSize_.height : itemSize_.width;
  double insetBefore = vertical ? sectionInset_.left : sectionInset_.top;
  double insetAfter = vertical ? sectionInset_.right : sectionInset_.bottom;
  double insetStart = vertical ? sectionInset_.top : sectionInset_.left;
  double insetEnd = vertical ? sectionInset_.bottom : sectionInset_.right;

  double room = std::max(0.0, across - insetBefore - insetAfter);
  // Fits as many items as possible, counting one gap fewer than items: with 300 across, items 50
  // wide and spacing 10, floor(310 / 60) gives 5. An item wider than the room still gets one per
  // line.
  int perLine = std::max(
      1, static_cast<int>(std::floor((room + interitemSpacing_) / (itemAcross + interitemSpacing_))));
  // Spreads leftover room over the gaps so a full line touches both insets: (300 - 250) / 4 =
  // 12.5, which puts items at 10, 72.5, 135, 197.5 and 260 with a left inset of 10. A single item
  // per line gets no gap.
  double spacing =
      perLine > 1 ? std::max(interitemSpacing_, (room - perLine * itemAcross) / (perLine - 1)) : 0;

  Result result;
  double along = 0;
  for (int count : itemCounts) {
    std::vector<Rect> frames;
    along += insetStart;
    int lines = (std::max(0, count) + perLine - 1) / perLine;
    for (int item = 0; item < count; ++item) {
      int line = item / perLine, place = item % perLine;
      double a = insetBefore + place * (itemAcross + spacing);
      double b = along + line * (itemAlong + lineSpacing_);
      frames.push_back(vertical ? Rect{a, b, itemSize_.width, itemSize_.height}
                                : Rect{b, a, itemSize_.width, itemSize_.height});
    }
    // A section of 12 items at 5 per line takes 3 lines, 3 * 50 + 2 * 10 = 170 along. An empty or
    // negative count still adds both of the section's insets.
    if (lines > 0) along += lines * itemAlong + (lines - 1) * lineSpacing_;
    along += insetEnd;
    result.frames.push_back(std::move(frames));
  }
  result.contentSize = vertical ? Size{viewSize.width, along} : Size{along, viewSize.height};
  return result;
}

}  // namespace ui
