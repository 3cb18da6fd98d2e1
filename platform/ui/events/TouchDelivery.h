#pragma once
// Turns finger positions on the screen into touches: finds the window and view under a new finger, gives
// the touch to the gesture recognizers of that view and its superviews, then to the view itself (unless a
// recognizer has taken it). Both the window front end and the test driver feed it.

#include "platform/ui/geometry/Geometry.h"

namespace ui {

class GestureRecognizer;

class TouchDelivery {
 public:
  // Points in screen coordinates; `finger` tells simultaneous touches apart.
  static void began(Point location, int finger = 0);
  static void moved(Point location, int finger = 0);
  static void ended(Point location, int finger = 0);
  static void cancelled(int finger = 0);

  // A recognizer recognized: its touches leave the views (when it cancels them) and the others fail.
  static void recognizerDidRecognize(GestureRecognizer& recognizer);
};

}  // namespace ui
