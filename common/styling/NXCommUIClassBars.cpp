// The navigation bar, the tab bar, switches and frames.

#include "common/styling/NXCommUIClass.h"
#include "common/styling/StylingSupport.h"
#include "platform/ui/bars/NavigationBar.h"

void NXCommUIClass::customNavigationBar(const std::shared_ptr<ui::NavigationController>& controller) {
  std::shared_ptr<ui::NavigationBar> bar = controller->navigationBar();
  if (styling::isBeforeSystem7()) {
    bar->setTintColor(ui::Color::whiteColor());
    bar->setClipsToBounds(true);
  } else {
    bar->setBarTintColor(ui::Color::whiteColor());
  }
  bar->setTitleTextAttributes(ui::TextAttributes{ui::Font::systemFont(15), ui::Color::blackColor()});
}

// The shadow image that older systems drew above the tab bar is not drawn by the toolkit, so only the
// clipping of that branch applies.
void NXCommUIClass::customTabBar(const std::shared_ptr<ui::TabBar>& tabBar) {
  if (styling::isBeforeSystem7()) tabBar->setClipsToBounds(true);
  tabBar->setTintColor(styling::accentColor());
  tabBar->setSelectedImageTintColor(styling::accentColor());
}

void NXCommUIClass::customTabBarItem(const std::shared_ptr<ui::TabBarItem>& item) {
  item->setTitleTextAttributes(ui::TextAttributes{std::nullopt, styling::accentColor()},
                               ui::ControlState::Selected);
}

void NXCommUIClass::customSwitch(const std::shared_ptr<ui::Switch>& control) {
  control->setOnTintColor(styling::accentColor());
}

void NXCommUIClass::moveToViewY(double offset, const std::shared_ptr<ui::View>& view) {
  ui::Rect frame = view->frame();
  frame.origin.y += offset;
  view->setFrame(frame);
}

bool NXCommUIClass::isPortraitSize(ui::Size size) {
  return size.width == 320;
}
