#pragma once
// One finger on the screen, from touch-down to lift. The window finds the touch's view by hit-testing at
// touch-down and keeps it for the touch's life.

#include <memory>
#include <vector>

#include "platform/ui/geometry/Geometry.h"

namespace ui {

class View;
class Window;
class GestureRecognizer;
class Touch;

using Touches = std::vector<std::shared_ptr<Touch>>;

enum class TouchPhase { Began, Moved, Ended, Cancelled };

class Touch {
 public:
  Touch(std::shared_ptr<Window> window, std::shared_ptr<View> view, Point location, double timestamp,
        int tapCount);

  TouchPhase phase() const { return phase_; }
  double timestamp() const { return timestamp_; }
  int tapCount() const { return tapCount_; }
  std::shared_ptr<View> view() const { return view_.lock(); }
  std::shared_ptr<Window> window() const { return window_.lock(); }

  Point locationInWindow() const { return location_; }
  Point previousLocationInWindow() const { return previous_; }
  // In the view's bounds coordinates; nullptr gives the window's coordinates.
  Point locationInView(const View* view) const;
  Point previousLocationInView(const View* view) const;

 private:
  friend class TouchDelivery;
  std::weak_ptr<Window> window_;
  std::weak_ptr<View> view_;
  Point location_;
  Point previous_;
  double timestamp_;
  int tapCount_;
  TouchPhase phase_ = TouchPhase::Began;
  std::vector<std::weak_ptr<GestureRecognizer>> recognizers_;
  bool viewCancelled_ = false;
};

}  // namespace ui
