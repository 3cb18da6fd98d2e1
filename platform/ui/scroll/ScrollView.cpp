#include "platform/ui/scroll/ScrollView.h"

#include <algorithm>
#include <cmath>

#include "platform/ui/animation/FrameAnimation.h"
#include "platform/ui/events/PanGestureRecognizer.h"

namespace ui {
namespace {

constexpr double kAnimatedScrollDuration = 0.3;
constexpr double kPageSettleDuration = 0.3;
constexpr double kBounceBackDuration = 0.4;
// A glide covers the distance the lifting finger's speed would cover in this time, slowing to rest.
constexpr double kGlideFactor = 0.35;
constexpr double kMinimumGlideSpeed = 50;
constexpr double kPageFlickSpeed = 300;
constexpr double kIndicatorThickness = 2.5;
constexpr double kIndicatorMinimumLength = 36;
// Content nearer its top than this is at its top.
constexpr double kAtTop = 0.5;

// Rubber band: past an edge the content follows the finger at half the distance.
double banded(double value, double low, double high, bool bounces) {
  if (value < low) return bounces ? low - (low - value) / 2 : low;
  if (value > high) return bounces ? high + (value - high) / 2 : high;
  return value;
}

}  // namespace

ScrollView::ScrollView(const Rect& frame) : View(frame) {
  setClipsToBounds(true);
  pan_ = std::make_shared<PanGestureRecognizer>([this](GestureRecognizer&) { handlePan(); });
  pan_->setShouldBegin([this](Point translation) { return shouldBeginPan(translation); });
  pan_->setTouchDownHandler([this] {
    if (!isDecelerating()) return;
    stopMotion();
    showIndicators(false);
  });
  addGestureRecognizer(pan_);
}

ScrollView::~ScrollView() {
  stopMotion();
}

void ScrollView::didMoveToSuperview() {
  // The recognizer was added before this view had an owner to point back at.
  if (!pan_->view()) pan_->attachTo(strongAs<View>());
}

void ScrollView::setContentSize(Size size) {
  if (size == contentSize_) return;
  contentSize_ = size;
  setNeedsLayout();
  setNeedsDisplay();
}

void ScrollView::setContentInset(const EdgeInsets& insets) {
  contentInset_ = insets;
  setNeedsLayout();
}

Point ScrollView::minimumContentOffset() const {
  return {-contentInset_.left, -contentInset_.top};
}

Point ScrollView::maximumContentOffset() const {
  Size size = bounds().size;
  return {std::max(contentSize_.width + contentInset_.right - size.width, -contentInset_.left),
          std::max(contentSize_.height + contentInset_.bottom - size.height, -contentInset_.top)};
}

Point ScrollView::clamped(Point offset) const {
  Point low = minimumContentOffset(), high = maximumContentOffset();
  return {std::clamp(offset.x, low.x, high.x), std::clamp(offset.y, low.y, high.y)};
}

bool ScrollView::canScrollHorizontally() const {
  return alwaysBounceHorizontal_ ||
         contentSize_.width + contentInset_.left + contentInset_.right > bounds().width() + 0.5;
}

bool ScrollView::canScrollVertically() const {
  return alwaysBounceVertical_ ||
         contentSize_.height + contentInset_.top + contentInset_.bottom > bounds().height() + 0.5;
}

void ScrollView::setScrollEnabled(bool enabled) {
  scrollEnabled_ = enabled;
  if (!enabled && dragging_) endDrag({});
}

void ScrollView::setContentOffset(Point offset, bool animated) {
  if (animated) {
    if (offset == contentOffset() && !motion_) return;
    startMotion(offset, kAnimatedScrollDuration, false);
  } else {
    stopMotion();
    moveTo(offset);
  }
}

Point ScrollView::targetContentOffset() const {
  return motion_ ? motionTarget_ : contentOffset();
}

bool ScrollView::scrollToTop() {
  const double top = minimumContentOffset().y;
  const double heading = targetContentOffset().y;
  if (!scrollsToTop_ || std::abs(heading - top) < kAtTop) return false;
  setContentOffset({contentOffset().x, top}, true);
  return true;
}

void ScrollView::scrollRectToVisible(const Rect& rect, bool animated) {
  Point offset = contentOffset();
  Size size = bounds().size;
  if (rect.minX() < offset.x) {
    offset.x = rect.minX();
  } else if (rect.maxX() > offset.x + size.width) {
    offset.x = std::min(rect.minX(), rect.maxX() - size.width);
  }
  if (rect.minY() < offset.y) {
    offset.y = rect.minY();
  } else if (rect.maxY() > offset.y + size.height) {
    offset.y = std::min(rect.minY(), rect.maxY() - size.height);
  }
  setContentOffset(clamped(offset), animated);
}

bool ScrollView::scrollBy(Point delta) {
  if (!scrollEnabled_ || dragging_) return false;
  if (!canScrollHorizontally()) delta.x = 0;
  if (!canScrollVertically()) delta.y = 0;
  Point from = targetContentOffset();
  Point target = clamped({from.x + delta.x, from.y + delta.y});
  if (pagingEnabled_) {
    // A wheel step on a paged view turns one page.
    Size page = bounds().size;
    if (delta.x != 0 && page.width > 0)
      target.x = (std::round(from.x / page.width) + (delta.x > 0 ? 1 : -1)) * page.width;
    if (delta.y != 0 && page.height > 0)
      target.y = (std::round(from.y / page.height) + (delta.y > 0 ? 1 : -1)) * page.height;
    target = clamped(target);
    if (target == from) return false;
    startMotion(target, kPageSettleDuration, true);
    return true;
  }
  if (target == contentOffset()) return false;
  stopMotion();
  moveTo(target);
  return true;
}

void ScrollView::addObserver(std::weak_ptr<ScrollViewObserver> observer) {
  observers_.push_back(std::move(observer));
}

void ScrollView::removeObserver(const ScrollViewObserver* observer) {
  std::erase_if(observers_, [&](const std::weak_ptr<ScrollViewObserver>& weak) {
    auto alive = weak.lock();
    return !alive || alive.get() == observer;
  });
}

bool ScrollView::shouldBeginPan(Point translation) const {
  if (!scrollEnabled_) return false;
  bool sideways = std::abs(translation.x) > std::abs(translation.y);
  return sideways ? canScrollHorizontally() : canScrollVertically();
}

// Dragging.

void ScrollView::handlePan() {
  auto keepAlive = strongAs<ScrollView>();
  Point translation = pan_->translation();
  switch (pan_->state()) {
    case GestureRecognizer::State::Began:
      if (takesPan(translation)) {
        panTaken_ = true;
        return;
      }
      beginDrag();
      drag(translation);
      break;
    case GestureRecognizer::State::Changed:
      panTaken_ ? takenPanChanged(translation) : drag(translation);
      break;
    case GestureRecognizer::State::Ended:
    case GestureRecognizer::State::Cancelled: {
      Point velocity = pan_->state() == GestureRecognizer::State::Ended ? pan_->velocity() : Point{};
      if (panTaken_) {
        panTaken_ = false;
        takenPanEnded(translation, velocity);
      } else if (dragging_) {
        endDrag(velocity);
      }
      break;
    }
    default:
      break;
  }
}

void ScrollView::beginDrag() {
  stopMotion();
  dragging_ = true;
  dragStartOffset_ = contentOffset();
  showIndicators(true);
  if (auto delegate = this->delegate()) delegate->scrollViewWillBeginDragging(*this);
}

void ScrollView::drag(Point translation) {
  if (!dragging_) return;
  Point low = minimumContentOffset(), high = maximumContentOffset();
  Point offset = contentOffset();
  if (canScrollHorizontally()) offset.x = banded(dragStartOffset_.x - translation.x, low.x, high.x, bounces_);
  if (canScrollVertically()) offset.y = banded(dragStartOffset_.y - translation.y, low.y, high.y, bounces_);
  moveTo(offset);
}

void ScrollView::endDrag(Point velocity) {
  dragging_ = false;
  auto observers = observers_;
  for (auto& weak : observers) {
    if (auto observer = weak.lock()) observer->observedScrollViewWillEndDragging(*this);
  }
  // The content moves against the finger.
  Point contentVelocity{canScrollHorizontally() ? -velocity.x : 0, canScrollVertically() ? -velocity.y : 0};
  Point target = restingOffset(contentOffset(), contentVelocity);
  bool decelerate = target != contentOffset();
  if (auto delegate = this->delegate()) delegate->scrollViewDidEndDragging(*this, decelerate);
  if (!decelerate) {
    showIndicators(false);
    return;
  }
  if (auto delegate = this->delegate()) delegate->scrollViewWillBeginDecelerating(*this);
  double duration = kBounceBackDuration;
  if (pagingEnabled_) {
    duration = kPageSettleDuration;
  } else if (double speed = std::hypot(contentVelocity.x, contentVelocity.y); speed >= kMinimumGlideSpeed) {
    double distance = std::hypot(target.x - contentOffset().x, target.y - contentOffset().y);
    // An eased-out glide starts at twice its mean speed: start at the finger's speed.
    duration = std::clamp(2 * distance / speed, 0.2, 2 * kGlideFactor);
  }
  startMotion(target, duration, true);
}

Point ScrollView::restingOffset(Point offset, Point velocity) const {
  if (pagingEnabled_) {
    auto settle = [&](double current, double start, double speed, double pageSize) {
      if (pageSize <= 0) return current;
      double startPage = std::round(start / pageSize);
      double page = std::round(current / pageSize);
      if (speed > kPageFlickSpeed) page = std::min(std::floor(current / pageSize) + 1, startPage + 1);
      if (speed < -kPageFlickSpeed) page = std::max(std::ceil(current / pageSize) - 1, startPage - 1);
      return page * pageSize;
    };
    Size page = bounds().size;
    return clamped({settle(offset.x, dragStartOffset_.x, velocity.x, page.width),
                    settle(offset.y, dragStartOffset_.y, velocity.y, page.height)});
  }
  Point glide = offset;
  if (std::hypot(velocity.x, velocity.y) >= kMinimumGlideSpeed) {
    glide.x += velocity.x * kGlideFactor;
    glide.y += velocity.y * kGlideFactor;
  }
  return clamped(glide);
}

// Moving.

void ScrollView::moveTo(Point offset) {
  if (offset == contentOffset()) return;
  Rect bounds = this->bounds();
  bounds.origin = offset;
  setBounds(bounds);
  notifyDidScroll();
}

void ScrollView::notifyDidScroll() {
  auto keepAlive = strongAs<ScrollView>();
  contentOffsetDidChange();
  if (horizontalIndicator_ || verticalIndicator_) showIndicators(true);
  auto observers = observers_;
  for (auto& weak : observers) {
    if (auto observer = weak.lock()) observer->observedScrollViewDidScroll(*this);
  }
  if (auto delegate = this->delegate()) delegate->scrollViewDidScroll(*this);
}

void ScrollView::startMotion(Point to, double duration, bool decelerating) {
  stopMotion();
  Point from = contentOffset();
  motionTarget_ = to;
  decelerating_ = decelerating;
  showIndicators(true);
  auto step = [this, from, to](double progress) {
    moveTo({from.x + (to.x - from.x) * progress, from.y + (to.y - from.y) * progress});
  };
  motion_ = FrameAnimation::start(
      duration, decelerating ? AnimationCurve::EaseOut : AnimationCurve::EaseInOut, step,
      [this, to, decelerating] { finishMotion(to, decelerating); }, weak_from_this());
}

void ScrollView::finishMotion(Point to, bool decelerating) {
  auto keepAlive = strongAs<ScrollView>();
  motion_ = nullptr;
  moveTo(to);
  showIndicators(false);
  if (auto delegate = this->delegate()) {
    if (decelerating) {
      delegate->scrollViewDidEndDecelerating(*this);
    } else {
      delegate->scrollViewDidEndScrollingAnimation(*this);
    }
  }
}

void ScrollView::stopMotion() {
  if (motion_) motion_->cancel();
  motion_ = nullptr;
}

// The thin bars that show where the view is in its content while it moves.
void ScrollView::showIndicators(bool shown) {
  auto place = [&](std::shared_ptr<View>& indicator, bool wanted, bool vertical) {
    if (!shown || !wanted) {
      if (indicator) indicator->removeFromSuperview();
      indicator = nullptr;
      return;
    }
    if (!indicator) {
      indicator = std::make_shared<View>();
      indicator->setBackgroundColor(Color::withWhite(0, 0.35));
      indicator->layer().setCornerRadius(kIndicatorThickness / 2);
      indicator->setUserInteractionEnabled(false);
    }
    Rect b = bounds();
    Point low = minimumContentOffset(), high = maximumContentOffset();
    double visible = vertical ? b.height() : b.width();
    double content = std::max(visible, vertical ? contentSize_.height : contentSize_.width);
    double length = std::max(kIndicatorMinimumLength, visible * visible / content);
    double range = vertical ? high.y - low.y : high.x - low.x;
    double progress = range > 0 ? ((vertical ? b.minY() - low.y : b.minX() - low.x) / range) : 0;
    double along = std::clamp(progress, 0.0, 1.0) * (visible - length);
    indicator->setFrame(
        vertical ? Rect{b.maxX() - kIndicatorThickness - 1, b.minY() + along, kIndicatorThickness, length}
                 : Rect{b.minX() + along, b.maxY() - kIndicatorThickness - 1, length, kIndicatorThickness});
    addSubview(indicator);
  };
  bool longer = contentSize_.height > bounds().height() + 0.5;
  bool wider = contentSize_.width > bounds().width() + 0.5;
  place(verticalIndicator_, showsVerticalIndicator_ && longer, true);
  place(horizontalIndicator_, showsHorizontalIndicator_ && wider, false);
}

}  // namespace ui
