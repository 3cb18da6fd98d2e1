#pragma once
// Follows a dragging finger: it begins once the touch has moved 10 points (and its view agrees to the
// direction), then reports every move and the lift. It tells how far the finger went since the start and
// how fast it went over the last tenth of a second, so a finger that rests before lifting has no speed.

#include <deque>
#include <functional>

#include "platform/ui/events/GestureRecognizer.h"

namespace ui {

class PanGestureRecognizer : public GestureRecognizer {
 public:
  using GestureRecognizer::GestureRecognizer;

  // Since the touch began, in window points.
  Point translation() const;
  // Where the touch began, in the view's bounds coordinates (null: the window's).
  Point startLocationInView(const View* view) const;
  // Points per second.
  Point velocity() const;
  // Asked with the movement so far before the pan begins; a "no" lets the touch go to others.
  void setShouldBegin(std::function<bool(Point translation)> shouldBegin) {
    shouldBegin_ = std::move(shouldBegin);
  }
  // Told when a finger lands, before anything is recognized (a gliding scroll view stops there).
  void setTouchDownHandler(std::function<void()> handler) { touchDown_ = std::move(handler); }

  void touchesBegan(const Touches& touches) override;
  void touchesMoved(const Touches& touches) override;
  void touchesEnded(const Touches& touches) override;
  void reset() override;

 private:
  struct Sample {
    double time;
    Point location;
  };
  void record(const Touch& touch);
  std::deque<Sample> samples_;
  std::function<bool(Point)> shouldBegin_;
  std::function<void()> touchDown_;
};

}  // namespace ui
