// The authentication handshake against simulated devices.
#include <gtest/gtest.h>

#include <filesystem>

#include "device/protocol/DeviceNotificationNames.h"
#include "platform/foundation/AppDirectories.h"
#include "platform/foundation/Files.h"
#include "platform/foundation/UserDefaults.h"
#include "tests/device/support/DeviceHubTest.h"
#include "tools/monitor-sim/SimKeys.h"

namespace devicetest {
namespace {

// Fixture that counts the hub's handshake outcomes. Tests read them back through posted(), which
// gives the time, the object and the userInfo of each notification.
class AuthenticationTest : public DeviceHubTest {
 protected:
  void SetUp() override {
    DeviceHubTest::SetUp();
    // The three notifications are recorded right after the base setup, so any posted from the
    // first advance() onward are captured.
    record(kDeviceAuthenSuccessNotification);
    record(kAuthenticationFailedNotification);
    record(kDeviceDisconnectNotification);
  }
  // Picks the challenge out of every frame the phone wrote to one device. A frame with byte 2
  // equal to 0x11 and byte 5 equal to 0xFA starts a run. A 0x10 frame is kept only when the last
  // kept frame is a 0x11 one, so at most one 0x10 frame follows each kept 0x11 frame.
  std::vector<Write> challengeFrames(const std::string& id) const {
    std::vector<Write> frames;
    for (const Write& w : ble_->writesTo(id)) {
      if (w.frame[2] == 0x11 && w.frame[5] == 0xFA) frames.push_back(w);
      if (w.frame[2] == 0x10 && !frames.empty() && frames.back().frame[2] == 0x11) frames.push_back(w);
    }
    return frames;
  }
};

TEST_F(AuthenticationTest, TheRightKeyAuthenticatesTheMonitorHalfASecondAfterItsSessionOpens) {
  auto monitor = attachMonitor();
  // After 0.49 s nothing has been written, so the challenge goes out only at the 0.5 s mark.
  advance(0.49);
  EXPECT_TRUE(ble_->writesTo(kMonitorID).empty());
  advance(0.01);

  const std::vector<Posted> success = posted(kDeviceAuthenSuccessNotification);
  ASSERT_EQ(success.size(), 1u);
  // 0.49 + 0.01 puts the clock at exactly 0.5, so the whole exchange finishes within that same
  // instant of simulated time.
  EXPECT_DOUBLE_EQ(success[0].time, 0.5);
  EXPECT_EQ(success[0].object, hub_.get());
  EXPECT_EQ(success[0].userInfo["ID"].string(), kMonitorID);
  EXPECT_EQ(success[0].userInfo["ProtocolString"].string(), kKA10LProtocol);
  EXPECT_EQ(success[0].userInfo["DeviceName"].string(), "KA10L");
  EXPECT_EQ(success[0].userInfo["SerialNumber"].string(), "A1B2C3D4E5F6");
  EXPECT_TRUE(hub_->isAuthenticated(kMonitorID));
  EXPECT_TRUE(monitor->authenticated());
  // authenFlag reads 1 once the handshake has ended; the other tests show it reads 0 while one is
  // running.
  EXPECT_EQ(hub_->authenFlag(), 1);

  // The challenge: two segments numbered 1 and 3 carrying R1, which is kept in the device's file.
  const std::vector<Write> challenge = challengeFrames(kMonitorID);
  ASSERT_EQ(challenge.size(), 2u);
  EXPECT_EQ(challenge[0].frame[3], 1);
  EXPECT_EQ(challenge[1].frame[3], 3);
  // R1 is rebuilt from the two segments, leaving out the final byte of each frame. The first
  // segment's payload starts at offset 6, after the 0xFA at offset 5, and the continuation's
  // payload starts at offset 5.
  platform::Data r1(challenge[0].frame.begin() + 6, challenge[0].frame.end() - 1);
  r1.insert(r1.end(), challenge[1].frame.begin() + 5, challenge[1].frame.end() - 1);
  ASSERT_EQ(r1.size(), 16u);
  // Every challenge byte lies between 1 and 254, so neither 0x00 nor 0xFF ever appears in R1.
  for (std::uint8_t b : r1) {
    EXPECT_GE(b, 1);
    EXPECT_LE(b, 254);
  }
  EXPECT_EQ(
      platform::readFile(platform::AppDirectories::documents() / (std::string(kMonitorID) + "LastR1.plist")),
      r1);

  // Ten more seconds pass without a cancellation, so an authenticated session is never cut off by
  // the handshake time limit.
  advance(10);
  EXPECT_TRUE(ble_->cancelledDevices.empty());
}

TEST_F(AuthenticationTest, AWrongKeyIsRefusedAndTheMonitorDisconnected) {
  // The simulated monitor answers with the key configured at this path, which the hub must refuse.
  auto monitor = makeDevice(monitorsim::Link::BluetoothLE, 0xA1, "deviceKeys.bluetoothLE.BPV23");
  ble_->attach(kMonitorID, monitorRecord(), monitor);
  advance(1);

  EXPECT_TRUE(posted(kDeviceAuthenSuccessNotification).empty());
  const std::vector<Posted> failed = posted(kAuthenticationFailedNotification);
  ASSERT_EQ(failed.size(), 1u);
  // A failure is posted with a null object, whereas a success carries the hub.
  EXPECT_EQ(failed[0].object, nullptr);
  EXPECT_EQ(failed[0].userInfo["ID"].string(), kMonitorID);
  EXPECT_EQ(failed[0].userInfo["ProtocolString"].string(), kKA10LProtocol);
  // The payload's byte 5 is 0xFB, where the challenge frames hold 0xFA.
  EXPECT_EQ(failed[0].userInfo["Data"].data()[5], 0xFB);
  EXPECT_TRUE(monitor->refusedByPhone());
  // On Bluetooth LE the refused monitor is cancelled exactly once and detached.
  EXPECT_EQ(ble_->cancelledDevices, std::vector<std::string>{kMonitorID});
  EXPECT_FALSE(ble_->isAttached(kMonitorID));
  EXPECT_FALSE(hub_->isAuthenticated(kMonitorID));
  EXPECT_EQ(hub_->authenFlag(), 1);
}

TEST_F(AuthenticationTest, ASilentMonitorIsDisconnectedAtTheTimeLimit) {
  auto monitor = attachMonitor();
  monitor->faults().silent = true;
  // The silent monitor never answers. Up to 4.49 s the session is still open and the handshake
  // still counts as running (flag 0).
  advance(4.49);
  EXPECT_TRUE(ble_->cancelledDevices.empty());
  EXPECT_EQ(hub_->authenFlag(), 0);
  // At 4.5 s, 4 s after the 0.5 s start seen in the first test, the hub cancels the monitor and
  // frees the handshake slot.
  advance(0.01);
  EXPECT_EQ(ble_->cancelledDevices, std::vector<std::string>{kMonitorID});
  EXPECT_EQ(hub_->authenFlag(), 1);
  // The disconnect is delivered only once the run loop drains, and it is posted once.
  runUntilIdle();
  EXPECT_EQ(posted(kDeviceDisconnectNotification).size(), 1u);
  EXPECT_TRUE(posted(kDeviceAuthenSuccessNotification).empty());
}

TEST_F(AuthenticationTest, ASecondDeviceWaitsUntilTheFirstHandshakeEnds) {
  auto first = attachMonitor(kMonitorID);
  first->faults().silent = true;
  auto second = attachMonitor(kSecondMonitorID);
  // The second session retries every second while the first handshake runs (until 4.5 s).
  advance(4.5);
  // The first handshake holds the slot through 4.5 s, so nothing reaches the second monitor during
  // that time.
  EXPECT_TRUE(ble_->writesTo(kSecondMonitorID).empty());
  advance(1.0);
  ASSERT_EQ(posted(kDeviceAuthenSuccessNotification).size(), 1u);
  // The success arrives at 5.5 s, the first one-second retry after the cut-off at 4.5 s, and it
  // belongs to the second monitor.
  EXPECT_DOUBLE_EQ(posted(kDeviceAuthenSuccessNotification)[0].time, 5.5);
  EXPECT_EQ(posted(kDeviceAuthenSuccessNotification)[0].userInfo["ID"].string(), kSecondMonitorID);
}

TEST_F(AuthenticationTest, AVerdictWithoutAMatchedAnswerOnlyEndsTheHandshake) {
  auto monitor = attachMonitor();
  monitor->faults().ignorePhoneFrames = 2;  // the challenge
  // The monitor swallowed the two challenge frames, so at 0.6 s the handshake is still running.
  advance(0.6);
  EXPECT_EQ(hub_->authenFlag(), 0);
  // An unsolicited 0xFD verdict with no matching answer ends the handshake (flag 1). It neither
  // authenticates the device nor posts a success, even ten seconds later.
  monitor->sendSegmented({0xA1, 0xFD});
  runUntilIdle();
  EXPECT_EQ(hub_->authenFlag(), 1);
  advance(10);
  EXPECT_TRUE(posted(kDeviceAuthenSuccessNotification).empty());
  EXPECT_FALSE(hub_->isAuthenticated(kMonitorID));
}

TEST_F(AuthenticationTest, ADeviceAskingWithFFIsChallengedAtOnceWhileAnotherHandshakeRuns) {
  auto first = attachMonitor(kMonitorID);
  first->faults().silent = true;
  // The first monitor is silent, so its handshake occupies the slot from 0.5 s onward.
  advance(0.5);
  auto second = attachMonitor(kSecondMonitorID);
  advance(0.2);
  // At 0.7 s the second monitor has been sent nothing, because it is waiting for the slot.
  ASSERT_TRUE(ble_->writesTo(kSecondMonitorID).empty());
  // A 0xFF request bypasses that wait: the challenge goes out and the device is authenticated
  // before the run loop is idle.
  second->sendSegmented({0xA1, 0xFF});
  runUntilIdle();
  EXPECT_EQ(challengeFrames(kSecondMonitorID).size(), 2u);
  EXPECT_TRUE(hub_->isAuthenticated(kSecondMonitorID));
}

TEST_F(AuthenticationTest, ADeviceIDThatIsNotPlainNeverBecomesAFileName) {
  // An ID containing path separators must never be joined onto the documents directory.
  const std::string id = "../../escaped-0000-0000-0000-000000000000";
  auto monitor = attachMonitor(id);
  advance(5);
  // The device is never written to and no file appears at the escaped path. It is cancelled, and
  // the handshake slot is released.
  EXPECT_TRUE(ble_->writesTo(id).empty());
  EXPECT_FALSE(std::filesystem::exists(platform::AppDirectories::documents() / (id + "LastR1.plist")));
  EXPECT_EQ(ble_->cancelledDevices, std::vector<std::string>{id});
  EXPECT_EQ(hub_->authenFlag(), 1);
}

TEST_F(AuthenticationTest, SessionsThatSkipAuthenticationStillRecordTheirLink) {
  auto raw = makeDevice(monitorsim::Link::Accessory, 0xA1, "deviceKeys.default");
  accessory_->attach("9", platform::Value::makeDictionary({{"ProtocolString", "com.vandu.P930"}}), raw);
  auto scale = makeDevice(monitorsim::Link::Wifi, 0xA9, "deviceKeys.default");
  wifi_->attach("001122AABBCC", platform::Value::makeDictionary({{"ProtocolString", "com.vandu.BFSV01"}}),
                scale);
  // These two protocols are given no handshake: after 5 s neither link has been written to, and no
  // handshake is running.
  advance(5);
  EXPECT_TRUE(accessory_->writes().empty());
  EXPECT_TRUE(wifi_->writes().empty());
  EXPECT_EQ(hub_->authenFlag(), 1);

  // Sending still works without authentication. The accessory frame passes through unchanged as
  // two bytes, while the Wi-Fi link turns the two payload bytes into a 13-byte frame.
  hub_->sendData({0x01, 0x02}, "9", "com.vandu.P930", false, 0, 0, false);
  hub_->sendData({0xA9, 0x20}, "001122AABBCC", "com.vandu.BFSV01", false, 0, 0, false);
  ASSERT_EQ(accessory_->writes().size(), 1u);
  EXPECT_EQ(accessory_->writes()[0].frame, bytes({0x01, 0x02}));
  ASSERT_EQ(wifi_->writes().size(), 1u);
  EXPECT_EQ(wifi_->writes()[0].frame.size(), 13u);
}

TEST_F(AuthenticationTest, AnLW10SRecordIsKeptInTheDefaults) {
  platform::Value info = monitorRecord();
  info.set("ModelNumber", "LW10S 2201");
  ble_->attach(kMonitorID, info,
               makeDevice(monitorsim::Link::BluetoothLE, 0xA1, "deviceKeys.bluetoothLE.BPV24"));
  // No advance() is needed: the record whose model number starts with LW10S is stored under
  // "LW10S" plus the ID during attach itself.
  platform::Value kept = platform::UserDefaults::standard().object(std::string("LW10S") + kMonitorID);
  EXPECT_EQ(kept["ModelNumber"].string(), "LW10S 2201");
  EXPECT_EQ(kept["ID"].string(), kMonitorID);
}

TEST_F(AuthenticationTest, AccessoryDevicesAnswerInOneOrTwoPartsWithTheirOwnKeys) {
  // One accessory handshake per case: the protocol string, the product type byte, whether the
  // answer is split in two, and the key path.
  struct Case {
    const char* protocol;
    std::uint8_t type;
    bool twoParts;
    const char* keyPath;
  };
  const Case cases[] = {
      {"com.vandu.BPV20", 0xA1, false, "deviceKeys.accessoryOrWifi.BPV20"},
      {"com.vandu.BPV20", 0xA1, true, "deviceKeys.default"},
      {"com.vandu.BGV30", 0xA2, false, "deviceKeys.default"},
  };
  for (const Case& c : cases) {
    // Successes from earlier cases are counted first, so each case checks for exactly one new
    // success.
    const std::size_t before = posted(kDeviceAuthenSuccessNotification).size();
    auto device = makeDevice(monitorsim::Link::Accessory, c.type, c.keyPath);
    monitorsim::DeviceSettings settings = device->settings();
    settings.twoPartAnswer = c.twoParts;
    // settings() gave back a copy, so the device is rebuilt from the edited settings for
    // twoPartAnswer to take effect.
    device = std::make_shared<monitorsim::SimulatedDevice>(settings);
    const double start = now();
    accessory_->attach("3", platform::Value::makeDictionary({{"ProtocolString", c.protocol}}), device);
    advance(1.0);
    ASSERT_EQ(posted(kDeviceAuthenSuccessNotification).size(), before + 1) << c.protocol << c.twoParts;
    // Accessory handshakes complete exactly 1.0 s after attach, whether the answer comes in one
    // part or two.
    EXPECT_DOUBLE_EQ(posted(kDeviceAuthenSuccessNotification).back().time - start, 1.0);
    EXPECT_TRUE(hub_->isAuthenticated("3"));
    // Every case reuses ID "3", so the device is detached and the loop drained before the next
    // attach.
    accessory_->detach("3");
    runUntilIdle();
  }
}

TEST_F(AuthenticationTest, AWrongKeyOnAnAccessoryIsRefusedButTheDeviceStaysConnected) {
  auto device = makeDevice(monitorsim::Link::Accessory, 0xA2, "deviceKeys.bluetoothLE.BPV24");
  accessory_->attach("3", platform::Value::makeDictionary({{"ProtocolString", "com.vandu.BGV30"}}), device);
  advance(5);
  EXPECT_EQ(posted(kAuthenticationFailedNotification).size(), 1u);
  EXPECT_TRUE(device->refusedByPhone());
  // Unlike Bluetooth LE, a refused accessory stays attached. Only the failure is posted, and the
  // handshake slot is released.
  EXPECT_TRUE(accessory_->isAttached("3"));
  EXPECT_EQ(hub_->authenFlag(), 1);
}

TEST_F(AuthenticationTest, AWifiScaleIsAuthenticatedWhenItAsks) {
  monitorsim::DeviceSettings settings;
  settings.link = monitorsim::Link::Wifi;
  settings.productType = 0xA9;
  settings.authKey = *monitorsim::configuredDeviceKey("deviceKeys.default");
  // The MAC bytes spell the same hex digits as the ID under which the scale is attached.
  settings.mac = bytes({0x00, 0x11, 0x22, 0xAA, 0xBB, 0xCC});
  auto scale = std::make_shared<monitorsim::SimulatedDevice>(settings);
  wifi_->attach("001122AABBCC", platform::Value::makeDictionary({{"ProtocolString", "com.vandu.BFSV01"}}),
                scale);
  advance(5);
  // The hub never challenges a Wi-Fi scale on its own; it stays idle for 5 s.
  EXPECT_TRUE(wifi_->writes().empty());
  // Only the scale's 0xFF request starts the handshake, which completes before the run loop is
  // idle.
  scale->send({0xA9, 0xFF});
  runUntilIdle();
  EXPECT_TRUE(scale->authenticated());
  EXPECT_TRUE(hub_->isAuthenticated("001122AABBCC"));
}

}  // namespace
}  // namespace devicetest
