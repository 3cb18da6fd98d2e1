/*
 * Computes a basic layer animation's value at a given time after its start.
 */
#include "platform/ui/animation/LayerAnimation.h"

#include <cmath>

namespace ui {

double BasicAnimation::totalDuration() const {
  return duration * repeatCount * (autoreverses ? 2 : 1);
}

double BasicAnimation::valueAfter(double elapsed) const {
  if (duration <= 0) return toValue;
  double pass = duration * (autoreverses ? 2 : 1);
  if (elapsed >= totalDuration()) return autoreverses ? fromValue : toValue;
  double within = std::fmod(std::max(0.0, elapsed), pass);
  // A reversing pass mirrors the second half: with a duration of 1, 1.5 seconds in gives a
  // fraction of 0.5.
  double fraction = within <= duration ? within / duration : 2 - within / duration;
  return fromValue + (toValue - fromValue) * curveValue(curve, fraction);
}

}  // namespace ui
