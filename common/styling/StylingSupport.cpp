/*
 * Implements the shared styling helpers. The system version and the screen width are read fresh on
 * every call, and connectAction wraps the action so that the button never keeps its controller
 * alive.
 */
#include "common/styling/StylingSupport.h"

#include "platform/foundation/DeviceFacts.h"
#include "platform/ui/geometry/Screen.h"

namespace styling {

bool isBeforeSystem7() {
  return platform::DeviceFacts::current().systemVersionNumber() < 7.0;
}

double screenWidth() {
  return ui::Screen::bounds().width();
}

void connectAction(ui::Button& button, const std::shared_ptr<ui::Object>& controller,
                   std::function<void()> action) {
  if (!action) return;
  std::weak_ptr<ui::Object> target = controller;
  // targeted tells a null controller, whose action always runs, apart from a controller that has
  // since been destroyed, whose action is then skipped.
  bool targeted = controller != nullptr;
  button.addAction(ui::ControlEvent::TouchUpInside,
                   [target, targeted, action = std::move(action)](ui::Control&) {
                     if (targeted && target.expired()) return;
                     action();
                   });
}

}  // namespace styling
