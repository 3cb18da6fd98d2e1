// The Wi-Fi monitor's screens end to end: the set-up page brings the simulated KA50 onto the home network
// through the smart-home library's guide and binds it to the account at the loopback cloud; the monitor's
// page. The scan page opens the code scanner, and is tested with it (tests/content).

#include <gmock/gmock.h>

#include "app/wifi/KA50CViewController.h"
#include "app/wifi/NXBpmDeviceInfoViewController.h"
#include "app/wifi/WifiMonitorBinding.h"
#include "common/shell/PushedPage.h"
#include "platform/foundation/RunLoop.h"
#include "platform/smarthome/DeviceExchange.h"
#include "platform/ui/views/Label.h"
#include "platform/ui/views/Switch.h"
#include "tests/app/ShellFixture.h"
#include "tools/monitor-sim/SimulatedWifiMonitor.h"

namespace {

// Only what never comes reaches the limit of a real-time wait; a busy machine comes well within it.
constexpr double kRealWaitSeconds = 60;
constexpr char kGuideFailure[] = "未能连接设备，请检查后重试。";

class WifiMonitorScreensTest : public shelltest::ShellFixture {
 protected:
  void SetUp() override {
    ShellFixture::SetUp();
    smarthome::DeviceBindingService::install(std::make_shared<WifiMonitorBinding>());
    monitor = placeMonitor({});
    keepAccount();
    launch();
    passSplash();
  }
  // A monitor waiting to be set up; the library looks for it where it listens.
  std::shared_ptr<monitorsim::SimulatedWifiMonitor> placeMonitor(monitorsim::WifiMonitorIdentity identity) {
    auto placed = monitorsim::SimulatedWifiMonitor::make(std::move(identity));
    platform::Configuration::shared().set("smarthome.devicePort", placed->port());
    return placed;
  }
  template <class Page>
  std::shared_ptr<Page> open() {
    auto page = std::make_shared<Page>();
    pushPage(page);
    driver.settle();
    return page;
  }
  // Types into the guide's screen and connects, as the person setting the monitor up does.
  void connect(const std::string& network, const std::string& password) {
    for (auto [field, text] : {std::pair{"ssidField", network}, std::pair{"passwordField", password}}) {
      auto view = driver.find(field);
      ASSERT_TRUE(view) << field;
      driver.tap(*view);
      driver.type(text);
    }
    driver.tap(*driver.find("connectButton"));
  }
  // The main queue runs, and the sockets are heard, with the virtual clock standing still.
  bool waitFor(const std::function<bool()>& done) {
    return platform::RunLoop::main().runUntil(done, kRealWaitSeconds);
  }
  std::vector<nlohmann::json> boundAtTheCloud() const {
    return sim->store().items(sim->store().account(shelltest::kHolderName)->id, "ka50");
  }
  // Pictures to look at while building, beside the test program whatever folder it runs from.
  void render(const std::string& name) {
    std::filesystem::create_directories(NX_APP_RENDERS);
    driver.screenshot(std::filesystem::path(NX_APP_RENDERS) / ("wifi-" + name + ".png"), 2);
  }

  std::shared_ptr<monitorsim::SimulatedWifiMonitor> monitor;
};

TEST_F(WifiMonitorScreensTest, TheGuideConnectsTheMonitorAndThePageBindsItWithItsToken) {
  auto page = open<KA50CViewController>();
  ASSERT_TRUE(driver.find("ssidField")) << "the guide's screen is up";
  EXPECT_EQ(page->deviceConnectGuide()->deviceApPrefix(), "nuvexa-bp-ka50");
  connect("Nuvexa-Home", "home-pass-1");
  ASSERT_TRUE(waitFor([&] {
    return page->deviceList() && !page->deviceList()->empty() && page->deviceList()->front().isBind;
  }));
  EXPECT_TRUE(monitor->joined());
  EXPECT_EQ(monitor->tokensGiven(), 1);
  driver.settle();
  EXPECT_FALSE(driver.find("ssidField")) << "the guide closed";

  auto binds = sim->requestsFor("KA50_Bind");
  ASSERT_EQ(binds.size(), 1u);
  std::vector<nlohmann::json> bound = boundAtTheCloud();
  ASSERT_EQ(bound.size(), 1u);
  EXPECT_EQ(bound[0]["MAC"], "AC233F3C2A10");
  EXPECT_EQ(bound[0]["Model"], "nuvexa.bp.ka50");
  EXPECT_EQ(bound[0]["Token"], "6b1d0f3a9e27c4588a0d2e71f3b94c6e");
  EXPECT_EQ(page->deviceList()->front().token, "6b1d0f3a9e27c4588a0d2e71f3b94c6e");
}

TEST_F(WifiMonitorScreensTest, WhatStopsTheSetUpBindsNothing) {
  struct Case {
    const char* what;
    std::string network;
    std::string password;
    std::string prefix;
    bool givesToken;
    bool joins;
  };
  const Case cases[] = {
      {"a wrong password", "Nuvexa-Home", "wrong", "nuvexa-bp-ka50-77aa", true, false},
      {"an access point of another kind", "Nuvexa-Home", "home-pass-1", "other-scale-77aa", true, false},
      {"a monitor that keeps its token", "Nuvexa-Home", "home-pass-1", "nuvexa-bp-ka50-77aa", false, true},
  };
  for (const Case& c : cases) {
    monitorsim::WifiMonitorIdentity identity;
    identity.accessPoint = c.prefix;
    monitor = placeMonitor(identity);
    monitor->setGivesToken(c.givesToken);
    auto page = open<KA50CViewController>();
    connect(c.network, c.password);
    if (c.joins) {
      ASSERT_TRUE(waitFor([&] { return monitor->joined(); })) << c.what;
      driver.settle();
      advance(smarthome::kDeviceAnswerSeconds);
    } else {
      ASSERT_TRUE(waitFor([&] { return driver.findByText(kGuideFailure) != nullptr; })) << c.what;
      driver.tap(*driver.findByText("取消"));
      driver.settle();
    }
    EXPECT_EQ(monitor->joined(), c.joins) << c.what;
    EXPECT_TRUE(sim->requestsFor("KA50_Bind").empty()) << c.what;
    EXPECT_TRUE(boundAtTheCloud().empty()) << c.what;
    popPage(*page);
    driver.settle();
  }
}

TEST_F(WifiMonitorScreensTest, AFirstDeviceBoundAlreadyIsNotBoundAgain) {
  auto first = open<KA50CViewController>();
  connect("Nuvexa-Home", "home-pass-1");
  ASSERT_TRUE(waitFor([&] { return first->deviceList() && first->deviceList()->front().isBind; }));
  popPage(*first);
  driver.settle();

  monitorsim::WifiMonitorIdentity second;
  second.did = "AC233F3C2A11";
  second.accessPoint = "nuvexa-bp-ka50-2a11";
  auto other = placeMonitor(second);
  auto page = open<KA50CViewController>();
  connect("Nuvexa-Home", "home-pass-1");
  ASSERT_TRUE(waitFor([&] { return page->deviceList() && page->deviceList()->size() == 2; }));
  runUntilIdle();
  EXPECT_EQ(sim->requestsFor("KA50_Bind").size(), 1u);
  EXPECT_EQ(other->tokensGiven(), 0);
}

TEST_F(WifiMonitorScreensTest, TheMonitorsPageOpensWithItsSwitchOff) {
  auto page = open<NXBpmDeviceInfoViewController>();
  EXPECT_FALSE(page->bpmMeasureButton()->isOn());
  EXPECT_EQ(page->SerialNumberLabel()->text(), "");
  EXPECT_EQ(page->FirmwareVersionLabel()->text(), "");
  EXPECT_TRUE(driver.findByText("我的血压计"));
  render("monitor-page");
  page->back();
  driver.settle();
  EXPECT_NE(topScreen(), page);
}

}  // namespace
