/*
 * Reads the current device facts on every call to give the screen's bounds at the origin, its
 * scale and the 480-point check.
 */
#include "platform/ui/geometry/Screen.h"

#include "platform/foundation/DeviceFacts.h"

namespace ui {

Rect Screen::bounds() {
  platform::DeviceFacts facts = platform::DeviceFacts::current();
  return {0, 0, facts.screenWidth, facts.screenHeight};
}

double Screen::scale() {
  return platform::DeviceFacts::current().screenScale;
}

bool Screen::isShortPhone() {
  return bounds().height() == 480;
}

}  // namespace ui
