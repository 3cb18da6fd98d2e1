/*
 * Gives the service-page tests the same world as the content tests: a loopback cloud simulator
 * serving both the cloud and the doctor-questions host, the application's services, a signed-in
 * holder and the home screen in a key window. Sign-in is handed to nxtest::signInHolder;
 * everything else follows the same order, with showHome needed before openScreen or topScreen
 * because both go through the home screen's navigation controller.
 */
#include "tests/content/support/ServicePagesFixture.h"

#include "app/startup/ShellServicesStartup.h"
#include "common/shell/NXNavigationViewController.h"
#include "common/shell/ScreenRegistry.h"
#include "platform/foundation/Configuration.h"
#include "platform/ui/controllers/NavigationController.h"
#include "tests/Cloud4Function/support/LoopbackCloud.h"
#include "tests/Cloud4Function/support/SignedInHolder.h"

namespace servicepagestest {

void ServicePagesFixture::SetUp() {
  TestEnvironment::SetUp();
  platform::Configuration::shared().set("wifi.localPort", 0);
  sim = nxtest::startLoopbackCloud(dataDirectory() / "cloud-sim");
  ASSERT_TRUE(sim);
  nxtest::useLoopbackCloud(sim->url());
  platform::Configuration::shared().set("familyDoctor.questionsHost", sim->url());
  installApplicationServices();
}

void ServicePagesFixture::TearDown() {
  // Pending work runs out before the window goes and the simulator stops.
  runUntilIdle();
  if (window) window->setHidden(true);
  window.reset();
  sim->stop();
  TestEnvironment::TearDown();
}

std::shared_ptr<User> ServicePagesFixture::signIn() {
  std::shared_ptr<User> holder = nxtest::signInHolder(*sim, kHolderName, kHolderPassword, "韩梅梅");
  // A holder without a cloud serial number reads as 0.
  holderNumber_ = holder->cloudSerialNumber().value_or(0);
  return holder;
}

void ServicePagesFixture::showHome() {
  window = std::make_shared<ui::Window>();
  window->makeKeyAndVisible();
  window->setRootViewController(NXNavigationViewController::sharedNXNavigationWithRootViewController(
      HomePageViewController::sharedHomePage()));
  driver.settle();
}

std::shared_ptr<ui::ViewController> ServicePagesFixture::openScreen(const std::string& name) {
  std::shared_ptr<ui::ViewController> screen = ScreenRegistry::make(name);
  if (!screen) return nullptr;
  // Pushed animated, then settled so the screen is on top when returned.
  home()->viewController()->navigationController()->pushViewController(screen, true);
  driver.settle();
  return screen;
}

std::shared_ptr<ui::ViewController> ServicePagesFixture::topScreen() const {
  return home()->viewController()->navigationController()->topViewController();
}

void ServicePagesFixture::render(const std::string& name) const {
  const std::filesystem::path folder = NX_CONTENT_RENDERS;
  std::filesystem::create_directories(folder);
  driver.screenshot(folder / (name + ".png"));
}

}  // namespace servicepagestest
