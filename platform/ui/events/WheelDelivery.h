#pragma once
// A mouse wheel turned over a point of the screen: it scrolls the scroll view under the point (the innermost
// one that can still move that way) or turns the picker wheel under it a row a notch. Both the window front
// end and the test driver feed it.

#include "platform/ui/geometry/Geometry.h"

namespace ui {

class WheelDelivery {
 public:
  // A notch of the wheel moves scrolled content by this many points.
  static constexpr double kNotch = 40;

  // `delta` moves the content by that much (positive y shows what lies further down); false when nothing
  // under the point could move. The point is in screen coordinates.
  static bool scrolled(Point location, Point delta);
};

}  // namespace ui
