#include "platform/ui/events/PanGestureRecognizer.h"

#include <cmath>

#include "platform/ui/views/View.h"

namespace ui {
namespace {

constexpr double kStartDistance = 10;
constexpr double kVelocityWindow = 0.1;

}  // namespace

Point PanGestureRecognizer::translation() const {
  return currentLocation() - startLocation();
}

Point PanGestureRecognizer::startLocationInView(const View* view) const {
  return view ? view->convertPointFrom(startLocation(), nullptr) : startLocation();
}

Point PanGestureRecognizer::velocity() const {
  if (samples_.size() < 2) return {};
  const Sample& first = samples_.front();
  const Sample& last = samples_.back();
  double elapsed = last.time - first.time;
  if (elapsed <= 0) return {};
  return {(last.location.x - first.location.x) / elapsed, (last.location.y - first.location.y) / elapsed};
}

void PanGestureRecognizer::record(const Touch& touch) {
  samples_.push_back({touch.timestamp(), touch.locationInWindow()});
  while (samples_.size() > 2 && samples_.back().time - samples_[1].time >= kVelocityWindow)
    samples_.pop_front();
}

void PanGestureRecognizer::touchesBegan(const Touches& touches) {
  GestureRecognizer::touchesBegan(touches);
  samples_.clear();
  record(*touches.front());
  if (auto handler = touchDown_) handler();
}

void PanGestureRecognizer::touchesMoved(const Touches& touches) {
  GestureRecognizer::touchesMoved(touches);
  record(*touches.front());
  if (state() == State::Possible) {
    Point moved = translation();
    if (std::hypot(moved.x, moved.y) < kStartDistance) return;
    if (shouldBegin_ && !shouldBegin_(moved)) return fail();
    setState(State::Began);
  } else if (state() == State::Began || state() == State::Changed) {
    setState(State::Changed);
  }
}

void PanGestureRecognizer::touchesEnded(const Touches& touches) {
  GestureRecognizer::touchesEnded(touches);
  record(*touches.front());
  if (state() == State::Began || state() == State::Changed) {
    setState(State::Ended);
  } else {
    fail();
  }
}

void PanGestureRecognizer::reset() {
  GestureRecognizer::reset();
  samples_.clear();
}

}  // namespace ui
