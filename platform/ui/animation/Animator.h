#pragma once
// Runs the animation blocks of View::animate: records which properties the block changes, keeps their
// animations on the views, and calls each block's completion on the main run loop when its time is up.
// Tests may switch animations to instant: every animation then ends at once and its completion runs at the
// next turn of the run loop.

#include <functional>
#include <memory>
#include <vector>

#include "platform/ui/animation/AnimationTypes.h"

namespace ui {

class View;

class AnimationGroup {
 public:
  AnimationGroup(double duration, double delay, AnimationCurve curve, std::function<void(bool)> completion)
      : duration(duration), delay(delay), curve(curve), completion_(std::move(completion)) {}

  const double duration;
  const double delay;
  const AnimationCurve curve;

  bool isCompleted() const { return completed_; }
  // Runs the completion once; later calls do nothing.
  void complete(bool finished);

 private:
  std::function<void(bool)> completion_;
  bool completed_ = false;
};

class Animator {
 public:
  static Animator& shared();

  void setInstant(bool instant) { instant_ = instant; }
  bool isInstant() const { return instant_; }

  // True while a block's animations or a layer's keyed animations are under way.
  bool hasRunningAnimations() const;
  // The same, leaving out layer animations that repeat for ever (spinners): what tests wait for.
  bool hasEndingAnimations() const;

  void run(double duration, double delay, AnimationCurve curve, const std::function<void()>& changes,
           std::function<void(bool)> completion);
  void withoutAnimation(const std::function<void()>& changes);
  // The block whose changes are being recorded now, if any.
  std::shared_ptr<AnimationGroup> recordingGroup() const;
  // Layers with keyed animations report here so that drawing knows to keep going.
  void noteLayerAnimating(const std::shared_ptr<View>& view);
  // Completes a removed animation's block as unfinished, at the next turn of the run loop.
  void cancel(const std::shared_ptr<AnimationGroup>& group);

  void reset();

 private:
  Animator();
  bool instant_ = false;
  std::vector<std::shared_ptr<AnimationGroup>> recording_;
  std::vector<std::shared_ptr<AnimationGroup>> running_;
  mutable std::vector<std::weak_ptr<View>> layerAnimated_;
};

}  // namespace ui
