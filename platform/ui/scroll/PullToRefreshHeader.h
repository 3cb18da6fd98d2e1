#pragma once
// The header above a table's (or any scroll view's) content that a user pulls down to refresh. While the
// content is pulled it reads the pulling text; pulled past its own height it reads the ready text; let go
// there, it stays open showing the refreshing text and a spinner, and calls its action. endRefreshing closes
// it again. Attaching puts it above the content; detaching takes it away (and closes it).

#include <functional>
#include <memory>
#include <string>

#include "platform/ui/scroll/ScrollView.h"

namespace ui {

class ActivityIndicatorView;
class Label;

class PullToRefreshHeader : public View, public ScrollViewObserver {
 public:
  enum class State { Idle, Pulling, Ready, Refreshing };
  static constexpr double kHeight = 60;

  PullToRefreshHeader(std::string pullingText, std::string readyText, std::string refreshingText,
                      std::function<void()> action);

  void attachTo(const std::shared_ptr<ScrollView>& scrollView);
  void detach();
  std::shared_ptr<ScrollView> scrollView() const { return scrollView_.lock(); }

  State state() const { return state_; }
  bool isRefreshing() const { return state_ == State::Refreshing; }
  // Opens the header as a release would, and calls the action.
  void beginRefreshing();
  void endRefreshing();
  // The text shown now.
  std::string statusText() const;

  void layoutSubviews() override;
  void observedScrollViewDidScroll(ScrollView& scrollView) override;
  void observedScrollViewWillEndDragging(ScrollView& scrollView) override;

 private:
  void setState(State state);
  void open(ScrollView& scrollView);

  std::string pullingText_, readyText_, refreshingText_;
  std::function<void()> action_;
  std::weak_ptr<ScrollView> scrollView_;
  State state_ = State::Idle;
  std::shared_ptr<Label> label_;
  std::shared_ptr<ActivityIndicatorView> spinner_;
};

}  // namespace ui
