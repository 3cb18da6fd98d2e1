#pragma once
// The bar across the top of a navigation controller, 44 points high under the 20-point status bar (its
// background reaches up behind the status bar). It shows the top navigation item: the title or title view
// centred, the left item or a back button to the item below, and the right item. A bar button item's
// custom view keeps its own frame inside a holder placed 8 points in from the bar's edge.

#include <functional>
#include <memory>
#include <optional>
#include <vector>

#include "platform/ui/bars/NavigationItem.h"
#include "platform/ui/views/View.h"

namespace ui {

class Label;

class NavigationBar : public View {
 public:
  static constexpr double kHeight = 44;
  static constexpr double kStatusBarHeight = 20;

  explicit NavigationBar(const Rect& frame = {});

  // Below-status-bar tint of the background; nullopt is the standard translucent white.
  const std::optional<Color>& barTintColor() const { return barTint_; }
  void setBarTintColor(std::optional<Color> color);
  // Font and colour of the title text.
  const TextAttributes& titleTextAttributes() const { return titleAttributes_; }
  void setTitleTextAttributes(TextAttributes attributes);

  const std::vector<std::shared_ptr<NavigationItem>>& items() const { return items_; }
  void setItems(std::vector<std::shared_ptr<NavigationItem>> items);
  std::shared_ptr<NavigationItem> topItem() const { return items_.empty() ? nullptr : items_.back(); }
  std::shared_ptr<NavigationItem> backItem() const;
  // What the back button does (the navigation controller pops).
  void setBackAction(std::function<void()> action) { backAction_ = std::move(action); }

  // The views now showing the top item's parts, for tests: the back button and the title label, when shown.
  std::shared_ptr<View> backButtonView() const { return backButton_; }
  std::shared_ptr<Label> titleLabel() const { return titleLabel_; }

  void layoutSubviews() override;

 private:
  void rebuild();
  std::shared_ptr<View> viewFor(const std::shared_ptr<BarButtonItem>& item);
  std::optional<Color> barTint_;
  TextAttributes titleAttributes_;
  std::vector<std::shared_ptr<NavigationItem>> items_;
  std::function<void()> backAction_;
  std::vector<std::shared_ptr<View>> parts_;
  std::shared_ptr<View> backdrop_, left_, right_, title_, backButton_;
  std::shared_ptr<Label> titleLabel_;
};

}  // namespace ui
