/*
 * Animates a value frame by frame. `start` registers a linear animator block of the same duration
 * whose completion calls `finish`, and, for a positive duration, a repeating 1/60-second timer
 * that calls `tick`. Both hold the animation weakly, so dropping the returned pointer stops the
 * steps, and the destructor invalidates the ticker.
 */
#include "platform/ui/animation/FrameAnimation.h"

#include <algorithm>

#include "platform/ui/animation/Animator.h"

namespace ui {
namespace {

constexpr double kFrameInterval = 1.0 / 60;

}  // namespace

std::shared_ptr<FrameAnimation> FrameAnimation::start(double duration, AnimationCurve curve, Step step,
                                                      std::function<void()> completion,
                                                      platform::Liveness owner) {
  std::shared_ptr<FrameAnimation> animation(new FrameAnimation());
  if (Animator::shared().isInstant()) duration = 0;
  animation->start_ = platform::RunLoop::main().now();
  animation->duration_ = duration;
  animation->curve_ = curve;
  animation->step_ = std::move(step);
  animation->completion_ = std::move(completion);
  animation->owner_ = std::move(owner);
  std::weak_ptr<FrameAnimation> weak = animation;
  // This block keeps the animator busy for the duration. In instant mode the duration is zero, so
  // only the block's posted completion runs, which steps straight to 1.
  Animator::shared().run(duration, 0, AnimationCurve::Linear, {}, [weak](bool) {
    if (auto alive = weak.lock()) alive->finish();
  });
  if (duration > 0) {
    animation->ticker_ =
        platform::RunLoop::main().scheduleTimer(kFrameInterval, true, [weak](platform::Timer&) {
          if (auto alive = weak.lock()) alive->tick();
        });
  }
  return animation;
}

FrameAnimation::~FrameAnimation() {
  if (ticker_) ticker_->invalidate();
}

void FrameAnimation::cancel() {
  running_ = false;
  if (ticker_) ticker_->invalidate();
}

void FrameAnimation::tick() {
  if (!running_ || owner_.expired()) return cancel();
  // Example: 0.15 seconds into 0.3 gives a progress of 0.5. Ticks never step at 1; the final step
  // of exactly 1 comes once, from `finish`.
  double progress = std::min(1.0, (platform::RunLoop::main().now() - start_) / duration_);
  if (progress < 1 && step_) step_(curveValue(curve_, progress));
}

void FrameAnimation::finish() {
  // A cancelled animation, or one whose owner is gone, gets neither a last step nor its
  // completion.
  if (!running_ || owner_.expired()) return;
  cancel();
  if (step_) step_(1);
  if (auto completion = std::move(completion_)) completion();
}

}  // namespace ui
