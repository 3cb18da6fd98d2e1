#pragma once
// Turns finger positions on the screen into touches: finds the window and view under a new finger, gives
// the touch to the gesture recognizers of that view and its superviews, then to the view itself (unless a
// recognizer has taken it). Both the window front end and the test driver feed it.

#include <memory>

#include "platform/ui/geometry/Geometry.h"

namespace ui {

class GestureRecognizer;
class View;
class Window;

// What a finger put down at a point on the screen touches, and the point in that view's window (on the
// screen for the status bar, which is in none).
struct TouchTarget {
  std::shared_ptr<Window> window;
  std::shared_ptr<View> view;
  Point inWindow;
};

class TouchDelivery {
 public:
  // Points in screen coordinates; `finger` tells simultaneous touches apart.
  static void began(Point location, int finger = 0);
  static void moved(Point location, int finger = 0);
  static void ended(Point location, int finger = 0);
  static void cancelled(int finger = 0);

  // The view a new finger at the screen point touches: from the frontmost window down, the view there in
  // the first window that has one, with the status bar between the windows above its level and the others.
  static TouchTarget targetAt(Point location);

  // A recognizer recognized: its touches leave the views (when it cancels them) and the others fail.
  static void recognizerDidRecognize(GestureRecognizer& recognizer);
};

}  // namespace ui
