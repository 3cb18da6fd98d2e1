#pragma once
// A value that a view moves itself, frame by frame (60 a second) on the run loop's clock: scroll views
// gliding, picker wheels turning. Each frame gets the eased progress; the completion runs once at the end
// (not when cancelled). The animator's clock runs alongside, so tests that settle wait for the end, and
// instant animations end at the next turn of the run loop.

#include <cstdint>
#include <functional>
#include <memory>

#include "platform/foundation/RunLoop.h"
#include "platform/ui/animation/AnimationTypes.h"

namespace ui {

class FrameAnimation {
 public:
  using Step = std::function<void(double progress)>;

  // Steps stop, and the completion is dropped, once `owner` is gone.
  static std::shared_ptr<FrameAnimation> start(double duration, AnimationCurve curve, Step step,
                                               std::function<void()> completion, platform::Liveness owner);
  ~FrameAnimation();

  void cancel();
  bool isRunning() const { return running_; }

 private:
  FrameAnimation() = default;
  void tick();
  void finish();

  double start_ = 0;
  double duration_ = 0;
  AnimationCurve curve_ = AnimationCurve::Linear;
  Step step_;
  std::function<void()> completion_;
  platform::Liveness owner_;
  platform::TimerRef ticker_;
  bool running_ = true;
};

}  // namespace ui
