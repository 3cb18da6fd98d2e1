#include "platform/ui/scroll/PullToRefreshHeader.h"

#include "platform/foundation/RunLoop.h"
#include "platform/ui/graphics/GraphicsContext.h"
#include "platform/ui/views/ActivityIndicatorView.h"
#include "platform/ui/views/Label.h"

namespace ui {

PullToRefreshHeader::PullToRefreshHeader(std::string pullingText, std::string readyText,
                                         std::string refreshingText, std::function<void()> action)
    : View(Rect(0, -kHeight, 320, kHeight)),
      pullingText_(std::move(pullingText)),
      readyText_(std::move(readyText)),
      refreshingText_(std::move(refreshingText)),
      action_(std::move(action)) {
  setAutoresizingMask(Autoresizing::FlexibleWidth);
  label_ = std::make_shared<Label>();
  label_->setFont(Font::systemFont(14));
  label_->setTextColor(Color::rgb(90, 90, 90));
  label_->setTextAlignment(TextAlignment::Center);
  label_->setText(pullingText_);
  spinner_ = std::make_shared<ActivityIndicatorView>(ActivityIndicatorStyle::Gray);
}

void PullToRefreshHeader::attachTo(const std::shared_ptr<ScrollView>& scrollView) {
  detach();
  if (!scrollView) return;
  scrollView_ = scrollView;
  setFrame({0, -kHeight, scrollView->bounds().width(), kHeight});
  scrollView->insertSubview(strongAs<View>(), 0);
  scrollView->addObserver(weakAs<ScrollViewObserver>());
}

void PullToRefreshHeader::detach() {
  auto scrollView = scrollView_.lock();
  if (!scrollView) return;
  endRefreshing();
  scrollView->removeObserver(this);
  scrollView_.reset();
  setState(State::Idle);
  removeFromSuperview();
}

std::string PullToRefreshHeader::statusText() const {
  switch (state_) {
    case State::Ready:
      return readyText_;
    case State::Refreshing:
      return refreshingText_;
    default:
      return pullingText_;
  }
}

void PullToRefreshHeader::setState(State state) {
  if (state == state_) return;
  state_ = state;
  label_->setText(statusText());
  if (state == State::Refreshing) {
    spinner_->startAnimating();
  } else {
    spinner_->stopAnimating();
  }
  setNeedsLayout();
  setNeedsDisplay();
}

void PullToRefreshHeader::observedScrollViewDidScroll(ScrollView& scrollView) {
  if (state_ == State::Refreshing) return;
  double pulled = -(scrollView.contentOffset().y + scrollView.contentInset().top);
  if (!scrollView.isDragging()) {
    if (pulled <= 0) setState(State::Idle);
    return;
  }
  setState(pulled >= kHeight ? State::Ready : pulled > 0 ? State::Pulling : State::Idle);
}

void PullToRefreshHeader::observedScrollViewWillEndDragging(ScrollView& scrollView) {
  if (state_ == State::Ready) open(scrollView);
}

void PullToRefreshHeader::open(ScrollView& scrollView) {
  setState(State::Refreshing);
  EdgeInsets insets = scrollView.contentInset();
  insets.top += kHeight;
  scrollView.setContentInset(insets);
  // The action runs once the scroll view has finished with the lifting finger.
  std::weak_ptr<Object> weakSelf = weak_from_this();
  platform::RunLoop::main().post([this, weakSelf] {
    if (weakSelf.expired() || state_ != State::Refreshing) return;
    if (auto action = action_) action();
  });
}

void PullToRefreshHeader::beginRefreshing() {
  auto scrollView = scrollView_.lock();
  if (!scrollView || state_ == State::Refreshing) return;
  open(*scrollView);
  scrollView->setContentOffset({scrollView->contentOffset().x, scrollView->minimumContentOffset().y}, true);
}

void PullToRefreshHeader::endRefreshing() {
  if (state_ != State::Refreshing) return;
  setState(State::Idle);
  auto scrollView = scrollView_.lock();
  if (!scrollView) return;
  EdgeInsets insets = scrollView->contentInset();
  insets.top -= kHeight;
  scrollView->setContentInset(insets);
  Point offset = scrollView->contentOffset();
  if (offset.y < scrollView->minimumContentOffset().y)
    scrollView->setContentOffset({offset.x, scrollView->minimumContentOffset().y}, true);
}

void PullToRefreshHeader::layoutSubviews() {
  Rect b = bounds();
  if (label_->superview().get() != this) addSubview(label_);
  if (spinner_->superview().get() != this) addSubview(spinner_);
  Size text = label_->sizeThatFits({});
  label_->setFrame({0, b.midY() - 10, b.width(), 20});
  spinner_->setCenter({b.midX() - text.width / 2 - 22, b.midY()});
}

}  // namespace ui
