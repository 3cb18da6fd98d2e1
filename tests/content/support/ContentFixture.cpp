/*
 * Builds the world each content test runs in: a cloud simulator on loopback that both the cloud
 * services and the doctor-questions host point at, with the application's services installed on
 * top, and on demand a signed-in holder and the home screen in a key window. SetUp must come
 * before signIn, and showHome before openScreen or topScreen, which reach the navigation
 * controller through the home screen. TearDown drains pending work first, then hides and drops the
 * window and stops the simulator.
 */
#include "tests/content/support/ContentFixture.h"

#include "Cloud4Function/bootstrap/CloudMode.h"
#include "Cloud4Function/core/Cloud4CommonToolClass.h"
#include "Cloud4Function/facade/NXCloud4CoreClass.h"
#include "app/startup/ShellServicesStartup.h"
#include "common/shell/NXNavigationViewController.h"
#include "common/shell/ScreenRegistry.h"
#include "platform/foundation/Configuration.h"
#include "platform/foundation/UserDefaults.h"
#include "platform/ui/controllers/NavigationController.h"
#include "store/NXUserDatabaseControllerYQ.h"
#include "store/StoreStack.h"
#include "tests/Cloud4Function/support/LoopbackCloud.h"
#include "tools/cloud-sim/SimStore.h"

namespace contenttest {

namespace {
// The same server type goes to the facade and to CloudMode, so the two agree.
constexpr int kShippingServerType = 8;
constexpr int kAppBloodPressure = 6;
}  // namespace

void ContentFixture::SetUp() {
  TestEnvironment::SetUp();
  platform::Configuration::shared().set("wifi.localPort", 0);
  sim = nxtest::startLoopbackCloud(dataDirectory() / "cloud-sim");
  ASSERT_TRUE(sim);
  nxtest::useLoopbackCloud(sim->url());
  platform::Configuration::shared().set("familyDoctor.questionsHost", sim->url());
  installApplicationServices();
}

void ContentFixture::TearDown() {
  // Pending work runs out before the window goes and the simulator stops.
  runUntilIdle();
  if (window) window->setHidden(true);
  window.reset();
  sim->stop();
  TestEnvironment::TearDown();
}

std::shared_ptr<User> ContentFixture::signIn() {
  // The simulator stores the account with the MD5 digest of the password, while the login below
  // sends the plain password.
  holderNumber_ =
      sim->store().createAccount(kHolderName, Cloud4CommonToolClass::md5Digest(kHolderPassword))->id;
  auto facade = NXCloud4CoreClass::getCloudCoreClassInstance();
  facade->setConfigureInfoWithApp(kAppBloodPressure);
  facade->setConfigureInfoWithServerType(kShippingServerType);
  EXPECT_TRUE(facade->cloudCommandUserLogin(kHolderName, std::string(kHolderPassword), platform::Value(0)));
  // Lets the login's replies arrive before the local record is made.
  runUntilIdle();
  // The holder is also kept in the local store, then made the current user in the database, in the
  // defaults and in the cloud mode.
  auto context = StoreStack::shared().managedObjectContext();
  auto holder = context->insertNewObject<User>();
  holder->setNuvexaCloud(kHolderName);
  holder->setName("韩梅梅");
  holder->setPassword(std::string(kHolderPassword));
  holder->setCloudSerialNumber(holderNumber_);
  EXPECT_TRUE(context->save());
  NXUserDatabaseControllerYQ::setCurrentUser(kHolderName);
  platform::UserDefaults::standard().setString("myCurrentUN", kHolderName);
  CloudMode::setCloudModel(kShippingServerType, holder);
  runUntilIdle();
  return holder;
}

void ContentFixture::showHome() {
  window = std::make_shared<ui::Window>();
  window->makeKeyAndVisible();
  window->setRootViewController(NXNavigationViewController::sharedNXNavigationWithRootViewController(
      HomePageViewController::sharedHomePage()));
  driver.settle();
}

std::shared_ptr<ui::ViewController> ContentFixture::openScreen(const std::string& name) {
  std::shared_ptr<ui::ViewController> screen = ScreenRegistry::make(name);
  if (!screen) return nullptr;
  home()->viewController()->navigationController()->pushViewController(screen, true);
  driver.settle();
  return screen;
}

std::shared_ptr<ui::ViewController> ContentFixture::topScreen() const {
  return home()->viewController()->navigationController()->topViewController();
}

void ContentFixture::render(const std::string& name) const {
  const std::filesystem::path folder = NX_CONTENT_RENDERS;
  // Creates the folder on first use; later calls find it already there.
  std::filesystem::create_directories(folder);
  driver.screenshot(folder / (name + ".png"));
}

}  // namespace contenttest
