/*
 * Answers whether a non-iPad device's main screen is exactly the given number of points high.
 */
#include "app/me/PhoneScreen.h"

#include "platform/foundation/DeviceFacts.h"
#include "platform/ui/geometry/Screen.h"

bool isPhoneScreenHigh(double points) {
  const bool tablet = platform::DeviceFacts::current().model.starts_with("iPad");
  return !tablet && ui::Screen::bounds().height() == points;
}
