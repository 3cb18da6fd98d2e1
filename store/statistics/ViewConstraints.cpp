// The controller's layout helper: one attribute of a view tied to the same attribute of another.

#include "platform/ui/views/View.h"
#include "store/NXCommDataController.h"

std::shared_ptr<ui::LayoutConstraint> NXCommDataController::addConstraintWithView(
    const std::shared_ptr<ui::View>& view, ui::LayoutAttribute attribute, double constant,
    const std::shared_ptr<ui::View>& item) {
  constexpr double kSameScale = 1.0;
  auto constraint =
      std::make_shared<ui::LayoutConstraint>(view, attribute, item, attribute, kSameScale, constant);
  if (auto superview = view ? view->superview() : nullptr) superview->addConstraint(constraint);
  return constraint;
}
