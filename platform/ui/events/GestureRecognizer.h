#pragma once
// Recognizes a gesture in the touches on its view (and the view's subviews) and calls its actions. A
// recognizer that recognizes cancels the touches it saw in the views (unless told to let them through),
// and makes the other recognizers of those touches fail. Tap recognizers of a superview yield to enabled
// controls, so a button inside a tappable panel still works.

#include <functional>
#include <memory>
#include <vector>

#include "platform/ui/core/Bitmask.h"
#include "platform/ui/core/Object.h"
#include "platform/ui/events/Touch.h"

namespace ui {

class GestureRecognizer : public Object {
 public:
  enum class State { Possible, Began, Changed, Ended, Cancelled, Failed };
  using Action = std::function<void(GestureRecognizer& recognizer)>;

  explicit GestureRecognizer(Action action = {});

  void addAction(Action action);
  State state() const { return state_; }
  std::shared_ptr<View> view() const { return view_.lock(); }
  // Where the gesture's touch is (or was last), in the view's bounds coordinates; null means the window.
  Point locationInView(const View* view) const;

  bool isEnabled() const { return enabled_; }
  void setEnabled(bool enabled);
  bool cancelsTouchesInView() const { return cancelsTouches_; }
  void setCancelsTouchesInView(bool cancels) { cancelsTouches_ = cancels; }
  // A say over each touch before the recognizer sees it.
  void setShouldReceiveTouch(std::function<bool(const Touch&)> filter) { shouldReceive_ = std::move(filter); }
  bool shouldReceive(const Touch& touch) const { return !shouldReceive_ || shouldReceive_(touch); }
  virtual bool yieldsToControls() const { return false; }

  // Called by the view and the touch delivery.
  void attachTo(const std::shared_ptr<View>& view) { view_ = view; }
  virtual void touchesBegan(const Touches& touches);
  virtual void touchesMoved(const Touches& touches);
  virtual void touchesEnded(const Touches& touches);
  virtual void touchesCancelled(const Touches& touches);
  // Back to Possible once the touches are over.
  virtual void reset();
  // Another recognizer won.
  void fail();

 protected:
  // Began, Changed and Ended call the actions; Began and Ended also tell the touch delivery.
  void setState(State state);
  Point startLocation() const { return start_; }
  Point currentLocation() const { return location_; }

 private:
  std::vector<Action> actions_;
  std::weak_ptr<View> view_;
  State state_ = State::Possible;
  bool enabled_ = true;
  bool cancelsTouches_ = true;
  std::function<bool(const Touch&)> shouldReceive_;
  Point start_;
  Point location_;
};

// Recognized when a touch ends within 10 points of where it began, after the required number of taps.
class TapGestureRecognizer : public GestureRecognizer {
 public:
  using GestureRecognizer::GestureRecognizer;
  int numberOfTapsRequired() const { return tapsRequired_; }
  void setNumberOfTapsRequired(int taps) { tapsRequired_ = taps; }
  bool yieldsToControls() const override { return true; }
  void touchesMoved(const Touches& touches) override;
  void touchesEnded(const Touches& touches) override;

 private:
  int tapsRequired_ = 1;
};

// Begins once a touch has stayed within 10 points for the minimum duration (0.5 s), then reports changes
// and the end of the touch.
class LongPressGestureRecognizer : public GestureRecognizer {
 public:
  using GestureRecognizer::GestureRecognizer;
  double minimumPressDuration() const { return minimumDuration_; }
  void setMinimumPressDuration(double seconds) { minimumDuration_ = seconds; }
  void touchesBegan(const Touches& touches) override;
  void touchesMoved(const Touches& touches) override;
  void touchesEnded(const Touches& touches) override;
  void touchesCancelled(const Touches& touches) override;
  void reset() override;

 private:
  double minimumDuration_ = 0.5;
  std::uint64_t pressId_ = 0;
};

enum class SwipeDirection : unsigned { Right = 1, Left = 2, Up = 4, Down = 8 };
template <>
struct IsBitmask<SwipeDirection> : std::true_type {};

// Recognized when a touch travels 50 points in one of the permitted directions, mostly straight.
class SwipeGestureRecognizer : public GestureRecognizer {
 public:
  using GestureRecognizer::GestureRecognizer;
  SwipeDirection direction() const { return direction_; }
  void setDirection(SwipeDirection direction) { direction_ = direction; }
  void touchesMoved(const Touches& touches) override;
  void touchesEnded(const Touches& touches) override;

 private:
  void evaluate(bool final);
  SwipeDirection direction_ = SwipeDirection::Right;
};

}  // namespace ui
