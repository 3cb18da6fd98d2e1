#pragma once
// A bar of bar button items, left to right (44 points high unless sized otherwise): titled and pictured
// items as buttons in the tint colour (done items in bold), custom views at their own size, fixed spaces at
// their width, and flexible spaces sharing what room is left. A tap on an item sends its action. The bar
// redraws when an item changes.

#include <memory>
#include <optional>
#include <vector>

#include "platform/ui/bars/BarItem.h"
#include "platform/ui/views/View.h"

namespace ui {

enum class BarStyle { Default, Black };

class Toolbar : public View {
 public:
  static constexpr double kHeight = 44;

  explicit Toolbar(const Rect& frame = Rect(0, 0, 320, kHeight));

  const std::vector<std::shared_ptr<BarButtonItem>>& items() const { return items_; }
  void setItems(std::vector<std::shared_ptr<BarButtonItem>> items, bool animated = false);
  BarStyle barStyle() const { return barStyle_; }
  void setBarStyle(BarStyle style);
  const std::optional<Color>& barTintColor() const { return barTint_; }
  void setBarTintColor(std::optional<Color> color);
  // The view showing the item, for tests (nullptr for spaces).
  std::shared_ptr<View> viewForItem(const BarButtonItem& item) const;

  void layoutSubviews() override;

 private:
  void rebuild();
  void applyBackground();
  std::vector<std::shared_ptr<BarButtonItem>> items_;
  std::vector<std::shared_ptr<View>> itemViews_;
  BarStyle barStyle_ = BarStyle::Default;
  std::optional<Color> barTint_;
  std::shared_ptr<View> hairline_;
};

}  // namespace ui
