#pragma once
// One look for every screen: the navigation bar, the centred title, the back button and the home screen's
// tab bar. Class operations on the caller's interface objects; nothing is kept. Main thread only.
//
// A "controller" receives the "action" of a button: the action runs on touch-up inside while the controller
// lives (the button does not keep the controller alive); with no controller it always runs.

#include <functional>
#include <memory>
#include <string>

#include "platform/ui/bars/NavigationItem.h"
#include "platform/ui/bars/TabBar.h"
#include "platform/ui/controllers/NavigationController.h"
#include "platform/ui/views/Switch.h"

class NXCommUIClass {
 public:
  using Action = std::function<void()>;

  // The title in bold 18 points, centred in a title view as wide as the screen less twice the margin; a long
  // title shrinks down to 0.3 of its size.
  static void customNavigationTitle(const std::string& title, const std::shared_ptr<ui::NavigationItem>& item,
                                    double margin);
  // The 18 x 18 back button at (4, 7) with the picture "backcomm.png", as the item's left item.
  static void customBackButton(const std::shared_ptr<ui::NavigationItem>& item,
                               const std::shared_ptr<ui::Object>& controller, Action action);
  // White bar, black system 15 titles.
  static void customNavigationBar(const std::shared_ptr<ui::NavigationController>& controller);
  // The view, screen-wide and 44 high, becomes the title; the left and right items go.
  static void customNavigationTitleView(const std::shared_ptr<ui::View>& view,
                                        const std::shared_ptr<ui::NavigationItem>& item);
  static void customHideBackButton(bool hidden, const std::shared_ptr<ui::NavigationItem>& item);
  static void customTabBar(const std::shared_ptr<ui::TabBar>& tabBar);
  static void customTabBarItem(const std::shared_ptr<ui::TabBarItem>& item);
  // Moves the view down by `offset` points (up when negative).
  static void moveToViewY(double offset, const std::shared_ptr<ui::View>& view);

  // The title as the item's plain title from system 7 on; before, a title view (see the .cpp).
  static void customNavigationTitleHaveBackButton(const std::string& title,
                                                  const std::shared_ptr<ui::NavigationItem>& item,
                                                  bool haveBackButton);
  static void customNavigationTitleHaveBackButton(const std::string& title,
                                                  const std::shared_ptr<ui::NavigationItem>& item,
                                                  bool haveBackButton, double margin);
  static void reduceNavigationTitleButtonFont(const std::shared_ptr<ui::NavigationItem>& item);
  static void customHideRightButton(bool hidden, const std::shared_ptr<ui::NavigationItem>& item);
  static void customSwitch(const std::shared_ptr<ui::Switch>& control);
  // Dismisses, as if its first button was pressed, every alert standing directly in a window.
  static void removeAllAlertView();
  static bool isPortraitSize(ui::Size size);
  static void customRightTitleButton(const std::shared_ptr<ui::NavigationItem>& item,
                                     const std::string& title, const std::shared_ptr<ui::Object>& controller,
                                     Action action);
  static void customLeftTitleButton(const std::shared_ptr<ui::NavigationItem>& item, const std::string& title,
                                    const std::shared_ptr<ui::Object>& controller, Action action);
  static void customAddButton(const std::shared_ptr<ui::NavigationItem>& item,
                              const std::shared_ptr<ui::Object>& controller, Action action);
  static void customDoneButton(const std::shared_ptr<ui::NavigationItem>& item,
                               const std::shared_ptr<ui::Object>& controller, Action action);
  // The title at its measured width in `font`, grey 0.2.
  static void customiOS9NavigationTitle(const std::string& title,
                                        const std::shared_ptr<ui::NavigationItem>& item,
                                        const ui::Font& font);
};
