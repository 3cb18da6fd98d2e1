/*
 * Holds what the top screen shows in the bar and reports every change through one handler. The
 * handler is passed on to the left and right bar button items so that their changes reach the same
 * listener; the back item is not given it.
 */
#include "platform/ui/bars/NavigationItem.h"

namespace ui {

void NavigationItem::changed() {
  if (changed_) changed_();
}

void NavigationItem::setChangeHandler(std::function<void()> handler) {
  changed_ = std::move(handler);
  // An empty handler clears the left and right items' handlers as well.
  for (auto* item : {&left_, &right_}) {
    if (*item) (*item)->setChangeHandler(changed_);
  }
}

void NavigationItem::setTitle(std::string title) {
  title_ = std::move(title);
  changed();
}

void NavigationItem::setTitleView(std::shared_ptr<View> view) {
  titleView_ = std::move(view);
  changed();
}

void NavigationItem::setLeftBarButtonItem(std::shared_ptr<BarButtonItem> item) {
  left_ = std::move(item);
  // The new item takes the current handler so its own changes also reach the bar.
  if (left_) left_->setChangeHandler(changed_);
  changed();
}

void NavigationItem::setRightBarButtonItem(std::shared_ptr<BarButtonItem> item) {
  right_ = std::move(item);
  if (right_) right_->setChangeHandler(changed_);
  changed();
}

void NavigationItem::setHidesBackButton(bool hides) {
  hidesBackButton_ = hides;
  changed();
}

void NavigationItem::setBackBarButtonItem(std::shared_ptr<BarButtonItem> item) {
  back_ = std::move(item);
  // back_ is not given the handler; only this setter's call reports a change to it.
  changed();
}

}  // namespace ui
