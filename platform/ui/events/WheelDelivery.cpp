#include "platform/ui/events/WheelDelivery.h"

#include "platform/ui/core/Display.h"
#include "platform/ui/events/TouchDelivery.h"
#include "platform/ui/pickers/PickerView.h"
#include "platform/ui/scroll/ScrollView.h"

namespace ui {

bool WheelDelivery::scrolled(Point location, Point delta) {
  Display::layoutNow();
  TouchTarget target = TouchDelivery::targetAt(location);
  for (auto view = target.view; view; view = view->superview()) {
    if (auto picker = std::dynamic_pointer_cast<PickerView>(view)) {
      auto component = picker->componentAtPoint(picker->convertPointFrom(target.inWindow, nullptr));
      if (!component || delta.y == 0) continue;
      picker->turnComponentByRows(*component, delta.y > 0 ? 1 : -1);
      return true;
    }
    if (auto scroll = std::dynamic_pointer_cast<ScrollView>(view); scroll && scroll->scrollBy(delta))
      return true;
  }
  return false;
}

}  // namespace ui
