#pragma once
// Keeps the entry being edited in sight while the keyboard area is up, so that no screen has to: the nearest
// scroll view around the entry scrolls it between the navigation bar above it and the keyboard (the scroll
// view's bottom inset grows by the part the keyboard covers, so a finger reaches the end of the content
// too); an entry in no scroll view lifts its screen's content just enough to show above the keyboard. Only
// what is still hidden after the screen's own moves moves. When the keyboard goes, the inset and the lift
// go with it. Entries of alerts are left to the alert, which sits above the keyboard itself.

#include <memory>

#include "platform/ui/geometry/Geometry.h"

namespace ui {

class ScrollView;
class View;

class KeyboardAvoidance {
 public:
  // The keyboard area rests at `keyboard` (screen coordinates) for `entry`.
  void keepInSight(View& entry, const Rect& keyboard);
  // The keyboard went: the scroll view gets its inset back, the lifted screen comes down.
  void release();

 private:
  void releaseScrollView();
  void releaseLift();

  std::weak_ptr<ScrollView> scrolled_;
  double addedInset_ = 0;
  std::weak_ptr<View> lifted_;
  double liftedFrom_ = 0;
};

}  // namespace ui
