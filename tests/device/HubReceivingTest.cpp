// What devices send, through the hub to the drivers: joining segments, acknowledgements and robustness.
#include <gtest/gtest.h>

#include <functional>

#include "device/protocol/DeviceNotificationNames.h"
#include "tests/device/support/DeviceHubTest.h"

namespace devicetest {
namespace {

using ReceivingTest = DeviceHubTest;

// The type byte A1 and the command 0x41 come first, then each byte equals its index, so a
// misplaced or lost byte shows up.
platform::Data fiftyBytePayload() {
  platform::Data payload(50);
  payload[0] = 0xA1;
  payload[1] = 0x41;
  for (std::size_t i = 2; i < payload.size(); ++i) payload[i] = static_cast<std::uint8_t>(i);
  return payload;
}

TEST_F(ReceivingTest, AFourSegmentMessageOutOfOrderIsJoinedOnceAndEachSegmentAcknowledged) {
  auto monitor = attachAuthenticatedMonitor();
  record(kKA10LProtocol);
  const std::size_t acknowledgedBefore = monitor->acknowledgements().size();
  monitor->faults().segmentOrder = {2, 0, 3, 1};
  const platform::Data payload = fiftyBytePayload();
  monitor->sendSegmented(payload);
  runUntilIdle();

  const std::vector<Posted> messages = posted(kKA10LProtocol);
  ASSERT_EQ(messages.size(), 1u);
  // The hub posts the joined message as one frame: A0, a length byte, the first segment's state
  // and number, then the whole payload, with no checksum.
  const platform::Data& joined = messages[0].userInfo["Data"].data();
  // 54 = 2 header bytes + state + number + 50 payload bytes, and the length byte 52 counts
  // everything after itself.
  ASSERT_EQ(joined.size(), 54u);
  EXPECT_EQ(joined[0], 0xA0);
  EXPECT_EQ(joined[1], 52);
  // 0x33 is the first segment's state, with four segments counting down from 3.
  EXPECT_EQ(joined[2], 0x33);
  EXPECT_EQ(platform::Data(joined.begin() + 4, joined.end()), payload);
  EXPECT_EQ(messages[0].userInfo["ID"].string(), kMonitorID);
  // The characteristic is named by its short UUID text.
  EXPECT_EQ(messages[0].userInfo["Chracteristic"].string(), "7365");
  EXPECT_EQ(messages[0].object, hub_.get());

  // Segment numbers q, q+2, q+4, q+6 (states 33 .. 30) went out as positions 2, 0, 3, 1.
  const std::uint8_t q = joined[3];
  std::vector<std::pair<int, int>> acknowledged;
  for (std::size_t i = acknowledgedBefore; i < monitor->acknowledgements().size(); ++i) {
    acknowledged.emplace_back(monitor->acknowledgements()[i].state, monitor->acknowledgements()[i].sequence);
  }
  const std::vector<std::pair<int, int>> expected = {
      {0xA1, (q + 5) & 0xFF}, {0xA3, (q + 1) & 0xFF}, {0xA0, (q + 7) & 0xFF}, {0xA2, (q + 3) & 0xFF}};
  EXPECT_EQ(acknowledged, expected);
}

TEST_F(ReceivingTest, HeldSegmentsOfAnUnfinishedOrOverlongMessageNeverJoinTheNextOne) {
  // Builds a payload of A1, the command, then bytes counting from from + 2, so each case's payload
  // differs from the held segments.
  auto numbered = [](std::size_t size, std::uint8_t command, int from) {
    platform::Data payload(size);
    payload[0] = 0xA1;
    payload[1] = command;
    for (std::size_t i = 2; i < size; ++i) payload[i] = static_cast<std::uint8_t>(from + i);
    return payload;
  };
  const platform::Data twoSegments = numbered(20, 0x41, 100);
  const platform::Data fourSegments = numbered(50, 0x41, 7);
  struct Case {
    const char* name;
    std::function<void(monitorsim::SimulatedDevice&)> before;
    platform::Data next;
  };
  const Case cases[] = {
      {"three of four segments, then a two-segment message",
       [](monitorsim::SimulatedDevice& monitor) {
         // Drops the last segment, so three are held and the message never completes.
         monitor.faults().lostLastSegments = 1;
         monitor.sendSegmented(fiftyBytePayload());
       },
       twoSegments},
      {"three of four segments, then another four-segment message",
       [](monitorsim::SimulatedDevice& monitor) {
         monitor.faults().lostLastSegments = 1;
         monitor.sendSegmented(fiftyBytePayload());
       },
       fourSegments},
      {"two segments longer together than a length byte counts",
       [&](monitorsim::SimulatedDevice& monitor) {
         // Two segments carrying 200 and 100 payload bytes: together they exceed the 255 a length
         // byte can count, so they cannot be joined.
         monitor.sendRaw(monitorsim::deviceFrame(0x11, 0x51, numbered(200, 0x41, 0)));
         monitor.sendRaw(monitorsim::deviceFrame(0x10, 0x53, numbered(100, 0x41, 0)));
       },
       twoSegments},
  };
  record(kKA10LProtocol);
  // record was called once, so posts pile up across the cases and each case counts only its own
  // from before.
  for (const Case& c : cases) {
    auto monitor = attachAuthenticatedMonitor();
    const std::size_t before = posted(kKA10LProtocol).size();
    c.before(*monitor);
    runUntilIdle();
    monitor->sendSegmented(c.next);
    runUntilIdle();

    const std::vector<Posted> messages = posted(kKA10LProtocol);
    ASSERT_EQ(messages.size() - before, 1u) << c.name;
    const platform::Data& joined = messages.back().userInfo["Data"].data();
    ASSERT_GE(joined.size(), 4u) << c.name;
    // A length byte that matches the size shows no held bytes were put in front.
    EXPECT_EQ(joined[1], joined.size() - 2) << c.name;
    EXPECT_EQ(platform::Data(joined.begin() + 4, joined.end()), c.next) << c.name;
    // Detaching ends the case, so the next one starts on a fresh link.
    ble_->detach(kMonitorID);
    runUntilIdle();
  }
}

TEST_F(ReceivingTest, AOneFrameMessageIsPostedWithoutAcknowledgement) {
  auto monitor = attachAuthenticatedMonitor();
  record(kKA10LProtocol);
  // Clears the handshake's writes, so any write seen next would be an acknowledgement.
  ble_->clearWrites();
  monitor->send({0xA1, 0x3E, 0x0A, 0x00});
  runUntilIdle();
  ASSERT_EQ(posted(kKA10LProtocol).size(), 1u);
  // Nine bytes: the whole frame with its header, state, number, four payload bytes and checksum.
  EXPECT_EQ(posted(kKA10LProtocol)[0].userInfo["Data"].data().size(), 9u);
  EXPECT_TRUE(ble_->writesTo(kMonitorID).empty());
}

TEST_F(ReceivingTest, DamagedFramesAreDroppedAndTheNextGoodOneArrives) {
  struct Case {
    const char* name;
    void (*misbehave)(monitorsim::Faults&);
    std::size_t expectedMessages;
  };
  // A bad checksum or a truncated frame loses only the first message. A duplicate is delivered
  // twice on Bluetooth LE, giving 2 + 1 = 3.
  const Case cases[] = {
      {"bad checksum", [](monitorsim::Faults& f) { f.badChecksums = 1; }, 1},
      {"truncated frame", [](monitorsim::Faults& f) { f.truncations = 1; }, 1},
      {"duplicate (Bluetooth LE does not suppress repeats)", [](monitorsim::Faults& f) { f.duplicates = 1; },
       3},
  };
  record(kKA10LProtocol);
  for (const Case& c : cases) {
    auto monitor = attachAuthenticatedMonitor();
    const std::size_t before = posted(kKA10LProtocol).size();
    c.misbehave(monitor->faults());
    monitor->send({0xA1, 0x3E, 0x0A, 0x00});
    runUntilIdle();
    monitor->send({0xA1, 0x3E, 0x0B, 0x00});
    runUntilIdle();
    const std::vector<Posted> messages = posted(kKA10LProtocol);
    ASSERT_EQ(messages.size() - before, c.expectedMessages) << c.name;
    // Byte 6 is the third payload byte, so the last posted message is always the second one sent.
    EXPECT_EQ(messages.back().userInfo["Data"].data()[6], 0x0B) << c.name;
    ble_->detach(kMonitorID);
    runUntilIdle();
  }
}

TEST_F(ReceivingTest, AMessageThatDoesNotAnswerThePendingCommandIsAcknowledgedButDropped) {
  auto monitor = attachAuthenticatedMonitor();
  record(kKA10LProtocol);
  // The monitor acknowledges the command but does not answer it yet.
  hub_->sendData({0xA1, 0x40, 0x01, 0x00, 0x00}, kMonitorID, kKA10LProtocol, true, 0, 0, false);
  runUntilIdle();
  const std::size_t acknowledgedBefore = monitor->acknowledgements().size();
  // Numbered far from the command's number.
  monitor->sendRaw(monitorsim::deviceFrame(0x00, 0x80, {0xA1, 0x41, 0x00}));
  runUntilIdle();
  // The stray frame is still acknowledged, one more than before, but it is not posted while the
  // command waits.
  EXPECT_EQ(monitor->acknowledgements().size(), acknowledgedBefore + 1);
  EXPECT_TRUE(posted(kKA10LProtocol).empty());

  // The command's answer is taken.
  monitor->answer({0xA1, 0x40, 0x00, 0x03});
  runUntilIdle();
  EXPECT_EQ(posted(kKA10LProtocol).size(), 1u);
}

TEST_F(ReceivingTest, MessagesOfADeviceThatIsNotAuthenticatedGoNowhere) {
  auto monitor = attachMonitor();
  // Ignoring every phone frame keeps the handshake from ever completing.
  monitor->faults().ignorePhoneFrames = 100;
  record(kKA10LProtocol);
  // 0.6 s lets the handshake try and fail before the device talks.
  advance(0.6);
  monitor->send({0xA1, 0x3E, 0x0A, 0x00});
  monitor->sendSegmented({0xA1, 0x36, 0x28, 0x50, 0x48, 0x00});
  runUntilIdle();
  // Neither the one-frame nor the segmented message reaches a driver.
  EXPECT_TRUE(posted(kKA10LProtocol).empty());
}

TEST_F(ReceivingTest, AccessoryRepeatsAreDeliveredOnce) {
  record(kDeviceAuthenSuccessNotification);
  auto meter = makeDevice(monitorsim::Link::Accessory, 0xAF, "deviceKeys.default");
  accessory_->attach("4", platform::Value::makeDictionary({{"ProtocolString", "com.vandu.MGV10"}}), meter);
  // Waits up to five seconds of simulated time for the handshake.
  ASSERT_TRUE(platform::RunLoop::main().advanceUntil([&] { return hub_->isAuthenticated("4"); }, 5.0));
  record("com.vandu.MGV10");
  meter->faults().duplicates = 1;
  meter->send({0xAF, 0x33, 0x01});
  runUntilIdle();
  // Unlike Bluetooth LE, the accessory repeat is dropped and the message is posted once.
  EXPECT_EQ(posted("com.vandu.MGV10").size(), 1u);
}

}  // namespace
}  // namespace devicetest
