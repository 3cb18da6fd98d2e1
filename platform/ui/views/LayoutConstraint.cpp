/*
 * Evaluates one linear relation between two views. It reads an attribute of the item's bounds,
 * converted into the holder's coordinates. It multiplies that value and adds the constant. Then it
 * writes the result into the view's frame, either moving it or resizing it. valueOf reads an
 * attribute from a rectangle. withValue rebuilds the rectangle so that the one attribute takes the
 * new value while the other coordinates stay as they were.
 */
#include "platform/ui/views/LayoutConstraint.h"

#include "platform/ui/views/View.h"

namespace ui {
namespace {

double valueOf(const Rect& rect, LayoutAttribute attribute) {
  switch (attribute) {
    case LayoutAttribute::Left:
      return rect.minX();
    case LayoutAttribute::Right:
      return rect.maxX();
    case LayoutAttribute::Top:
      return rect.minY();
    case LayoutAttribute::Bottom:
      return rect.maxY();
    case LayoutAttribute::Width:
      return rect.width();
    case LayoutAttribute::Height:
      return rect.height();
    case LayoutAttribute::CenterX:
      return rect.midX();
    case LayoutAttribute::CenterY:
      return rect.midY();
  }
  // This is reached only by a value outside the listed attributes, and it gives 0.
  return 0;
}

Rect withValue(const Rect& rect, LayoutAttribute attribute, double value) {
  const double x = rect.minX(), y = rect.minY(), width = rect.width(), height = rect.height();
  switch (attribute) {
    case LayoutAttribute::Left:
      return {value, y, width, height};
    case LayoutAttribute::Right:
      // Keeps the width and moves the view so its right edge lands on the value. A width of 40 and
      // a value of 100 give x = 60.
      return {value - width, y, width, height};
    case LayoutAttribute::Top:
      return {x, value, width, height};
    case LayoutAttribute::Bottom:
      return {x, value - height, width, height};
    case LayoutAttribute::Width:
      // A size change keeps the top-left corner, so the view grows right or down. That is why
      // sizes apply before edges and centres.
      return {x, y, value, height};
    case LayoutAttribute::Height:
      return {x, y, width, value};
    case LayoutAttribute::CenterX:
      // A centre keeps the size too. A width of 40 and a value of 100 give x = 80.
      return {value - width / 2, y, width, height};
    case LayoutAttribute::CenterY:
      return {x, value - height / 2, width, height};
  }
  return rect;
}

}  // namespace

LayoutConstraint::LayoutConstraint(const std::shared_ptr<View>& view, LayoutAttribute attribute,
                                   const std::shared_ptr<View>& item, LayoutAttribute itemAttribute,
                                   double multiplier, double constant)
    : view_(view),
      attribute_(attribute),
      item_(item),
      itemAttribute_(itemAttribute),
      multiplier_(multiplier),
      constant_(constant) {}

bool LayoutConstraint::constrainsSize() const {
  return attribute_ == LayoutAttribute::Width || attribute_ == LayoutAttribute::Height;
}

void LayoutConstraint::apply(const View& holder) const {
  auto view = view_.lock();
  auto item = item_.lock();
  // If either view has been destroyed, the constraint silently does nothing.
  if (!view || !item) return;
  // The view's frame is in its superview's coordinates, which are the holder's, so the item is
  // measured in the same space.
  const Rect itemFrame = item->convertRectTo(item->bounds(), &holder);
  // An item width of 200, a multiplier of 0.5 and a constant of 10 give 110.
  const double value = valueOf(itemFrame, itemAttribute_) * multiplier_ + constant_;
  // setFrame raises frameDidChange, which can schedule layout in other holders that depend on this
  // view.
  view->setFrame(withValue(view->frame(), attribute_, value));
}

}  // namespace ui
