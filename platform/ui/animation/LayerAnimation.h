#pragma once
// Animations added to a layer under a key: a basic animation of one key path between two numbers, or a
// transition that fades the layer's previous picture into its new content.

#include <functional>
#include <limits>
#include <string>

#include "platform/ui/animation/AnimationTypes.h"
#include "platform/ui/graphics/Image.h"

namespace ui {

struct BasicAnimation {
  // "opacity", "transform.scale", "transform.scale.x", "transform.scale.y", "transform.rotation.z",
  // "transform.translation.x" or "transform.translation.y".
  std::string keyPath;
  double fromValue = 0;
  double toValue = 0;
  double duration = 0.25;
  // Passes to run; infinity repeats until removed.
  double repeatCount = 1;
  bool autoreverses = false;
  AnimationCurve curve = AnimationCurve::Linear;
  // When false (with `fillsForwards`), the end value stays shown after the last pass.
  bool removedOnCompletion = true;
  bool fillsForwards = false;
  std::function<void(bool finished)> onStop;

  static constexpr double kForever = std::numeric_limits<double>::infinity();
  // The animated value at `elapsed` seconds after the start.
  double valueAfter(double elapsed) const;
  double totalDuration() const;
};

enum class TransitionType { Fade };

struct Transition {
  TransitionType type = TransitionType::Fade;
  double duration = 0.25;
  AnimationCurve curve = AnimationCurve::EaseInOut;
};

}  // namespace ui
