#pragma once
// The home screen as the screens of every subsystem reach it (the application shell owns it): the screen
// depth marker, the push and page-origin flags, the module switches, the measuring title, the tab bar the
// measuring screen hides, and the navigation stack every pushed screen goes onto. One instance at a time,
// made on first use by the maker the shell installs at start-up.
//
// currentPage: 0 the Measure module is shown with nothing pushed over the home screen; 1 another module is
// shown, or a pushed screen has just gone back; 2 a screen pushed over the home screen is showing (pushed
// screens write 2 when they load or appear and 1 on back).

#include <functional>
#include <memory>
#include <string>

#include "common/shell/HomePageModule.h"

namespace ui {
class View;
class ViewController;
}  // namespace ui

inline constexpr char kNormalUserLoginPageFrom[] = "NormalUserLogin";

class HomeScreen {
 public:
  virtual ~HomeScreen() = default;

  // The held instance, made by the installed maker when none is held (null before the shell installs one).
  static std::shared_ptr<HomeScreen> sharedHomePage();
  // The held instance without making one.
  static std::shared_ptr<HomeScreen> existingHomePage();
  // Drops the held instance; the next sharedHomePage makes a new one.
  static void clearInstance();
  static void installMaker(std::function<std::shared_ptr<HomeScreen>()> maker);
  // Used by the home screen itself.
  static void hold(std::shared_ptr<HomeScreen> instance);

  virtual int currentPage() const = 0;
  virtual void setCurrentPage(int page) = 0;
  virtual bool isPush() const = 0;
  virtual void setIsPush(bool push) = 0;
  virtual const std::string& pageFrom() const = 0;
  virtual void setPageFrom(const std::string& pageFrom) = 0;
  virtual HomePageModule curModule() const = 0;

  // Switches by code; a switch by code does not change the tab bar's selection: callers select the module's
  // item with selectItem.
  virtual void addMeasureModule() = 0;
  virtual void addHistoryModule() = 0;
  virtual void addLearnModule() = 0;
  virtual void addSettingModule() = 0;
  virtual void selectItem(HomePageModule module) = 0;
  // The module's controller, when the module was made.
  virtual std::shared_ptr<ui::ViewController> moduleController(HomePageModule module) const = 0;

  // "测量中" while a measurement runs; the measuring screen's own title view again afterwards.
  virtual void setNavigationTitle1() = 0;
  virtual void setNavigationTitle2() = 0;
  // The tab bar as the measuring screen addresses it (hidden while a measurement runs).
  virtual std::shared_ptr<ui::View> tabBarController() const = 0;

  // The home screen's controller; its navigationController() holds every pushed screen.
  virtual std::shared_ptr<ui::ViewController> viewController() = 0;

  // Routes the pending push entries (also run when the home screen loads).
  virtual bool isLearnInformationRead() = 0;
  // Recomputes the red dot on the Discover item.
  virtual void reshBadgeOnItem() = 0;
  // A sign-out: every module out, the modules' controllers released, the instance dropped.
  virtual void unloadItself() = 0;
};
