/*
 * Runs animation blocks and later completes them. Each `run` makes an AnimationGroup and holds it
 * on a recording stack only while its changes run, so `recordingGroup` names the innermost block
 * being recorded. The group is then kept in the running list until a timer, or a post for zero
 * time, removes it and completes it as finished. `cancel` posts an unfinished completion instead,
 * and because `complete` acts once, whichever comes first decides the flag. Separately, views with
 * keyed layer animations are tracked weakly to report ongoing animation.
 */
#include "platform/ui/animation/Animator.h"

#include <algorithm>

#include "platform/foundation/ProcessReset.h"
#include "platform/foundation/RunLoop.h"
#include "platform/ui/core/Display.h"
#include "platform/ui/views/View.h"

namespace ui {

void AnimationGroup::complete(bool finished) {
  if (completed_) return;
  // The flag is set before the completion runs, so a re-entrant `complete` from inside it does
  // nothing.
  completed_ = true;
  Display::setNeedsDisplay();
  // Moving the completion out drops it and everything it captures once it returns.
  if (auto completion = std::move(completion_)) completion(finished);
}

Animator& Animator::shared() {
  static Animator animator;
  return animator;
}

Animator::Animator() {
  // The singleton lives for the whole program, so capturing `this` here stays valid for each
  // reset.
  platform::registerProcessReset([this] { reset(); });
}

void Animator::reset() {
  instant_ = false;
  recording_.clear();
  running_.clear();
  layerAnimated_.clear();
}

bool Animator::hasRunningAnimations() const {
  if (!running_.empty()) return true;
  double now = platform::RunLoop::main().now();
  // This prunes views that are gone or whose layers have stopped animating, which is why the list
  // is mutable. A view noted several times appears several times and is pruned in one pass.
  std::erase_if(layerAnimated_, [&](const std::weak_ptr<View>& weak) {
    auto view = weak.lock();
    return !view || !view->layer().hasRunningAnimations(now);
  });
  return !layerAnimated_.empty();
}

bool Animator::hasEndingAnimations() const {
  if (!running_.empty()) return true;
  double now = platform::RunLoop::main().now();
  for (const auto& weak : layerAnimated_) {
    auto view = weak.lock();
    if (view && view->layer().hasEndingAnimations(now)) return true;
  }
  return false;
}

void Animator::run(double duration, double delay, AnimationCurve curve, const std::function<void()>& changes,
                   std::function<void(bool)> completion) {
  if (instant_) duration = delay = 0;
  auto group = std::make_shared<AnimationGroup>(duration, delay, curve, std::move(completion));
  // Pushing and popping around the changes lets a nested `run` record into its own group and then
  // hand back to the outer one.
  recording_.push_back(group);
  if (changes) changes();
  recording_.pop_back();
  Display::setNeedsDisplay();

  running_.push_back(group);
  auto finish = [this, group] {
    std::erase(running_, group);
    group->complete(true);
  };
  // A zero-length block still completes at the next turn of the run loop, never within `run`.
  if (duration + delay <= 0) {
    platform::RunLoop::main().post(finish);
  } else {
    platform::RunLoop::main().scheduleTimer(duration + delay, false,
                                            [finish](platform::Timer&) { finish(); });
  }
}

void Animator::withoutAnimation(const std::function<void()>& changes) {
  std::vector<std::shared_ptr<AnimationGroup>> saved;
  // While the changes run the stack is empty, so `recordingGroup` gives nullptr and nothing is
  // recorded. The outer stack is restored afterwards.
  saved.swap(recording_);
  changes();
  recording_.swap(saved);
}

std::shared_ptr<AnimationGroup> Animator::recordingGroup() const {
  return recording_.empty() ? nullptr : recording_.back();
}

void Animator::noteLayerAnimating(const std::shared_ptr<View>& view) {
  layerAnimated_.push_back(view);
  Display::setNeedsDisplay();
}

void Animator::cancel(const std::shared_ptr<AnimationGroup>& group) {
  if (!group || group->isCompleted()) return;
  // The timer or post already scheduled by `run` still fires later and finds the group completed.
  platform::RunLoop::main().post([this, group] {
    std::erase(running_, group);
    group->complete(false);
  });
}

}  // namespace ui
