/*
 * Keeps a view's extra drawing state and its keyed animations. The layer holds a reference to its
 * view. The stored setters save the value and request a redraw of the view. Position, opacity,
 * transform and masking are read from and written to the view itself. Basic animations and
 * transitions are kept in separate maps keyed by string, each stamped with a start time from the
 * main run loop. Adding either one replaces whatever holds that key, schedules a one-shot timer to
 * finish it, and tells the Animator the view is animating. Drawing then asks by time which
 * animations are still running.
 */
#include "platform/ui/views/Layer.h"

#include <cmath>

#include "platform/foundation/RunLoop.h"
#include "platform/ui/animation/Animator.h"
#include "platform/ui/render/Renderer.h"
#include "platform/ui/views/View.h"

namespace ui {
namespace {

double now() {
  // Uses the main run loop clock, the same one View uses, so start times and query times compare.
  return platform::RunLoop::main().now();
}

}  // namespace

void Layer::changed() {
  // Only a redraw is requested. Layer properties never mark layout.
  view_.setNeedsDisplay();
}

void Layer::setCornerRadius(double radius) {
  cornerRadius_ = radius;
  changed();
}
void Layer::setBorderWidth(double width) {
  borderWidth_ = width;
  changed();
}
void Layer::setBorderColor(const Color& color) {
  borderColor_ = color;
  changed();
}
bool Layer::masksToBounds() const {
  return view_.clipsToBounds();
}
void Layer::setMasksToBounds(bool masks) {
  view_.setClipsToBounds(masks);
}
void Layer::setShadowColor(const Color& color) {
  shadowColor_ = color;
  changed();
}
void Layer::setShadowOpacity(double opacity) {
  shadowOpacity_ = opacity;
  changed();
}
void Layer::setShadowOffset(Size offset) {
  shadowOffset_ = offset;
  changed();
}
void Layer::setShadowRadius(double radius) {
  shadowRadius_ = radius;
  changed();
}

void Layer::setAnchorPoint(Point anchor) {
  anchorPoint_ = anchor;
  changed();
}
Point Layer::position() const {
  return view_.center();
}
void Layer::setPosition(Point position) {
  view_.setCenter(position);
}
double Layer::opacity() const {
  return view_.alpha();
}
void Layer::setOpacity(double opacity) {
  view_.setAlpha(opacity);
}
AffineTransform Layer::affineTransform() const {
  return view_.transform();
}
void Layer::setAffineTransform(const AffineTransform& transform) {
  view_.setTransform(transform);
}

void Layer::addAnimation(const std::string& key, BasicAnimation animation) {
  // Removing first means a replaced animation's onStop gets false.
  removeAnimation(key);
  double start = now();
  double total = animation.totalDuration();
  // The start time is the animation's identity. A timer left over from an earlier animation under
  // the same key finds a different start and does nothing.
  basics_[key] = RunningBasic{std::move(animation), start};
  // An animation with an infinite total, repeating for ever, gets no timer and runs until it is
  // removed.
  if (std::isfinite(total)) {
    std::weak_ptr<Object> owner = view_.weak_from_this();
    platform::RunLoop::main().scheduleTimer(
        std::max(total, 0.0), false, [this, key, start](platform::Timer&) { finishBasic(key, start); },
        owner);
  }
  // The Animator is told only when the view can be had as a shared pointer.
  if (auto view = view_.strongAs<View>()) Animator::shared().noteLayerAnimating(view);
}

void Layer::finishBasic(const std::string& key, double start) {
  auto found = basics_.find(key);
  // Stale timers stop here: the key is gone, or it has been reused with a new start.
  if (found == basics_.end() || found->second.start != start) return;
  // onStop is copied because erasing the entry would destroy it.
  auto onStop = found->second.animation.onStop;
  // The entry is kept past its end only when it fills forwards and is not removed on completion.
  if (found->second.animation.removedOnCompletion || !found->second.animation.fillsForwards)
    basics_.erase(found);
  changed();
  if (onStop) onStop(true);
}

void Layer::addTransition(const std::string& key, Transition transition) {
  removeAnimation(key);
  double start = now();
  // The before picture is taken now, ahead of any changes the caller makes next.
  transitions_[key] = RunningTransition{transition, start, snapshot(view_)};
  std::weak_ptr<Object> owner = view_.weak_from_this();
  platform::RunLoop::main().scheduleTimer(
      std::max(transition.duration, 0.0), false,
      [this, key, start](platform::Timer&) {
        // This applies the same start check as finishBasic, so a newer transition under the key
        // survives.
        if (auto found = transitions_.find(key);
            found != transitions_.end() && found->second.start == start) {
          transitions_.erase(found);
          changed();
        }
      },
      owner);
  if (auto view = view_.strongAs<View>()) Animator::shared().noteLayerAnimating(view);
}

void Layer::removeAnimation(const std::string& key) {
  if (auto found = basics_.find(key); found != basics_.end()) {
    // The entry is copied before erasing. false tells the callback the animation was stopped
    // early.
    auto onStop = found->second.animation.onStop;
    basics_.erase(found);
    if (onStop) onStop(false);
  }
  // A key may name a basic animation, a transition, or neither. Either way the view is redrawn.
  transitions_.erase(key);
  changed();
}

void Layer::removeAllAnimations() {
  // The keys are copied first because removeAnimation changes the maps.
  std::vector<std::string> keys = animationKeys();
  for (const std::string& key : keys) removeAnimation(key);
  view_.stopPropertyAnimations();
}

std::vector<std::string> Layer::animationKeys() const {
  std::vector<std::string> keys;
  for (const auto& [key, _] : basics_) keys.push_back(key);
  for (const auto& [key, _] : transitions_) keys.push_back(key);
  return keys;
}

const Layer::RunningTransition* Layer::runningTransition(double time) const {
  for (const auto& [key, running] : transitions_) {
    // Returns the first unfinished transition in key order. The pointer goes stale once
    // transitions_ changes.
    if (time < running.start + running.transition.duration) return &running;
  }
  return nullptr;
}

bool Layer::hasEndingAnimations(double time) const {
  for (const auto& [key, running] : basics_) {
    double total = running.animation.totalDuration();
    // Infinite totals are skipped here. hasRunningAnimations counts them, since any time is below
    // infinity.
    if (std::isfinite(total) && time < running.start + total) return true;
  }
  return runningTransition(time) != nullptr;
}

bool Layer::hasRunningAnimations(double time) const {
  for (const auto& [key, running] : basics_) {
    if (time < running.start + running.animation.totalDuration()) return true;
  }
  return runningTransition(time) != nullptr;
}

}  // namespace ui
