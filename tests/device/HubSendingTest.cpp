// Sending through the hub against simulated devices: segments, sequence numbers, resends and time-outs.
#include <gtest/gtest.h>

#include "device/protocol/DeviceNotificationNames.h"
#include "tests/device/support/DeviceHubTest.h"

namespace devicetest {
namespace {

using SendingTest = DeviceHubTest;

// A1, then each byte equal to its index.
platform::Data payloadOf(std::size_t length) {
  platform::Data payload(length);
  payload[0] = 0xA1;
  for (std::size_t i = 1; i < length; ++i) payload[i] = static_cast<std::uint8_t>(i);
  return payload;
}

// Write times relative to start, so that schedules can be compared.
std::vector<double> timesSince(const std::vector<Write>& writes, double start) {
  std::vector<double> times;
  for (const Write& w : writes) times.push_back(w.time - start);
  return times;
}

TEST_F(SendingTest, LongPayloadsGoOutInSegmentsWithTheirStateBytes) {
  struct Case {
    std::size_t length;
    std::vector<std::uint8_t> states;
    std::vector<std::size_t> frameLengths;
  };
  // One frame holds up to 15 payload bytes, so 15 gives a single 20-byte frame with state 0x00.
  // Longer payloads are split, and each segment repeats the type byte A1 plus up to 14 more bytes.
  // So 29 = 1 + 14 + 14 gives two 20-byte frames, and 30 gives a third frame of 7 bytes. The
  // state's high nibble is the segment count minus one and its low nibble the segments still to
  // come.
  for (const Case& c : {Case{29, {0x11, 0x10}, {20, 20}}, Case{30, {0x22, 0x21, 0x20}, {20, 20, 7}},
                        Case{15, {0x00}, {20}}, Case{2, {0x00}, {7}}}) {
    auto monitor = attachAuthenticatedMonitor();
    ble_->clearWrites();
    // Read before sending, this is the number the first segment takes.
    const std::uint8_t first = hub_->nextSequenceNumber(kMonitorID);
    const platform::Data payload = payloadOf(c.length);
    hub_->sendData(payload, kMonitorID, kKA10LProtocol, true, 0, 0, false);
    runUntilIdle();

    const std::vector<Write> writes = ble_->writesTo(kMonitorID);
    ASSERT_GE(writes.size(), c.states.size()) << c.length;
    for (std::size_t i = 0; i < c.states.size(); ++i) {
      EXPECT_EQ(writes[i].frame[2], c.states[i]) << c.length << " segment " << i;
      // Segment numbers step by two.
      EXPECT_EQ(writes[i].frame[3], static_cast<std::uint8_t>(first + 2 * i)) << c.length << " segment " << i;
      EXPECT_EQ(writes[i].frame[4], 0xA1) << c.length << " segment " << i;
      EXPECT_EQ(writes[i].frame.size(), c.frameLengths[i]) << c.length << " segment " << i;
    }
    ASSERT_FALSE(monitor->commandsFromPhone().empty());
    // The monitor joins the segments back into the original payload.
    EXPECT_EQ(monitor->commandsFromPhone().back(), payload) << c.length;
    ble_->detach(kMonitorID);
    runUntilIdle();
  }
}

TEST_F(SendingTest, UnansweredCommandsAreResentAtTheirLinksTimesThenTimeOut) {
  struct Case {
    const char* protocol;
    std::uint8_t type;
    const char* keyPath;
    std::vector<double> writeTimes;
    double timeOutAt;
  };
  // Bluetooth LE resends in three bursts. For KA10L each burst sends at 0, 0.5 and 1.0 s, bursts
  // start 2.0 s apart, and the time-out comes at 6.0, 1.0 s after the last write. For POV11 each
  // burst sends at 0, 1.0 and 1.5 s, bursts start 3.5 s apart, and the time-out comes at 8.5 + 2.0
  // = 10.5.
  const Case cases[] = {
      {kKA10LProtocol,
       0xA1,
       "deviceKeys.bluetoothLE.BPV24",
       {0, 0.5, 1.0, 2.0, 2.5, 3.0, 4.0, 4.5, 5.0},
       6.0},
      {"com.vandu.POV11",
       0xAC,
       "deviceKeys.bluetoothLE.POV11",
       {0, 1.0, 1.5, 3.5, 4.5, 5.0, 7.0, 8.0, 8.5},
       10.5},
  };
  record(kDeviceTimeOutNotification);
  for (const Case& c : cases) {
    SCOPED_TRACE(c.protocol);
    const std::size_t earlier = posted(kDeviceTimeOutNotification).size();
    auto device = makeDevice(monitorsim::Link::BluetoothLE, c.type, c.keyPath);
    // The usual monitor record with its protocol replaced, so the same ID attaches as another
    // family.
    platform::Value info = monitorRecord();
    info.set("ProtocolString", c.protocol);
    ble_->attach(kMonitorID, info, device);
    ASSERT_TRUE(
        platform::RunLoop::main().advanceUntil([&] { return hub_->isAuthenticated(kMonitorID); }, 5.0));
    runUntilIdle();

    device->faults().silent = true;
    ble_->clearWrites();
    const double start = now();
    hub_->sendData(bytes({c.type, 0x20, 0, 0, 0}), kMonitorID, c.protocol, true, 0, 0, false);
    // Stopping 0.01 s short shows the time-out has not fired early; the next 0.01 s reaches it
    // exactly.
    advance(c.timeOutAt - 0.01);
    EXPECT_EQ(posted(kDeviceTimeOutNotification).size(), earlier);
    advance(0.01);

    EXPECT_EQ(timesSince(ble_->writesTo(kMonitorID), start), c.writeTimes);
    const std::vector<Posted> timeOuts = posted(kDeviceTimeOutNotification);
    ASSERT_EQ(timeOuts.size(), earlier + 1);
    EXPECT_DOUBLE_EQ(timeOuts.back().time - start, c.timeOutAt);
    EXPECT_EQ(timeOuts.back().userInfo["ID"].string(), kMonitorID);
    // The time-out names the command byte, which is the payload's second byte.
    EXPECT_EQ(timeOuts.back().userInfo["DeviceTimeOutCommand"].intValue(), 0x20);
    EXPECT_EQ(timeOuts.back().object, hub_.get());

    // Ten more seconds bring no second time-out.
    advance(10);
    EXPECT_EQ(posted(kDeviceTimeOutNotification).size(), earlier + 1);
    ble_->detach(kMonitorID);
    runUntilIdle();
  }
}

TEST_F(SendingTest, ACommandAcknowledgedAndAnsweredAfterTheFirstResendIsNotSentAgain) {
  record(kDeviceTimeOutNotification);
  auto monitor = attachAuthenticatedMonitor();
  // The handler answers each command with that command's own byte.
  monitor->setCommandHandler([m = monitor.get()](const platform::Data& payload) {
    m->answer({0xA1, payload[1], 0x55});
  });
  // The monitor ignores the first frame, so only the resend at 0.5 s is acknowledged and answered.
  monitor->faults().ignorePhoneFrames = 1;
  ble_->clearWrites();
  const double start = now();
  hub_->sendData(bytes({0xA1, 0x20, 0, 0, 0}), kMonitorID, kKA10LProtocol, true, 0, 0, false);
  advance(10);

  std::vector<Write> commands;
  for (const Write& w : ble_->writesTo(kMonitorID)) {
    // Frames longer than six bytes carrying A1 20 are the command; acknowledgements are left out.
    if (w.frame.size() > 6 && w.frame[4] == 0xA1 && w.frame[5] == 0x20) commands.push_back(w);
  }
  ASSERT_EQ(commands.size(), 2u);
  EXPECT_EQ(timesSince(commands, start), (std::vector<double>{0, 0.5}));
  // The resend is byte-identical, its number included.
  EXPECT_EQ(commands[0].frame, commands[1].frame);
  EXPECT_TRUE(posted(kDeviceTimeOutNotification).empty());
}

TEST_F(SendingTest, AcknowledgementsGoOutOnceWithoutAdvancingTheSequence) {
  attachAuthenticatedMonitor();
  ble_->clearWrites();
  const std::uint8_t before = hub_->nextSequenceNumber(kMonitorID);
  // An acknowledgement of device frame 0x40 goes out numbered 0x41, with checksum A0 + 41 + A1 +
  // 36 = 0x1B8, whose low byte is B8.
  hub_->sendData(bytes({0xA1, 0x36}), kMonitorID, kKA10LProtocol, false, 0xA0, 0x40, true);
  advance(10);
  ASSERT_EQ(ble_->writesTo(kMonitorID).size(), 1u);
  EXPECT_EQ(hex(ble_->writesTo(kMonitorID)[0].frame), "B0 04 A0 41 A1 36 B8");
  // Acknowledgements take no number from the phone's sequence.
  EXPECT_EQ(hub_->nextSequenceNumber(kMonitorID), before);
}

TEST_F(SendingTest, TheSequenceWrapsFrom255To1) {
  auto monitor = attachAuthenticatedMonitor();
  // A one-frame device message numbered q sets the phone's next number to q + 3.
  monitor->sendRaw(monitorsim::deviceFrame(0xF0, 252, bytes({0xA1, 0x44})));
  runUntilIdle();
  // 252 + 3 = 255.
  ASSERT_EQ(hub_->nextSequenceNumber(kMonitorID), 255);
  ble_->clearWrites();
  hub_->sendData(bytes({0xA1, 0x20, 0, 0, 0}), kMonitorID, kKA10LProtocol, true, 0, 0, false);
  hub_->sendData(bytes({0xA1, 0x20, 0, 0, 0}), kMonitorID, kKA10LProtocol, true, 0, 0, false);
  runUntilIdle();
  ASSERT_GE(ble_->writesTo(kMonitorID).size(), 2u);
  // Numbers step by two modulo 256, so 255 + 2 = 257 wraps to 1 and 0 is skipped.
  EXPECT_EQ(ble_->writesTo(kMonitorID)[0].frame[3], 255);
  EXPECT_EQ(ble_->writesTo(kMonitorID)[1].frame[3], 1);
}

// Fixture whose helper attaches a simulated accessory meter under ID "7" and waits until it is
// authenticated.
class AccessorySendingTest : public DeviceHubTest {
 protected:
  // An authenticated accessory glucose meter.
  std::shared_ptr<monitorsim::SimulatedDevice> attachMeter() {
    record(kDeviceAuthenSuccessNotification);
    auto meter = makeDevice(monitorsim::Link::Accessory, 0xAF, "deviceKeys.default");
    accessory_->attach(
        "7", platform::Value::makeDictionary({{"ProtocolString", "com.vandu.MGV10"}, {"DeviceName", "MG10"}}),
        meter);
    EXPECT_TRUE(platform::RunLoop::main().advanceUntil([&] { return hub_->isAuthenticated("7"); }, 5.0));
    return meter;
  }
};

TEST_F(AccessorySendingTest, FramesAreResentTwiceUnderTheirNumberThenTimeOut) {
  record(kDeviceTimeOutNotification);
  auto meter = attachMeter();
  meter->faults().silent = true;
  // Two rounds show that after a time-out the next command gets the same schedule afresh.
  for (int round = 0; round < 2; ++round) {
    accessory_->clearWrites();
    const double start = now();
    hub_->sendData(bytes({0xAF, 0x31, 0x01}), "7", "com.vandu.MGV10", true, 0, 0, false);
    advance(3);
    const std::vector<Write> writes = accessory_->writesTo("7");
    // Accessory resends come 0.5 s apart, twice, and the time-out follows at 1.5 s.
    EXPECT_EQ(timesSince(writes, start), (std::vector<double>{0, 0.5, 1.0})) << "round " << round;
    ASSERT_EQ(writes.size(), 3u);
    // Resends repeat the frame byte for byte, number included.
    EXPECT_EQ(writes[1].frame, writes[0].frame);
    EXPECT_EQ(writes[2].frame, writes[0].frame);
    ASSERT_EQ(posted(kDeviceTimeOutNotification).size(), static_cast<std::size_t>(round + 1));
    EXPECT_DOUBLE_EQ(posted(kDeviceTimeOutNotification).back().time - start, 1.5);
  }
}

TEST_F(AccessorySendingTest, AFrameWithoutAnswerExpectedStillTakesANumberButIsNotResent) {
  attachMeter();
  accessory_->clearWrites();
  const std::uint8_t before = hub_->nextSequenceNumber("7");
  hub_->sendData(bytes({0xAF, 0x31}), "7", "com.vandu.MGV10", false, 0, 0, false);
  hub_->sendData(bytes({0xAF, 0x32}), "7", "com.vandu.MGV10", false, 0xA0, 0x10, true);
  advance(3);
  ASSERT_EQ(accessory_->writesTo("7").size(), 2u);
  // The first frame has state F0 and the number read before; its first 11 characters cover the
  // four header bytes.
  EXPECT_EQ(hex(accessory_->writesTo("7")[0].frame).substr(0, 11), "B0 04 F0 " + hex(bytes({before})));
  // The acknowledgement of device number 0x10 is numbered 0x11.
  EXPECT_EQ(hex(accessory_->writesTo("7")[1].frame).substr(0, 11), "B0 04 A0 11");
  // Together the two frames move the next number by 4, for example from 0x10 to 0x14. With no
  // answer expected, neither frame is resent within 3 s.
  EXPECT_EQ(hub_->nextSequenceNumber("7"), static_cast<std::uint8_t>(before + 4));
}

TEST_F(AccessorySendingTest, ADeviceFrameAnsweringACommandStopsItsResends) {
  record(kDeviceTimeOutNotification);
  auto meter = attachMeter();
  // Every command is answered at once.
  meter->setCommandHandler([m = meter.get()](const platform::Data&) { m->answer({0xAF, 0x31, 0x00}); });
  record("com.vandu.MGV10");
  accessory_->clearWrites();
  hub_->sendData(bytes({0xAF, 0x31, 0x01}), "7", "com.vandu.MGV10", true, 0, 0, false);
  advance(3);
  // A single write: the answer stops the resend schedule.
  EXPECT_EQ(accessory_->writesTo("7").size(), 1u);
  EXPECT_TRUE(posted(kDeviceTimeOutNotification).empty());
  ASSERT_EQ(posted("com.vandu.MGV10").size(), 1u);
  EXPECT_EQ(posted("com.vandu.MGV10")[0].userInfo["ID"].string(), "7");
}

TEST_F(SendingTest, AWifiScaleThatNeverAnswersItsChallengeIsDroppedBeforeTheTimeOut) {
  record(kSG30RemoveMacFromArrayNotification);
  record(kDeviceTimeOutNotification);
  monitorsim::DeviceSettings settings;
  settings.link = monitorsim::Link::Wifi;
  settings.productType = 0xA9;
  settings.mac = bytes({0x00, 0x11, 0x22, 0xAA, 0xBB, 0xCC});
  auto scale = std::make_shared<monitorsim::SimulatedDevice>(settings);
  wifi_->attach("001122AABBCC", platform::Value::makeDictionary({{"ProtocolString", "com.vandu.BFSV01"}}),
                scale);
  // The scale's request makes the hub send a challenge, and the scale, silent from then on, never
  // answers it.
  scale->send({0xA9, 0xFF});  // asks to be authenticated
  scale->faults().silent = true;
  runUntilIdle();
  const double start = now();
  advance(2);

  const std::vector<Write> writes = wifi_->writesTo("001122AABBCC");
  EXPECT_EQ(timesSince(writes, start), (std::vector<double>{0, 0.5, 1.0}));
  ASSERT_EQ(writes.size(), 3u);
  // Byte 5, the payload's second byte, is 0xFA.
  EXPECT_EQ(writes[0].frame[5], 0xFA);
  // The six bytes before the checksum are the scale's MAC.
  EXPECT_EQ(hex(platform::Data(writes[0].frame.end() - 7, writes[0].frame.end() - 1)), "00 11 22 AA BB CC");
  ASSERT_EQ(posted(kSG30RemoveMacFromArrayNotification).size(), 1u);
  ASSERT_EQ(posted(kDeviceTimeOutNotification).size(), 1u);
  // At 1.5 s, after the challenge and two resends, the scale is dropped by MAC and the time-out
  // names command 0xFA.
  EXPECT_DOUBLE_EQ(posted(kSG30RemoveMacFromArrayNotification)[0].time - start, 1.5);
  EXPECT_EQ(posted(kSG30RemoveMacFromArrayNotification)[0].userInfo["Mac"].string(), "001122AABBCC");
  EXPECT_EQ(posted(kDeviceTimeOutNotification)[0].userInfo["DeviceTimeOutCommand"].intValue(), 0xFA);
}

}  // namespace
}  // namespace devicetest
