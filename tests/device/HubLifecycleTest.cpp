// The hub's device lists, account events, disconnects and what a disconnect takes with it.
#include <gtest/gtest.h>

#include "common/notifications/AccountNotifications.h"
#include "device/protocol/DeviceNotificationNames.h"
#include "device/services/DeviceCloudServices.h"
#include "platform/foundation/NotificationCenter.h"
#include "tests/device/support/DeviceHubTest.h"

namespace devicetest {
namespace {

// Records each anonymous data type registration instead of reaching a cloud, and reports success.
class RecordingCloudServices : public DeviceCloudServices {
 public:
  std::vector<std::pair<int, std::string>> registered;
  bool cloudCommandAddAnomityDataType(int dataType, const std::string& serialNub) override {
    registered.emplace_back(dataType, serialNub);
    return true;
  }
};

using LifecycleTest = DeviceHubTest;

// Posts with no sender object, in the way account and device events reach the hub.
void post(const char* name, platform::Value userInfo = {}) {
  platform::NotificationCenter::defaultCenter().post(name, nullptr, std::move(userInfo));
}

// A connected-device record holding the four keys the hub reads.
platform::Value device(const char* id, const char* name, const char* protocol, const char* serial = "") {
  return platform::Value::makeDictionary(
      {{"ID", id}, {"DeviceName", name}, {"ProtocolString", protocol}, {"SerialNumber", serial}});
}

TEST_F(LifecycleTest, AccountEventsDriveTheMonitorScan) {
  // Logging in and registering each open the monitor mask 0x0800, while a guest login opens 0x1806
  // instead.
  post(kUserLogInSuccessNotification);
  post(kUserRegisterSuccessNotification);
  post(kGuestUserLogInSuccessNotification);
  EXPECT_EQ(ble_->openedMasks, (std::vector<unsigned>{0x0800, 0x0800, 0x1806}));

  attachAuthenticatedMonitor();
  // Logging out closes 0x0800 once, cancels all connections once and drops the monitor together
  // with its authentication.
  post(kUserLogOutSuccessNotification);
  runUntilIdle();
  EXPECT_EQ(ble_->closedMasks, std::vector<unsigned>{0x0800});
  EXPECT_EQ(ble_->cancelAllCount, 1);
  EXPECT_FALSE(ble_->isAttached(kMonitorID));
  EXPECT_FALSE(hub_->isAuthenticated(kMonitorID));
}

TEST_F(LifecycleTest, ConnectedDevicesAreListedOnceAndScalesRegisteredWithTheCloud) {
  auto cloud = std::make_shared<RecordingCloudServices>();
  // Installed before the connects, so that the hub's registrations land in cloud.
  DeviceCloudServices::install(cloud);
  post(kDeviceConnectNotification, device("A", "KA10L", kKA10LProtocol, "AA"));
  // The repeat of A with the same serial is not listed again, but A with serial A2 is. The empty
  // record is ignored, which leaves four entries: A/AA, B, C and A/A2.
  post(kDeviceConnectNotification, device("A", "KA10L", kKA10LProtocol, "AA"));
  post(kDeviceConnectNotification, device("B", "SG20S", "com.vandu.BWSV01", "BB"));
  post(kDeviceConnectNotification, device("C", "OX10", "com.vandu.POV11", "CC"));
  post(kDeviceConnectNotification, device("A", "KA10L", kKA10LProtocol, "A2"));
  post(kDeviceConnectNotification, platform::Value::makeDictionary());
  EXPECT_EQ(hub_->getAllConnectDevice().size(), 4u);
  // Only B, as type 3, and C, as type 17, are registered; the KA10L monitor is not.
  EXPECT_EQ(cloud->registered, (std::vector<std::pair<int, std::string>>{{3, "BB"}, {17, "CC"}}));

  // Disconnecting ID A removes only its first entry. B, C and A/A2 remain, so A2 sits at index 2.
  post(kDeviceDisconnectNotification, platform::Value::makeDictionary({{"ID", "A"}}));
  ASSERT_EQ(hub_->getAllConnectDevice().size(), 3u);
  EXPECT_EQ(hub_->getAllConnectDevice()[2]["SerialNumber"].string(), "A2");
}

TEST_F(LifecycleTest, BluetoothOffKeepsOnlyTheWifiAndRawDevices) {
  post(kDeviceConnectNotification, device("001122AABBCC", "SG30", "com.vandu.BFSV01"));
  post(kDeviceConnectNotification, device("2", "P930", "com.vandu.P930"));
  attachAuthenticatedMonitor();
  post(kDeviceConnectNotification, device(kMonitorID, "KA10L", kKA10LProtocol));
  // Powering Bluetooth off drops the monitor and its authentication but keeps the Wi-Fi scale and
  // the P930, in the order they connected.
  post(kBTLEPowerOffNotification);
  ASSERT_EQ(hub_->getAllConnectDevice().size(), 2u);
  EXPECT_EQ(hub_->getAllConnectDevice()[0]["ID"].string(), "001122AABBCC");
  EXPECT_EQ(hub_->getAllConnectDevice()[1]["ID"].string(), "2");
  EXPECT_FALSE(hub_->isAuthenticated(kMonitorID));
}

TEST_F(LifecycleTest, PersistentDevicesGetNoKeepAlive) {
  // A device outside the persistent list needs a keep-alive. Adding an ID removes that need for
  // that ID alone, and deleting it restores the need.
  EXPECT_TRUE(hub_->needPersistent(""));
  hub_->addPersistentDevice("4");
  hub_->addPersistentDevice("");
  EXPECT_FALSE(hub_->needPersistent("4"));
  EXPECT_TRUE(hub_->needPersistent("5"));
  hub_->delPersistentDevice("4");
  EXPECT_TRUE(hub_->needPersistent("4"));
}

TEST_F(LifecycleTest, AReconnectedMonitorStartsAFreshSessionAndNothingOldFiresAgainstIt) {
  record(kDeviceTimeOutNotification);
  record(kDeviceAuthenSuccessNotification);
  auto monitor = attachAuthenticatedMonitor();
  // The silent monitor neither acknowledges nor answers, so the command stays pending and is
  // resent.
  monitor->faults().silent = true;
  hub_->sendData({0xA1, 0x20, 0x00, 0x00, 0x00}, kMonitorID, kKA10LProtocol, true, 0, 0, false);
  // 0.7 s is past the first resend, so the old command is partway through its schedule when the
  // link drops.
  advance(0.7);
  // The link drops and the monitor comes back at once.
  ble_->detach(kMonitorID);
  ble_->clearWrites();
  auto again = attachAuthenticatedMonitor();
  // One success for each attach.
  EXPECT_EQ(posted(kDeviceAuthenSuccessNotification).size(), 2u);

  // Its challenge is numbered from 1 again, and the old command is neither resent nor reported.
  ASSERT_GE(ble_->writesTo(kMonitorID).size(), 2u);
  // The challenge frames are numbered 1 and 3: the new session restarts the numbering and steps by
  // two.
  EXPECT_EQ(ble_->writesTo(kMonitorID)[0].frame[3], 1);
  EXPECT_EQ(ble_->writesTo(kMonitorID)[1].frame[3], 3);
  const std::size_t writes = ble_->writesTo(kMonitorID).size();
  // Ten seconds cover the old command's whole resend and time-out schedule.
  advance(10);
  EXPECT_EQ(ble_->writesTo(kMonitorID).size(), writes);
  EXPECT_TRUE(posted(kDeviceTimeOutNotification).empty());
  EXPECT_TRUE(hub_->isAuthenticated(kMonitorID));
}

TEST_F(LifecycleTest, ADisconnectDuringTheHandshakeFreesTheHubAtOnce) {
  auto monitor = attachMonitor();
  monitor->faults().disconnectAtPhoneFrame = 2;  // the second half of the challenge
  advance(0.5);
  runUntilIdle();
  ASSERT_FALSE(ble_->isAttached(kMonitorID));
  // The hub's handshake flag reads 1 again straight after the disconnect, and a new attach
  // authenticates within 0.5 s.
  EXPECT_EQ(hub_->authenFlag(), 1);
  auto again = attachMonitor();
  advance(0.5);
  EXPECT_TRUE(hub_->isAuthenticated(kMonitorID));
  advance(10);
  // No timer left from the broken handshake cancels the new connection later.
  EXPECT_TRUE(ble_->cancelledDevices.empty());
}

TEST_F(LifecycleTest, AHalfReceivedMessageDoesNotSurviveADisconnect) {
  auto monitor = attachAuthenticatedMonitor();
  record(kKA10LProtocol);
  // A one-frame device message; only its first five bytes arrive before the link drops.
  platform::Data first = monitorsim::deviceFrame(0xF0, 0x40, {0xA1, 0x3E, 0x0A, 0x00});
  monitor->sendRaw(platform::Data(first.begin(), first.begin() + 5));
  runUntilIdle();
  ble_->detach(kMonitorID);
  auto again = attachAuthenticatedMonitor();
  again->send({0xA1, 0x3E, 0x0B, 0x00});
  runUntilIdle();
  ASSERT_EQ(posted(kKA10LProtocol).size(), 1u);
  // Byte 6 is the third payload byte, 0x0B, so the new message arrived alone with no stale prefix.
  EXPECT_EQ(posted(kKA10LProtocol)[0].userInfo["Data"].data()[6], 0x0B);
}

}  // namespace
}  // namespace devicetest
