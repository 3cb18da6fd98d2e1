#pragma once
// The phone's main screen, from the device facts: 320 x 568 points at scale 2 unless a test sets others.

#include "platform/ui/geometry/Geometry.h"

namespace ui {

class Screen {
 public:
  static Rect bounds();
  static double scale();
  // The 3.5-inch phone, whose main screen is 480 points high; many screens choose other frames there.
  static bool isShortPhone();
};

}  // namespace ui
