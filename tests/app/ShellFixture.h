#pragma once
// The application started as the phone starts it, on the virtual clock, against the loopback cloud: an
// account kept on the phone as the sign-in screens leave it (and known to the cloud), launch options,
// recording stand-ins of the service operations, and the screen as a person sees it.

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "Cloud4Function/core/Cloud4CommonToolClass.h"
#include "Cloud4Function/tokens/CloudTokenStore.h"
#include "app/delegate/AppDelegate.h"
#include "app/home/HomePageViewController.h"
#include "app/placeholders/PlaceholderScreen.h"
#include "app/services/FacadeServiceOperations.h"
#include "app/startup/ShellServicesStartup.h"
#include "common/shell/ApplicationDelegateState.h"
#include "common/shell/NXNavigationViewController.h"
#include "platform/foundation/Configuration.h"
#include "platform/foundation/ProcessReset.h"
#include "platform/foundation/UserDefaults.h"
#include "platform/net/HttpClient.h"
#include "platform/statistics/StatisticsService.h"
#include "platform/ui/app/Application.h"
#include "platform/ui/app/Window.h"
#include "platform/ui/bars/BarItem.h"
#include "platform/ui/bars/NavigationItem.h"
#include "platform/ui/testing/UiDriver.h"
#include "store/NXUserDatabaseControllerYQ.h"
#include "store/StoreStack.h"
#include "tests/Cloud4Function/support/LoopbackCloud.h"
#include "tests/app/RecordingOperations.h"
#include "tests/store/RecordingServiceOperations.h"
#include "tests/support/TestEnvironment.h"
#include "tools/cloud-sim/CloudSim.h"
#include "tools/cloud-sim/SimStore.h"

namespace shelltest {

inline constexpr char kHolderName[] = "13800000000";
inline constexpr char kHolderPassword[] = "secret-1";

class ShellFixture : public nxtest::TestEnvironment {
 protected:
  void SetUp() override {
    TestEnvironment::SetUp();
    sim = nxtest::startLoopbackCloud(dataDirectory() / "cloud-sim");
    ASSERT_TRUE(sim);
    nxtest::useLoopbackCloud(sim->url());
    installApplicationServices();
    StoreServiceOperations::install(storeOperations);
    ShellServiceOperations::install(shellOperations);
  }
  void TearDown() override {
    runUntilIdle();
    sim->stop();
    TestEnvironment::TearDown();
  }

  // An account known to the cloud and kept on the phone as the current user, its password in the keychain.
  std::shared_ptr<User> keepAccount(const std::string& name = kHolderName,
                                    const nlohmann::json& profile = nlohmann::json::object()) {
    auto account =
        sim->store().createAccount(name, Cloud4CommonToolClass::md5Digest(kHolderPassword), profile);
    auto context = StoreStack::shared().managedObjectContext();
    auto user = context->insertNewObject<User>();
    user->setNuvexaCloud(name);
    user->setPassword(std::string(kHolderPassword));
    user->setCloudSerialNumber(account ? account->id : 0);
    context->save();
    NXUserDatabaseControllerYQ::setCurrentUser(name);
    return user;
  }

  // The account with the tokens its last session left, so that the requests at start-up need no sign-in.
  std::shared_ptr<User> keepSignedInAccount() {
    auto user = keepAccount();
    std::int64_t id = user->cloudSerialNumber().value_or(0);
    cloudsim::SimTokens tokens = sim->store().issueTokens(id);
    CloudTokenStore::save(std::to_string(id), platform::Value::makeDictionary(
                                                  {{"Token", tokens.access}, {"ReToken", tokens.refresh}}));
    return user;
  }
  // The facade's own service operations in place of the recording ones.
  void useFacadeOperations() {
    auto operations = std::make_shared<FacadeServiceOperations>();
    StoreServiceOperations::install(operations);
    ShellServiceOperations::install(operations);
  }

  // The program started again on the same data folder: every singleton forgotten, the services made anew.
  void restartProcess() {
    runUntilIdle();
    platform::runProcessResets();
    nxtest::useLoopbackCloud(sim->url());
    installApplicationServices();
    StoreServiceOperations::install(storeOperations);
    ShellServiceOperations::install(shellOperations);
  }

  void launch(const platform::Value& options = platform::Value::makeDictionary()) {
    delegate = std::make_shared<AppDelegate>();
    ui::Application::shared().launch(delegate, options);
    runUntilIdle();
  }
  // Past the splash, cloud answers in.
  void passSplash() {
    advance(AppDelegate::kSplashSeconds);
    driver.settle();
    runUntilIdle();
  }

  std::shared_ptr<ui::ViewController> root() const { return delegate->window->rootViewController(); }
  std::shared_ptr<ui::ViewController> topScreen() const {
    auto navigation = std::dynamic_pointer_cast<ui::NavigationController>(root());
    return navigation ? navigation->topViewController() : nullptr;
  }
  // Taps the back button of the screen on top.
  void tapBack() {
    auto item = topScreen()->navigationItem()->leftBarButtonItem();
    ASSERT_TRUE(item && item->customView());
    driver.tap(*item->customView());
    driver.settle();
    runUntilIdle();
  }
  std::shared_ptr<PlaceholderScreen> topPlaceholder() const {
    return std::dynamic_pointer_cast<PlaceholderScreen>(topScreen());
  }
  std::shared_ptr<HomePageViewController> home() const { return HomePageViewController::sharedHomePage(); }

  std::string defaultsText(const char* key) const {
    return platform::UserDefaults::standard().string(key).value_or("<missing>");
  }
  // The queue numbers of the account requests the cloud received, in order, by operation word.
  std::vector<std::string> accountRequests() const {
    std::vector<std::string> seen;
    for (const auto& request : sim->requests()) {
      auto queue = request.form.find("QueueNum");
      seen.push_back(request.word + " " + (queue == request.form.end() ? "-" : queue->second));
    }
    return seen;
  }
  long requestCount(const std::string& request) const {
    std::vector<std::string> seen = accountRequests();
    return std::count(seen.begin(), seen.end(), request);
  }
  std::vector<statistics::StatisticsRecord> statisticsRecords() const {
    return statistics::StatisticsService::shared().records();
  }

  std::unique_ptr<cloudsim::CloudSim> sim;
  std::shared_ptr<storetest::RecordingServiceOperations> storeOperations =
      std::make_shared<storetest::RecordingServiceOperations>();
  std::shared_ptr<RecordingShellOperations> shellOperations = std::make_shared<RecordingShellOperations>();
  std::shared_ptr<AppDelegate> delegate;
  ui::testing::UiDriver driver;
};

inline statistics::StatisticsRecord page(const std::string& name) {
  return {statistics::StatisticsRecord::Kind::Page, name, {}, {}};
}
inline statistics::StatisticsRecord event(const std::string& category, const std::string& key) {
  return {statistics::StatisticsRecord::Kind::Event, {}, category, key};
}

}  // namespace shelltest
