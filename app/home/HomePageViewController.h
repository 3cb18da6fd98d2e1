#pragma once
// The home screen: a tab bar of four items at the bottom and above it the page of one module at a time
// (Measure, History, Discover, Me), each module's controller made once from the module registry
// (HomeModules) and kept; a red dot on Discover while unread articles wait; the routing of pushes the person
// opened (HomePagePushRouting.cpp). Other subsystems reach it through HomeScreen.

#include <map>
#include <memory>
#include <string>

#include "common/shell/HomeModules.h"
#include "common/shell/HomeScreen.h"
#include "platform/foundation/RunLoop.h"
#include "platform/ui/bars/TabBar.h"
#include "platform/ui/controllers/ViewController.h"

class HomePageViewController : public ui::ViewController, public HomeScreen, public ui::TabBarDelegate {
 public:
  static constexpr int kWaitTicks = 15;
  static constexpr double kWaitTickSeconds = 1.0;
  static constexpr double kTitleMargin = 50;

  HomePageViewController();
  ~HomePageViewController() override;

  // The held instance, made from the interface file "HomePageViewController" when none is held.
  static std::shared_ptr<HomePageViewController> sharedHomePage();
  static void clearInstance() { HomeScreen::clearInstance(); }

  // HomeScreen.
  int currentPage() const override { return currentPage_; }
  void setCurrentPage(int page) override { currentPage_ = page; }
  bool isPush() const override { return isPush_; }
  void setIsPush(bool push) override { isPush_ = push; }
  const std::string& pageFrom() const override { return pageFrom_; }
  void setPageFrom(const std::string& pageFrom) override { pageFrom_ = pageFrom; }
  HomePageModule curModule() const override { return curModule_; }
  void addMeasureModule() override;
  void addHistoryModule() override;
  void addLearnModule() override;
  void addSettingModule() override;
  void selectItem(HomePageModule module) override;
  std::shared_ptr<ui::ViewController> moduleController(HomePageModule module) const override;
  void setNavigationTitle1() override;
  void setNavigationTitle2() override;
  std::shared_ptr<ui::View> tabBarController() const override { return tabBar_; }
  std::shared_ptr<ui::ViewController> viewController() override { return strongAs<ui::ViewController>(); }
  bool isLearnInformationRead() override;
  void reshBadgeOnItem() override;
  void unloadItself() override;

  // Takes every module's view out of the home screen's view.
  void removeAllModule();
  // The reading wait (HomePagePushRouting.cpp): a tick of its timer, and the merged download.
  void homePageDownTimer();
  void downloadMemberBPDataSuccess();

  void viewDidLoad() override;
  void tabBarDidSelectItem(ui::TabBar& tabBar, ui::TabBarItem& item) override;

  const std::shared_ptr<ui::TabBar>& tabBar() const { return tabBar_; }
  std::shared_ptr<ui::TabBarItem> itemFor(HomePageModule module) const;
  const platform::TimerRef& homepageDownTimer() const { return homepageDownTimer_; }
  // The ticks left of the reading wait.
  static int waitTicksLeft();

 protected:
  std::vector<std::shared_ptr<ui::ViewController>> childrenForAppearance() const override;

 private:
  struct Module {
    HomeModule made;
    std::string title;
  };
  void switchTo(HomePageModule code, const char* eventKey);
  Module& module(HomePageModule code);
  void showTitle(const Module& shown);
  void moveAppearance(const std::shared_ptr<ui::ViewController>& leaving,
                      const std::shared_ptr<ui::ViewController>& entering);
  // Push routing steps.
  bool routeArticle(const char* arrayName, const std::string& kind);
  void routeReading();
  void startReadingWait(const platform::Value& userId);
  void endReadingWait();

  std::string pageFrom_;
  HomePageModule curModule_ = static_cast<HomePageModule>(0);
  std::map<HomePageModule, Module> modules_;
  std::shared_ptr<ui::TabBar> tabBar_;
  std::shared_ptr<ui::TabBarItem> measureItem_, historyItem_, learnItem_, settingItem_;
  bool isPush_ = false;
  int currentPage_ = 0;
  platform::TimerRef homepageDownTimer_;
  bool observingDownload_ = false;
  bool observingMembers_ = false;
};
