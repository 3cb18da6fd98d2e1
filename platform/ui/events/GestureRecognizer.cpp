#include "platform/ui/events/GestureRecognizer.h"

#include <cmath>

#include "platform/foundation/RunLoop.h"
#include "platform/ui/events/TouchDelivery.h"
#include "platform/ui/views/View.h"

namespace ui {
namespace {

constexpr double kAllowableMovement = 10;
constexpr double kSwipeDistance = 50;

double distance(Point a, Point b) {
  return std::hypot(a.x - b.x, a.y - b.y);
}

}  // namespace

GestureRecognizer::GestureRecognizer(Action action) {
  if (action) actions_.push_back(std::move(action));
}

void GestureRecognizer::addAction(Action action) {
  actions_.push_back(std::move(action));
}

Point GestureRecognizer::locationInView(const View* view) const {
  return view ? view->convertPointFrom(location_, nullptr) : location_;
}

void GestureRecognizer::setEnabled(bool enabled) {
  enabled_ = enabled;
  if (!enabled && (state_ == State::Began || state_ == State::Changed)) setState(State::Cancelled);
}

void GestureRecognizer::touchesBegan(const Touches& touches) {
  start_ = location_ = touches.front()->locationInWindow();
}

void GestureRecognizer::touchesMoved(const Touches& touches) {
  location_ = touches.front()->locationInWindow();
}

void GestureRecognizer::touchesEnded(const Touches& touches) {
  location_ = touches.front()->locationInWindow();
}

void GestureRecognizer::touchesCancelled(const Touches&) {
  if (state_ == State::Began || state_ == State::Changed) {
    setState(State::Cancelled);
  } else if (state_ == State::Possible) {
    state_ = State::Failed;
  }
}

void GestureRecognizer::reset() {
  state_ = State::Possible;
}

void GestureRecognizer::fail() {
  if (state_ == State::Possible) state_ = State::Failed;
}

void GestureRecognizer::setState(State state) {
  auto keepAlive = strongAs<GestureRecognizer>();
  state_ = state;
  if (state == State::Began || state == State::Ended) TouchDelivery::recognizerDidRecognize(*this);
  if (state == State::Began || state == State::Changed || state == State::Ended ||
      state == State::Cancelled) {
    auto actions = actions_;
    for (auto& action : actions) action(*this);
  }
}

void TapGestureRecognizer::touchesMoved(const Touches& touches) {
  GestureRecognizer::touchesMoved(touches);
  if (state() == State::Possible && distance(currentLocation(), startLocation()) > kAllowableMovement) fail();
}

void TapGestureRecognizer::touchesEnded(const Touches& touches) {
  GestureRecognizer::touchesEnded(touches);
  if (state() != State::Possible) return;
  if (distance(currentLocation(), startLocation()) > kAllowableMovement) return fail();
  if (touches.front()->tapCount() >= tapsRequired_) setState(State::Ended);
}

void LongPressGestureRecognizer::touchesBegan(const Touches& touches) {
  GestureRecognizer::touchesBegan(touches);
  std::uint64_t press = ++pressId_;
  std::weak_ptr<Object> self = weak_from_this();
  platform::RunLoop::main().scheduleTimer(
      minimumDuration_, false,
      [this, press](platform::Timer&) {
        if (press == pressId_ && state() == State::Possible) setState(State::Began);
      },
      self);
}

void LongPressGestureRecognizer::touchesMoved(const Touches& touches) {
  GestureRecognizer::touchesMoved(touches);
  if (state() == State::Possible && distance(currentLocation(), startLocation()) > kAllowableMovement) {
    ++pressId_;
    fail();
  } else if (state() == State::Began || state() == State::Changed) {
    setState(State::Changed);
  }
}

void LongPressGestureRecognizer::touchesEnded(const Touches& touches) {
  GestureRecognizer::touchesEnded(touches);
  ++pressId_;
  if (state() == State::Began || state() == State::Changed) {
    setState(State::Ended);
  } else {
    fail();
  }
}

void LongPressGestureRecognizer::touchesCancelled(const Touches& touches) {
  ++pressId_;
  GestureRecognizer::touchesCancelled(touches);
}

void LongPressGestureRecognizer::reset() {
  ++pressId_;
  GestureRecognizer::reset();
}

void SwipeGestureRecognizer::touchesMoved(const Touches& touches) {
  GestureRecognizer::touchesMoved(touches);
  evaluate(false);
}

void SwipeGestureRecognizer::touchesEnded(const Touches& touches) {
  GestureRecognizer::touchesEnded(touches);
  evaluate(true);
}

void SwipeGestureRecognizer::evaluate(bool final) {
  if (state() != State::Possible) return;
  double dx = currentLocation().x - startLocation().x, dy = currentLocation().y - startLocation().y;
  bool horizontal = std::abs(dx) >= std::abs(dy) * 2, vertical = std::abs(dy) >= std::abs(dx) * 2;
  SwipeDirection travelled = horizontal ? (dx > 0 ? SwipeDirection::Right : SwipeDirection::Left)
                                        : (dy > 0 ? SwipeDirection::Down : SwipeDirection::Up);
  double length = horizontal ? std::abs(dx) : std::abs(dy);
  if ((horizontal || vertical) && length >= kSwipeDistance) {
    if (any(direction_, travelled)) return setState(State::Ended);
    return fail();
  }
  if (final) fail();
}

}  // namespace ui
