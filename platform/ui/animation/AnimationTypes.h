#pragma once
// The vocabulary of view animations: timing curves, the animatable properties and their values.

#include <memory>
#include <optional>
#include <variant>

#include "platform/ui/geometry/AffineTransform.h"
#include "platform/ui/graphics/Color.h"

namespace ui {

enum class AnimationCurve { EaseInOut, EaseIn, EaseOut, Linear };

// How far along a curve is at `progress` (0..1).
double curveValue(AnimationCurve curve, double progress);

enum class AnimatedProperty { Center, Bounds, Transform, Alpha, BackgroundColor };

using AnimatedValue = std::variant<Point, Rect, AffineTransform, double, Color>;

AnimatedValue interpolate(const AnimatedValue& from, const AnimatedValue& to, double fraction);

class AnimationGroup;

// One property of one view moving from a value to the model value, from `start` (after the delay) for
// `duration` seconds of the run-loop clock.
struct RunningAnimation {
  AnimatedProperty property;
  AnimatedValue from;
  AnimatedValue to;
  double start = 0;
  double duration = 0;
  AnimationCurve curve = AnimationCurve::EaseInOut;
  // Weak: the block's completion often holds this very view, and the run loop's timer owns the block until
  // it completes. A strong hold would keep both alive for ever once that timer is gone unfired.
  std::weak_ptr<AnimationGroup> group;

  bool isOver(double now) const { return now >= start + duration; }
  AnimatedValue valueAt(double now) const {
    if (now <= start || duration <= 0) return now <= start ? from : to;
    return interpolate(from, to, curveValue(curve, (now - start) / duration));
  }
};

}  // namespace ui
