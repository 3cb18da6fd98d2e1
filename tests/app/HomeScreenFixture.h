#pragma once
// The home screen as the root of the navigation singleton in a key window, without the rest of start-up,
// with the module switches it announces recorded.

#include <memory>
#include <string>
#include <vector>

#include "app/home/HomePageViewController.h"
#include "app/startup/ShellServicesStartup.h"
#include "common/notifications/ShellNotifications.h"
#include "common/shell/NXNavigationViewController.h"
#include "platform/foundation/NotificationCenter.h"
#include "platform/ui/app/Window.h"
#include "platform/ui/testing/UiDriver.h"
#include "tests/support/TestEnvironment.h"

namespace shelltest {

class HomeScreenFixture : public nxtest::TestEnvironment {
 protected:
  void SetUp() override {
    TestEnvironment::SetUp();
    installApplicationServices();
    platform::NotificationCenter::defaultCenter().addObserver(
        this, kChangeModuleNotification, [this](const platform::Notification& n) {
          switches.push_back(n.userInfo["formModule"].description() + "->" +
                             n.userInfo["toModule"].description());
        });
  }
  // Shows the home screen (it loads and routes what is pending).
  void showHome() {
    window = std::make_shared<ui::Window>();
    window->makeKeyAndVisible();
    window->setRootViewController(NXNavigationViewController::sharedNXNavigationWithRootViewController(
        HomePageViewController::sharedHomePage()));
    driver.settle();
  }
  std::shared_ptr<HomePageViewController> home() const { return HomePageViewController::sharedHomePage(); }
  void tapItem(HomePageModule module) {
    driver.tap(*home()->tabBar()->viewForItem(home()->itemFor(module).get()));
    driver.settle();
  }

  std::shared_ptr<ui::Window> window;
  ui::testing::UiDriver driver;
  std::vector<std::string> switches;
};

}  // namespace shelltest
