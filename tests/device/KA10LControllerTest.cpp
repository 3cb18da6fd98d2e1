// The driver owner: which authentications become drivers and "DeviceConnect", and when drivers go.
#include <gtest/gtest.h>

#include "device/ka10l/KA10LController.h"
#include "device/protocol/DeviceNotificationNames.h"
#include "platform/foundation/NotificationCenter.h"
#include "tests/device/support/DeviceHubTest.h"

namespace devicetest {
namespace {

// Each observed post is stored with the driver count taken at the moment it was posted.
class KA10LControllerTest : public nxtest::TestEnvironment {
 protected:
  void SetUp() override {
    TestEnvironment::SetUp();
    controller = KA10LController::shareKA10LController();
    auto& center = platform::NotificationCenter::defaultCenter();
    // Both names go into one list, so the order of DeviceConnect against KA10LDeviceDidConnected
    // and the driver count at each post can be compared together.
    for (const char* name : {kDeviceConnectNotification, kKA10LDeviceDidConnectedNotification}) {
      center.addObserver(this, name, [this](const platform::Notification& n) {
        // "DeviceConnect" is delivered before a new monitor's driver is listed.
        posted.push_back(
            {n.name, n.userInfo["ID"].stringValue(), controller->getAllCurrentKA10LInstace().size()});
      });
    }
  }
  // Builds an authentication userInfo. Only ID, DeviceName and SerialNumber vary between the
  // tests.
  static platform::Value record(const std::string& id, const std::string& name = "KA10L",
                                const std::string& serial = "A1B2C3D4E5F6") {
    return platform::Value::makeDictionary(
        {{"ID", id}, {"DeviceName", name}, {"SerialNumber", serial}, {"ProtocolString", "com.vandu.BPV24"}});
  }
  void post(const char* name, const platform::Value& userInfo = {}) {
    platform::NotificationCenter::defaultCenter().post(name, nullptr, userInfo);
  }
  std::vector<std::string> driverIDs() {
    std::vector<std::string> ids;
    for (const auto& driver : controller->getAllCurrentKA10LInstace()) ids.push_back(driver->currentUUID());
    return ids;
  }

  // One observed post holds its name, the ID it carried and how many drivers the controller listed
  // at that moment. The defaulted == lets whole sequences be compared at once.
  struct Post {
    std::string name;
    std::string id;
    std::size_t driversListed;
    bool operator==(const Post&) const = default;
  };
  std::shared_ptr<KA10LController> controller;
  std::vector<Post> posted;
};

TEST_F(KA10LControllerTest, AuthenticatedMonitorsGetOneDriverEach) {
  // A device named KA30 authenticates but gets neither a driver nor a post.
  post(kDeviceAuthenSuccessNotification, record(kMonitorID, "KA30"));
  EXPECT_TRUE(posted.empty());
  EXPECT_TRUE(driverIDs().empty());

  post(kDeviceAuthenSuccessNotification, record(kMonitorID));
  // The repeated authentication for the same ID posts DeviceConnect again (the third entry below).
  // It makes no second driver and no second KA10LDeviceDidConnected.
  post(kDeviceAuthenSuccessNotification, record(kMonitorID));
  post(kDeviceAuthenSuccessNotification, record(kSecondMonitorID, "KA10L", "0A0B0C0D0E0F"));
  // The driver counts show the order for each monitor: for the first, DeviceConnect at 0 and then
  // KA10LDeviceDidConnected at 1; for the second, 1 and then 2.
  EXPECT_EQ(posted, (std::vector<Post>{{"DeviceConnect", kMonitorID, 0},
                                       {"KA10LDeviceDidConnected", kMonitorID, 1},
                                       {"DeviceConnect", kMonitorID, 1},
                                       {"DeviceConnect", kSecondMonitorID, 1},
                                       {"KA10LDeviceDidConnected", kSecondMonitorID, 2}}));
  EXPECT_EQ(driverIDs(), (std::vector<std::string>{kMonitorID, kSecondMonitorID}));
  // Drivers are listed in authentication order, and each takes its serial number from its record.
  EXPECT_EQ(controller->getAllCurrentKA10LInstace()[1]->serialNumber(), "0A0B0C0D0E0F");
}

TEST_F(KA10LControllerTest, DriversGoAfterTheirMonitorDisconnectsOrBluetoothGoesOff) {
  post(kDeviceAuthenSuccessNotification, record(kMonitorID));
  post(kDeviceAuthenSuccessNotification, record(kSecondMonitorID));
  auto first = controller->getAllCurrentKA10LInstace()[0];

  // A disconnect for an ID with no driver is ignored.
  post(kDeviceDisconnectNotification, platform::Value::makeDictionary({{"ID", "0B1C"}}));
  post(kDeviceDisconnectNotification, platform::Value::makeDictionary({{"ID", kMonitorID}}));
  // The disconnect is acted on later, so the driver stays listed until the 0.1 s step below.
  EXPECT_EQ(driverIDs().size(), 2u) << "not at once";
  advance(0.1);
  EXPECT_EQ(driverIDs(), std::vector<std::string>{kSecondMonitorID});

  // A dropped driver hears nothing more.
  std::vector<int> errors;
  // This error block would record a code if the dropped driver still heard disconnects for its ID.
  first->commandEnergy({}, [&](std::int32_t code) { errors.push_back(code); });
  post(kDeviceDisconnectNotification, platform::Value::makeDictionary({{"ID", kMonitorID}}));
  EXPECT_TRUE(errors.empty());

  post(kBTLEPowerOffNotification);
  // Power-off drops the remaining drivers after a delay that lies between 0.19 s and 0.21 s.
  advance(0.19);
  EXPECT_EQ(driverIDs().size(), 1u);
  advance(0.02);
  EXPECT_TRUE(driverIDs().empty());
  // A monitor that authenticates after the power-off gets a fresh driver.
  post(kDeviceAuthenSuccessNotification, record(kSecondMonitorID));
  EXPECT_EQ(driverIDs(), std::vector<std::string>{kSecondMonitorID});
}

}  // namespace
}  // namespace devicetest
