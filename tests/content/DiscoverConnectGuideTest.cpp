// The Discover tab's part in the smart-home library's Wi-Fi connect guide, end to end: the tab's guide (which
// no screen shows; the person's connect is played on it here) puts the simulated KA50 on the home network,
// and the tab binds the first device of the list it holds to the account at the loopback cloud.

#include <gmock/gmock.h>

#include "platform/foundation/Configuration.h"
#include "platform/foundation/RunLoop.h"
#include "platform/smarthome/DeviceExchange.h"
#include "tests/content/ContentFixture.h"
#include "tools/cloud-sim/SimFault.h"
#include "tools/monitor-sim/SimulatedWifiMonitor.h"

namespace contenttest {
namespace {

// Only what never comes reaches the limit of a real-time wait; a busy machine comes well within it.
constexpr double kRealWaitSeconds = 60;

class DiscoverConnectGuideTest : public ContentFixture {
 protected:
  void SetUp() override {
    ContentFixture::SetUp();
    startSignedIn();
    discover = openDiscover();
    ASSERT_TRUE(discover && discover->deviceConnectGuide());
  }
  // A monitor waiting at its access point, where the library looks for it.
  std::shared_ptr<monitorsim::SimulatedWifiMonitor> place(monitorsim::WifiMonitorIdentity identity,
                                                          std::uint16_t port = 0) {
    auto placed = monitorsim::SimulatedWifiMonitor::make(std::move(identity), port);
    platform::Configuration::shared().set("smarthome.devicePort", placed->port());
    return placed;
  }
  // The monitor back at its access point, as after a reset: the same device where it listened.
  void reset(std::shared_ptr<monitorsim::SimulatedWifiMonitor>& monitor, bool givesToken) {
    const monitorsim::WifiMonitorIdentity identity = monitor->identity();
    const std::uint16_t port = monitor->port();
    monitor.reset();
    monitor = place(identity, port);
    ASSERT_EQ(monitor->port(), port);
    monitor->setGivesToken(givesToken);
  }
  // The person connects the monitor through the tab's guide; the tab hears of it and does what follows.
  void connect(const monitorsim::SimulatedWifiMonitor& monitor) {
    discover->deviceConnectGuide()->connect(monitor.identity().network, monitor.identity().password);
    ASSERT_TRUE(platform::RunLoop::main().runUntil([&] { return monitor.joined(); }, kRealWaitSeconds));
    runUntilIdle();
  }
  std::vector<nlohmann::json> boundAtTheCloud() const {
    return sim->store().items(sim->store().account(shelltest::kHolderName)->id, "ka50");
  }
  std::size_t bindRequests() const { return sim->requestsFor("KA50_Bind").size(); }

  std::shared_ptr<BPLearnViewController> discover;
};

monitorsim::WifiMonitorIdentity secondMonitor(const std::string& suffix) {
  monitorsim::WifiMonitorIdentity identity;
  identity.did = "AC233F3C" + suffix;
  identity.accessPoint = "nuvexa-bp-ka50-" + suffix;
  return identity;
}

TEST_F(DiscoverConnectGuideTest, TheFirstDeviceOfTheHeldListIsBoundWithATokenAskedOfIt) {
  EXPECT_EQ(discover->deviceConnectGuide()->deviceApPrefix(), "nuvexa-bp-ka50");
  auto monitor = place({});

  // Nothing was held yet: the list is fetched, nothing bound.
  connect(*monitor);
  ASSERT_EQ(discover->deviceList().size(), 1u);
  EXPECT_EQ(discover->deviceList().front().did, monitor->identity().did);
  EXPECT_EQ(monitor->tokensGiven(), 0);
  EXPECT_EQ(bindRequests(), 0u);

  // A monitor that gives no token is not bound.
  reset(monitor, false);
  connect(*monitor);
  advance(smarthome::kDeviceAnswerSeconds);
  EXPECT_EQ(bindRequests(), 0u);
  EXPECT_FALSE(discover->deviceList().front().token);

  reset(monitor, true);
  connect(*monitor);
  EXPECT_EQ(monitor->tokensGiven(), 1);
  std::vector<nlohmann::json> bound = boundAtTheCloud();
  ASSERT_EQ(bound.size(), 1u);
  EXPECT_EQ(bound[0]["MAC"], monitor->identity().did);
  EXPECT_EQ(bound[0]["Token"], monitor->identity().token);
  ASSERT_EQ(discover->deviceList().size(), 1u);
  EXPECT_TRUE(discover->deviceList().front().isBind) << "the list was fetched again";
  EXPECT_EQ(discover->deviceList().front().token, monitor->identity().token);

  auto other = place(secondMonitor("2A11"));
  connect(*other);
  EXPECT_EQ(bindRequests(), 1u) << "a bound device is left alone";
  EXPECT_EQ(other->tokensGiven(), 0);
  EXPECT_EQ(discover->deviceList().size(), 2u);
}

TEST_F(DiscoverConnectGuideTest, ADeviceThatHoldsItsTokenIsBoundWithItWithoutAskingAgain) {
  auto monitor = place({});
  connect(*monitor);
  reset(monitor, true);
  sim->script("KA50_Bind", cloudsim::SimFault::htmlError());
  connect(*monitor);
  ASSERT_EQ(bindRequests(), 1u);
  EXPECT_TRUE(boundAtTheCloud().empty());
  ASSERT_EQ(discover->deviceList().size(), 1u);
  EXPECT_FALSE(discover->deviceList().front().isBind);
  EXPECT_EQ(discover->deviceList().front().token, monitor->identity().token) << "the refused device keeps it";

  auto other = place(secondMonitor("2A11"));
  connect(*other);
  std::vector<nlohmann::json> bound = boundAtTheCloud();
  ASSERT_EQ(bound.size(), 1u);
  EXPECT_EQ(bound[0]["MAC"], monitor->identity().did);
  EXPECT_EQ(bound[0]["Token"], monitor->identity().token);
  EXPECT_EQ(monitor->tokensGiven(), 1);
  EXPECT_EQ(other->tokensGiven(), 0);
  EXPECT_TRUE(discover->deviceList().front().isBind);
}

}  // namespace
}  // namespace contenttest
