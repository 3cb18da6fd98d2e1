/*
 * Draws and removes red dots on a tab bar by adding small tagged views to the bar. Each dot is
 * found again by its tag, kTabBarBadgeTag plus the item index, so showing a dot first removes any
 * dot of that index.
 */
#include "app/home/TabBarBadge.h"

#include <cmath>
#include <vector>

namespace {

constexpr double kDotSide = 8;
constexpr double kDotCornerRadius = 5;
constexpr int kItems = 4;

}  // namespace

void showBadgeOnItemIndex(ui::TabBar& bar, int index) {
  removeBadgeOnItemIndex(bar, index);
  auto dot = std::make_shared<ui::View>();
  dot->setTag(kTabBarBadgeTag + index);
  dot->layer().setCornerRadius(kDotCornerRadius);
  dot->setBackgroundColor(ui::Color::redColor());
  ui::Rect frame = bar.frame();
  // Single-precision steps, as the bar's geometry is computed in floats.
  float share = static_cast<float>((index + 0.6) / kItems);
  // For index 1 on a bar 200 wide and 50 high, share is 1.6 / 4 = 0.4, so x = ceil(80) - 1 = 79
  // and y = ceil(5) + 1 = 6.
  double x = std::ceil(static_cast<float>(share * frame.width())) - 1;
  double y = std::ceil(static_cast<float>(0.1 * frame.height())) + 1;
  dot->setFrame({x, y, kDotSide, kDotSide});
  bar.addSubview(dot);
}

void hideBadgeOnItemIndex(ui::TabBar& bar, int index) {
  removeBadgeOnItemIndex(bar, index);
}

// Collected before removal so the bar's subview list is not changed while it is walked.
void removeBadgeOnItemIndex(ui::TabBar& bar, int index) {
  std::vector<std::shared_ptr<ui::View>> dots;
  for (const auto& subview : bar.subviews()) {
    if (subview->tag() == kTabBarBadgeTag + index) dots.push_back(subview);
  }
  for (const auto& dot : dots) dot->removeFromSuperview();
}
