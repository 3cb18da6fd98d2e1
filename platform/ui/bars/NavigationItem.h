#pragma once
// What a screen shows in the navigation bar while it is on top: its title (or a title view of its own),
// the left and right bar button items, and whether the back button shows. The left item, when set, takes
// the back button's place.

#include <functional>
#include <memory>
#include <string>

#include "platform/ui/bars/BarItem.h"

namespace ui {

class View;

class NavigationItem : public Object {
 public:
  const std::string& title() const { return title_; }
  void setTitle(std::string title);
  const std::shared_ptr<View>& titleView() const { return titleView_; }
  void setTitleView(std::shared_ptr<View> view);
  const std::shared_ptr<BarButtonItem>& leftBarButtonItem() const { return left_; }
  void setLeftBarButtonItem(std::shared_ptr<BarButtonItem> item);
  const std::shared_ptr<BarButtonItem>& rightBarButtonItem() const { return right_; }
  void setRightBarButtonItem(std::shared_ptr<BarButtonItem> item);
  bool hidesBackButton() const { return hidesBackButton_; }
  void setHidesBackButton(bool hides);
  // The back button that the next screen shows to come back here; its title only is used.
  const std::shared_ptr<BarButtonItem>& backBarButtonItem() const { return back_; }
  void setBackBarButtonItem(std::shared_ptr<BarButtonItem> item);

  // The navigation bar showing the item listens here.
  void setChangeHandler(std::function<void()> handler);

 private:
  void changed();
  std::string title_;
  std::shared_ptr<View> titleView_;
  std::shared_ptr<BarButtonItem> left_;
  std::shared_ptr<BarButtonItem> right_;
  std::shared_ptr<BarButtonItem> back_;
  bool hidesBackButton_ = false;
  std::function<void()> changed_;
};

}  // namespace ui
