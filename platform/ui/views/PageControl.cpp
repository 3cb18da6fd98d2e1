/*
 * Draws a centred row of round dots, kDot across and kPitch apart from centre to centre, and fills
 * the current one with its own tint. The page count is kept at zero or above, and the current page
 * is re-clamped whenever either value changes. A tap moves one page toward the side of the centre
 * it landed on, then reports ValueChanged.
 */
#include "platform/ui/views/PageControl.h"

#include <algorithm>

#include "platform/ui/events/Touch.h"
#include "platform/ui/graphics/GraphicsContext.h"

namespace ui {
namespace {

constexpr double kDot = 7;
constexpr double kPitch = 16;

}  // namespace

PageControl::PageControl(const Rect& frame) : Control(frame) {}

void PageControl::setNumberOfPages(int pages) {
  pages_ = std::max(0, pages);
  // Re-clamps the current page when the count shrinks.
  setCurrentPage(current_);
}

void PageControl::setCurrentPage(int page) {
  // With no pages the range is [0,0], so the current page is 0.
  current_ = std::clamp(page, 0, std::max(0, pages_ - 1));
  setNeedsDisplay();
}

void PageControl::setHidesForSinglePage(bool hides) {
  hidesForSinglePage_ = hides;
  setNeedsDisplay();
}

void PageControl::setPageIndicatorTintColor(const Color& color) {
  pageTint_ = color;
  setNeedsDisplay();
}

void PageControl::setCurrentPageIndicatorTintColor(const Color& color) {
  currentTint_ = color;
  setNeedsDisplay();
}

Size PageControl::sizeForNumberOfPages(int pages) const {
  // Five pages give 4*16+7+16 = 87 by 37. Zero pages give 23 by 37.
  return {std::max(0, pages - 1) * kPitch + kDot + 16, 37};
}

void PageControl::touchUpInside(const Touch& touch) {
  // Taps past the first or last page are ignored and send no event.
  int page = current_ + (touch.locationInView(this).x >= bounds().midX() ? 1 : -1);
  if (page < 0 || page >= pages_) return;
  setCurrentPage(page);
  sendActions(ControlEvent::ValueChanged);
}

void PageControl::draw(GraphicsContext& context, const Rect& bounds) {
  if (pages_ == 0 || (pages_ == 1 && hidesForSinglePage_)) return;
  // This is the span from the first dot's left edge to the last dot's right edge. Three pages give
  // 2*16+7 = 39.
  double width = (pages_ - 1) * kPitch + kDot;
  double x = bounds.midX() - width / 2;
  for (int page = 0; page < pages_; ++page) {
    context.setFillColor(page == current_ ? currentTint_ : pageTint_);
    context.fillEllipse({x + page * kPitch, bounds.midY() - kDot / 2, kDot, kDot});
  }
}

}  // namespace ui
