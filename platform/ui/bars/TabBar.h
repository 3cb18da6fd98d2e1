#pragma once
// The bar of tab items across the bottom (49 points high). Items share its width equally; a tap selects
// an item and tells the delegate. Pictures are drawn as templates: in the selected-image tint (else the
// tint colour) when selected, grey otherwise. Titles take the item's title attributes for the state.
// Selecting by code tells nobody.

#include <memory>
#include <optional>
#include <vector>

#include "platform/ui/bars/BarItem.h"
#include "platform/ui/views/View.h"

namespace ui {

class TabBar;

class TabBarDelegate {
 public:
  virtual ~TabBarDelegate() = default;
  virtual void tabBarDidSelectItem(TabBar& tabBar, TabBarItem& item) = 0;
};

class TabBar : public View {
 public:
  static constexpr double kHeight = 49;

  explicit TabBar(const Rect& frame = {});

  const std::vector<std::shared_ptr<TabBarItem>>& items() const { return items_; }
  void setItems(std::vector<std::shared_ptr<TabBarItem>> items);
  std::shared_ptr<TabBarItem> selectedItem() const { return selected_.lock(); }
  void setSelectedItem(const std::shared_ptr<TabBarItem>& item);
  void setDelegate(std::weak_ptr<TabBarDelegate> delegate) { delegate_ = std::move(delegate); }

  const std::optional<Color>& barTintColor() const { return barTint_; }
  void setBarTintColor(std::optional<Color> color);
  std::optional<Color> selectedImageTintColor() const { return selectedImageTint_; }
  void setSelectedImageTintColor(std::optional<Color> color);

  // The control standing for an item, for tests.
  std::shared_ptr<View> viewForItem(const TabBarItem* item) const;

  void layoutSubviews() override;
  void draw(GraphicsContext& context, const Rect& bounds) override;
  void tintColorDidChange() override { rebuild(); }

 private:
  void rebuild();
  void tapped(const std::shared_ptr<TabBarItem>& item);
  std::vector<std::shared_ptr<TabBarItem>> items_;
  std::vector<std::shared_ptr<View>> buttons_;
  std::weak_ptr<TabBarItem> selected_;
  std::weak_ptr<TabBarDelegate> delegate_;
  std::optional<Color> barTint_;
  std::optional<Color> selectedImageTint_;
};

}  // namespace ui
