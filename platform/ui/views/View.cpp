/*
 * Stores a view's geometry as bounds, centre and transform, and derives the frame from them
 * through the layer's anchor point. Setters compare with the current value, record an animation
 * when the Animator has a recording group with a positive duration, and request a redraw. Layout
 * is deferred. setNeedsLayout sets a flag and schedules a pass, and layoutTree then runs
 * layoutSubviews, this view's constraints (sizes first), and each subview in turn. Constraint
 * items keep weak links to the views that hold constraints on them, so that moving an item
 * relayouts those holders. Each in-flight property change sits in animations_, and the
 * presentation getters read its value at the current time.
 */
#include "platform/ui/views/View.h"

#include <algorithm>

#include "platform/foundation/RunLoop.h"
#include "platform/ui/animation/Animator.h"
#include "platform/ui/controllers/ViewController.h"
#include "platform/ui/core/Display.h"
#include "platform/ui/events/GestureRecognizer.h"
#include "platform/ui/views/LayoutConstraint.h"

namespace ui {
namespace {

double now() {
  return platform::RunLoop::main().now();
}

}  // namespace

View::View(const Rect& frame) {
  // The centre is the frame's midpoint, which matches the default anchor (0.5, 0.5).
  bounds_ = Rect({0, 0}, frame.size);
  center_ = {frame.midX(), frame.midY()};
}

View::~View() {
  // Clears each subview's link back so that none still points at this view.
  for (auto& subview : subviews_) subview->superview_.reset();
}

Rect View::frame() const {
  Point anchor = layer_.anchorPoint();
  // Places the bounds so the anchor sits at the origin, which makes the transform turn about the
  // anchor. 100x50 at (0.5, 0.5) gives (-50,-25,100,50), which is then moved by the centre.
  Rect local{-anchor.x * bounds_.width(), -anchor.y * bounds_.height(), bounds_.width(), bounds_.height()};
  Rect moved = transform_.isIdentity() ? local : transform_.apply(local);
  return moved.offsetBy(center_.x, center_.y);
}

void View::setFrame(const Rect& frame) {
  Point anchor = layer_.anchorPoint();
  Rect bounds = bounds_;
  // Only the size comes from the frame. The bounds origin is kept.
  bounds.size = frame.size;
  setBounds(bounds);
  setCenter({frame.minX() + anchor.x * frame.width(), frame.minY() + anchor.y * frame.height()});
}

void View::setBounds(const Rect& bounds) {
  if (bounds == bounds_) return;
  // Starting from the presentation value lets a new animation begin where a running one currently
  // is.
  Rect from = presentationBounds();
  Size oldSize = bounds_.size;
  bounds_ = bounds;
  recordChange(AnimatedProperty::Bounds, from, bounds);
  // A change to the origin alone leaves the subviews and layout untouched.
  if (oldSize != bounds.size) {
    resizeSubviews(oldSize);
    setNeedsLayout();
    frameDidChange();
  }
  setNeedsDisplay();
}

void View::setCenter(Point center) {
  if (center == center_) return;
  Point from = presentationCenter();
  center_ = center;
  recordChange(AnimatedProperty::Center, from, center);
  frameDidChange();
  setNeedsDisplay();
}

void View::setTransform(const AffineTransform& transform) {
  if (transform == transform_) return;
  AffineTransform from = presentationTransform();
  transform_ = transform;
  recordChange(AnimatedProperty::Transform, from, transform);
  frameDidChange();
  setNeedsDisplay();
}

void View::setBackgroundColor(std::optional<Color> color) {
  // Appearing or disappearing colours fade through their own hue rather than through black.
  Color target = color.value_or(Color::clearColor());
  Color from = presentationBackgroundColor().value_or(target.withAlpha(0));
  if (!color) target = from.withAlpha(0);
  backgroundColor_ = color;
  recordChange(AnimatedProperty::BackgroundColor, from, target);
  setNeedsDisplay();
}

void View::setAlpha(double alpha) {
  // Clamps the alpha, so 1.5 becomes 1.
  alpha = std::clamp(alpha, 0.0, 1.0);
  if (alpha == alpha_) return;
  double from = presentationAlpha();
  alpha_ = alpha;
  recordChange(AnimatedProperty::Alpha, from, alpha);
  setNeedsDisplay();
}

void View::setHidden(bool hidden) {
  if (hidden == hidden_) return;
  hidden_ = hidden;
  if (hidden) endEditing(true);
  hiddenDidChange();
  setNeedsDisplay();
}

void View::setClipsToBounds(bool clips) {
  clipsToBounds_ = clips;
  setNeedsDisplay();
}

void View::setContentMode(ContentMode mode) {
  contentMode_ = mode;
  setNeedsDisplay();
}

Color View::tintColor() const {
  // Walks up the superviews to the first tint that has been set. With none set, the fixed default
  // is used.
  for (const View* view = this; view; view = view->superview_.lock().get()) {
    if (view->tintColor_) return *view->tintColor_;
  }
  return Color::rgb(0, 122, 255);
}

void View::setTintColor(std::optional<Color> color) {
  tintColor_ = color;
  std::function<void(View&)> notify = [&](View& view) {
    view.tintColorDidChange();
    for (auto& subview : view.subviews_) {
      // A subview with its own tint, and the whole subtree below it, is not notified.
      if (!subview->tintColor_) notify(*subview);
    }
  };
  notify(*this);
  setNeedsDisplay();
}

void View::setNeedsLayout() {
  needsLayout_ = true;
  Display::scheduleLayout();
}

void View::layoutIfNeeded() {
  layoutTree();
}

void View::addConstraint(std::shared_ptr<LayoutConstraint> constraint) {
  // Only the second item learns of this holder, and only when that item is another view. Expired
  // links and earlier copies of this holder are pruned first, so each holder appears once.
  if (auto item = constraint->secondItem(); item && item.get() != this) {
    auto& holders = item->constraintHolders_;
    std::erase_if(holders, [this](const std::weak_ptr<View>& holder) {
      return holder.expired() || holder.lock().get() == this;
    });
    holders.push_back(weakAs<View>());
  }
  constraints_.push_back(std::move(constraint));
  setNeedsLayout();
}

void View::frameDidChange() {
  for (const auto& weakHolder : constraintHolders_) {
    // What a holder's own constraints move waits for its next layout: a cycle of constraints stays put.
    if (auto holder = weakHolder.lock(); holder && !holder->applyingConstraints_) holder->setNeedsLayout();
  }
}

void View::layoutTree() {
  if (needsLayout_) {
    // The flag is cleared before layoutSubviews, so a setNeedsLayout raised during it asks for
    // another pass.
    needsLayout_ = false;
    layoutSubviews();
    // While constraints apply, frameDidChange skips scheduling this holder again.
    applyingConstraints_ = true;
    for (bool sizes : {true, false}) {
      for (const auto& constraint : constraints_) {
        if (constraint->constrainsSize() == sizes) constraint->apply(*this);
      }
    }
    applyingConstraints_ = false;
  }
  // Iterates over a copy because a subview's layout may add or remove siblings.
  auto subviews = subviews_;
  for (auto& subview : subviews) subview->layoutTree();
}

void View::sizeToFit() {
  Rect frame = this->frame();
  // The frame keeps its top-left corner, and only the size changes.
  frame.size = sizeThatFits(frame.size);
  setFrame(frame);
}

void View::setNeedsDisplay() {
  Display::setNeedsDisplay(*this);
}

void View::draw(GraphicsContext&, const Rect&) {}

// Classic springs and struts: the flexible parts of the axis share the change in proportion to their size.
void View::resizeSubviews(Size oldSize) {
  if (!autoresizesSubviews_) return;
  auto adjust = [](double& start, double& length, double superOld, double superNew, bool flexStart,
                   bool flexLength, bool flexEnd) {
    double delta = superNew - superOld;
    // end is the right or bottom margin. With a super width going 100 to 200, x 10, width 30 and
    // flexible width and right margin, flexible = 30+60 = 90. The width then grows by 100*30/90 ≈
    // 33.3, x stays the same, and the right margin takes the rest.
    double end = superOld - start - length;
    double flexible = (flexStart ? start : 0) + (flexLength ? length : 0) + (flexEnd ? end : 0);
    int parts = flexStart + flexLength + flexEnd;
    if (parts == 0) return;
    // When every flexible part has zero length, the change is split evenly between them.
    auto share = [&](double part) { return flexible > 0 ? delta * part / flexible : delta / parts; };
    double startChange = flexStart ? share(start) : 0;
    double lengthChange = flexLength ? share(length) : 0;
    start += startChange;
    // A shrinking superview can take a length no lower than zero.
    length = std::max(0.0, length + lengthChange);
  };
  for (auto& subview : subviews_) {
    Autoresizing mask = subview->autoresizingMask_;
    if (mask == Autoresizing::None) continue;
    Rect frame = subview->frame();
    double x = frame.minX(), y = frame.minY(), width = frame.width(), height = frame.height();
    adjust(x, width, oldSize.width, bounds_.width(), any(mask, Autoresizing::FlexibleLeftMargin),
           any(mask, Autoresizing::FlexibleWidth), any(mask, Autoresizing::FlexibleRightMargin));
    adjust(y, height, oldSize.height, bounds_.height(), any(mask, Autoresizing::FlexibleTopMargin),
           any(mask, Autoresizing::FlexibleHeight), any(mask, Autoresizing::FlexibleBottomMargin));
    subview->setFrame({x, y, width, height});
  }
}

void View::addGestureRecognizer(std::shared_ptr<GestureRecognizer> recognizer) {
  if (!recognizer) return;
  // Attaching to this view detaches the recognizer from any view that had it.
  if (auto previous = recognizer->view()) previous->removeGestureRecognizer(recognizer.get());
  recognizer->attachTo(strongAs<View>());
  recognizers_.push_back(std::move(recognizer));
}

void View::removeGestureRecognizer(const GestureRecognizer* recognizer) {
  std::erase_if(recognizers_, [&](const std::shared_ptr<GestureRecognizer>& r) {
    if (r.get() != recognizer) return false;
    r->attachTo(nullptr);
    return true;
  });
}

std::shared_ptr<Responder> View::nextResponder() const {
  // A view's controller comes before its superview in the responder chain.
  if (auto controller = controller_.lock()) return std::static_pointer_cast<Responder>(controller);
  return superview();
}

// Animations.

void View::animate(double duration, std::function<void()> changes, std::function<void(bool)> completion) {
  animate(duration, 0, AnimationCurve::EaseInOut, std::move(changes), std::move(completion));
}

void View::animate(double duration, double delay, AnimationCurve curve, std::function<void()> changes,
                   std::function<void(bool)> completion) {
  Animator::shared().run(duration, delay, curve, changes, std::move(completion));
}

void View::transition(const std::shared_ptr<View>& view, double duration, TransitionStyle,
                      std::function<void()> changes, std::function<void(bool)> completion) {
  // The before picture is taken only when there is a view, a positive duration, and an Animator
  // that is not instant.
  if (view && duration > 0 && !Animator::shared().isInstant()) {
    view->layer().addTransition("transition", Transition{TransitionType::Fade, duration});
  }
  // The changes apply at once, and the fade comes from the snapshot. The empty run that follows
  // delivers the completion through the Animator after the duration.
  Animator::shared().withoutAnimation(changes ? changes : [] {});
  Animator::shared().run(duration, 0, AnimationCurve::EaseInOut, {}, std::move(completion));
}

void View::performWithoutAnimation(const std::function<void()>& changes) {
  Animator::shared().withoutAnimation(changes);
}

void View::recordChange(AnimatedProperty property, AnimatedValue from, AnimatedValue to) {
  // Any new value ends the previous animation of the same property, so a change outside an
  // animation block jumps straight to its value.
  std::erase_if(animations_, [&](const RunningAnimation& a) { return a.property == property; });
  auto group = Animator::shared().recordingGroup();
  if (!group || group->duration <= 0) return;
  // The animation starts after the group's delay.
  animations_.push_back(RunningAnimation{property, std::move(from), std::move(to), now() + group->delay,
                                         group->duration, group->curve, group});
}

std::optional<AnimatedValue> View::animatedValue(AnimatedProperty property) const {
  if (animations_.empty()) return std::nullopt;
  double time = now();
  // Finished animations are pruned lazily whenever a value is asked for. The backward search picks
  // the latest one for the property.
  std::erase_if(animations_, [&](const RunningAnimation& a) { return a.isOver(time); });
  for (auto it = animations_.rbegin(); it != animations_.rend(); ++it) {
    if (it->property == property) return it->valueAt(time);
  }
  return std::nullopt;
}

void View::stopPropertyAnimations() {
  // The list is emptied before each group is cancelled.
  auto stopped = std::move(animations_);
  animations_.clear();
  for (auto& animation : stopped) Animator::shared().cancel(animation.group.lock());
  setNeedsDisplay();
}

bool View::hasRunningAnimations() const {
  double time = now();
  std::erase_if(animations_, [&](const RunningAnimation& a) { return a.isOver(time); });
  return !animations_.empty() || layer_.hasRunningAnimations(time);
}

Point View::presentationCenter() const {
  auto value = animatedValue(AnimatedProperty::Center);
  return value ? std::get<Point>(*value) : center_;
}

Rect View::presentationBounds() const {
  auto value = animatedValue(AnimatedProperty::Bounds);
  return value ? std::get<Rect>(*value) : bounds_;
}

AffineTransform View::presentationTransform() const {
  auto value = animatedValue(AnimatedProperty::Transform);
  return value ? std::get<AffineTransform>(*value) : transform_;
}

double View::presentationAlpha() const {
  auto value = animatedValue(AnimatedProperty::Alpha);
  return value ? std::get<double>(*value) : alpha_;
}

std::optional<Color> View::presentationBackgroundColor() const {
  auto value = animatedValue(AnimatedProperty::BackgroundColor);
  if (value) return std::get<Color>(*value);
  return backgroundColor_;
}

}  // namespace ui
