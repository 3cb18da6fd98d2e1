// Cutting frames out of what devices send, and the per-protocol receive rules of accessory and Wi-Fi links.
#include <gtest/gtest.h>

#include "device/hub/ReceivedDataObject.h"
#include "tests/device/support/DeviceHubTest.h"
#include "tools/monitor-sim/SimFrames.h"

namespace devicetest {
namespace {

// Every piece in these tests is buffered under this one device key, so pieces fed one after
// another join the same buffer.
constexpr char kDevice[] = "5";

// Records each frame the buffer hands on, through either runCommand overload, in delivered, and
// each reply sendData gets in sent, so a test can compare them afterwards. getSelDeviceFrom
// returns accessoryRecord whatever device is asked for.
class RecordingHub : public CommandDelegate {
 public:
  // Keeps every argument of one sendData call, so tests can check the payload, the index and the
  // isNotRespond flag of a reply.
  struct Sent {
    platform::Data payload;
    std::string protocol;
    bool isNeedRespond;
    std::uint8_t status;
    std::uint8_t index;
    bool isNotRespond;
  };
  std::vector<platform::Data> delivered;
  std::vector<Sent> sent;
  // A test sets FirmwareVersion here to control the firmware the buffer reads for the device.
  platform::Value accessoryRecord;

  void runCommand(const platform::Data& message, const std::string&, const std::string&) override {
    delivered.push_back(message);
  }
  void runCommand(const platform::Data& message, const std::string&, const std::string&,
                  const std::string&) override {
    delivered.push_back(message);
  }
  platform::Value getSelDeviceFrom(const std::string&) override { return accessoryRecord; }
  void sendData(const platform::Data& payload, const std::string&, const std::string& protocol,
                bool isNeedRespond, std::uint8_t status, std::uint8_t index, bool isNotRespond) override {
    sent.push_back({payload, protocol, isNeedRespond, status, index, isNotRespond});
  }
};

class ReceiveBufferTest : public ::testing::Test {
 protected:
  // The delegate must be in place before any piece arrives; otherwise the found frames would have
  // nowhere to go.
  void SetUp() override { buffers_.setDelegate(hub_); }

  // Appends the piece and searches straight away, so each piece is examined as it arrives, like
  // data coming from a device.
  void accessoryPiece(const platform::Data& piece, const std::string& protocol = "com.vandu.BGV31") {
    buffers_.addBufData(piece, kDevice);
    buffers_.findRightCommandFrom(kDevice, protocol);
  }
  // Uses the three-argument search with kKA10LProtocol, the path whose frames may carry no
  // payload.
  void bluetoothPiece(const platform::Data& piece) {
    buffers_.addBufData(piece, kDevice);
    buffers_.findRightCommandFrom(kDevice, "7365", kKA10LProtocol);
  }

  std::shared_ptr<RecordingHub> hub_ = std::make_shared<RecordingHub>();
  // Shared by the single-scenario tests. The table-driven tests build their own buffer per case,
  // so leftover bytes and kept frame numbers from one case cannot reach the next.
  ReceivedDataObject buffers_;
};

// Builds the payload as 0xA2, the command, then the arguments, and lets deviceFrame wrap it with
// the sequence number. For example, frame(2, 0x31, {1, 2, 3}) wraps the payload A2 31 01 02 03.
platform::Data frame(std::uint8_t sequence, std::uint8_t command, const platform::Data& arguments = {}) {
  platform::Data payload;
  payload.reserve(2 + arguments.size());
  payload.push_back(0xA2);
  payload.push_back(command);
  payload.insert(payload.end(), arguments.begin(), arguments.end());
  return monitorsim::deviceFrame(0x00, sequence, payload);
}

// Concatenates the parts in order, to put several frames or garbage into one piece.
platform::Data join(std::initializer_list<platform::Data> parts) {
  platform::Data all;
  for (const platform::Data& part : parts) all.insert(all.end(), part.begin(), part.end());
  return all;
}

TEST_F(ReceiveBufferTest, FramesAreFoundWhateverThePiecesAndGarbageAroundThem) {
  const platform::Data first = frame(2, 0x31, {1, 2, 3});
  const platform::Data second = frame(4, 0x32);
  platform::Data badChecksum = frame(6, 0x33);
  // XOR with a nonzero value always changes the last byte, so the checksum no longer matches.
  badChecksum.back() ^= 0x55;
  struct Case {
    const char* name;
    std::vector<platform::Data> pieces;
    std::vector<platform::Data> expected;
  };
  // Each case lists the pieces fed in and the frames expected at the hub, in order. Bad bytes must
  // be skipped until the buffer finds the next good frame.
  const Case cases[] = {
      {"two frames in one piece", {join({first, second})}, {first, second}},
      {"one frame over three pieces",
       {platform::Data(first.begin(), first.begin() + 2),
        platform::Data(first.begin() + 2, first.begin() + 5), platform::Data(first.begin() + 5, first.end())},
       {first}},
      {"garbage before the header", {join({bytes({0x13, 0x00, 0xB0, 0x7F}), first})}, {first}},
      {"a frame with a bad checksum, then a good one", {join({badChecksum, second})}, {second}},
      {"a header with an impossible length, then a frame",
       {join({bytes({0xA0, 0x01, 0x00}), second})},
       {second}},
      {"a header with a zero length arriving alone", {bytes({0xA0, 0x00, 0x00}), second}, {second}},
      {"a truncated frame, then a good one",
       {platform::Data(first.begin(), first.begin() + 4), second},
       {second}},
  };
  // A fresh hub and buffer per case, so bytes left over by a bad case cannot shift the next case's
  // results.
  for (const Case& c : cases) {
    auto hub = std::make_shared<RecordingHub>();
    ReceivedDataObject buffers;
    buffers.setDelegate(hub);
    for (const platform::Data& piece : c.pieces) {
      buffers.addBufData(piece, kDevice);
      // The cases use sequences 2, 4 and 6, so this protocol's repeat suppression never hides an
      // expected frame.
      buffers.findRightCommandFrom(kDevice, "com.vandu.MGV10");
    }
    // Comparing whole vectors checks the order and count of frames, not just whether they are
    // present.
    EXPECT_EQ(hub->delivered, c.expected) << c.name;
  }
}

TEST_F(ReceiveBufferTest, BluetoothFramesMayCarryNoPayloadAndAreNeverSuppressed) {
  // Both copies carry sequence 2 and no payload, yet both must arrive.
  const platform::Data empty = monitorsim::deviceFrame(0xA0, 2, {});
  bluetoothPiece(join({empty, empty}));
  EXPECT_EQ(hub_->delivered, (std::vector<platform::Data>{empty, empty}));
}

TEST_F(ReceiveBufferTest, RepeatedFramesFollowTheRuleOfTheirProtocol) {
  struct Case {
    const char* protocol;
    std::uint8_t command;
    std::size_t deliveredOfTwo;
  };
  // Each case feeds two identical frames with sequence 8. deliveredOfTwo is 1 where the protocol
  // drops the second frame as a repeat of the command, and 2 where it passes both.
  for (const Case& c : {Case{"com.vandu.MGV10", 0x31, 1}, Case{"com.vandu.BGV30", 0x30, 2},
                        Case{"com.vandu.BGV30", 0xFB, 1}, Case{"com.vandu.BPV21", 0x30, 2},
                        Case{"com.vandu.BFSV01", 0xFD, 2}, Case{"com.vandu.BPV20", 0x36, 1}}) {
    // Fresh per case, so the number kept from the previous case's frames cannot make a first frame
    // look like a repeat.
    auto hub = std::make_shared<RecordingHub>();
    ReceivedDataObject buffers;
    buffers.setDelegate(hub);
    for (int i = 0; i < 2; ++i) {
      buffers.addBufData(frame(8, c.command), kDevice);
      buffers.findRightCommandFrom(kDevice, c.protocol);
    }
    EXPECT_EQ(hub->delivered.size(), c.deliveredOfTwo) << c.protocol << " command " << int(c.command);
  }
}

TEST_F(ReceiveBufferTest, MeasurementFramesOfFirmware210AreNotSuppressed) {
  hub_->accessoryRecord = platform::Value::makeDictionary({{"FirmwareVersion", "2.1.0"}});
  // Under BPV20, command 0x36 drops its repeat in the table test above, but with this firmware
  // both copies arrive. The repeated 0x31 frames are still cut to one, so the total is 3.
  for (int i = 0; i < 2; ++i) accessoryPiece(frame(8, 0x36), "com.vandu.BPV20");
  for (int i = 0; i < 2; ++i) accessoryPiece(frame(10, 0x31), "com.vandu.BPV20");
  EXPECT_EQ(hub_->delivered.size(), 3u);
  EXPECT_EQ(buffers_.firmwareRevision(), "2.1.0");
}

TEST_F(ReceiveBufferTest, RepeatsAreAnsweredWhereTheProtocolAsks) {
  // SC221 numbers its frames in byte 4 and is told about every repeat.
  platform::Data sc221 = monitorsim::deviceFrame(0x00, 0x30, bytes({0x17, 0x01}));
  // Only the second, repeated frame draws a reply.
  for (int i = 0; i < 2; ++i) accessoryPiece(sc221, "com.nuvexa.sc221");
  ASSERT_EQ(hub_->sent.size(), 1u);
  EXPECT_EQ(hex(hub_->sent[0].payload), "B0 03 A6 FF 17 BC");
  EXPECT_TRUE(hub_->sent[0].isNotRespond);

  // The Wi-Fi scale gets [A9, command] for a repeated 0x34.
  for (int i = 0; i < 2; ++i) accessoryPiece(frame(12, 0x34), "com.vandu.BFSV01");
  ASSERT_EQ(hub_->sent.size(), 2u);
  EXPECT_EQ(hex(hub_->sent[1].payload), "A9 34");
  // The reply's index carries the repeated frame's sequence number.
  EXPECT_EQ(hub_->sent[1].index, 12);
  // Each protocol's repeat is answered instead of delivered, so two frames out of four reach the
  // hub.
  EXPECT_EQ(hub_->delivered.size(), 2u);
}

TEST_F(ReceiveBufferTest, RawProtocolGetsTheWholeBufferUnframed) {
  // This protocol is not framed: the whole buffer goes to the hub as it is, even with a byte that
  // elsewhere would start a header.
  accessoryPiece(bytes({0x01, 0x02, 0xA0}), "com.vandu.P930");
  EXPECT_EQ(hub_->delivered, (std::vector<platform::Data>{bytes({0x01, 0x02, 0xA0})}));
}

TEST_F(ReceiveBufferTest, ForgettingADeviceDropsItsBytesAndKeptNumber) {
  accessoryPiece(frame(8, 0x31));
  platform::Data half = frame(10, 0x31);
  accessoryPiece(platform::Data(half.begin(), half.begin() + 3));
  // Drops the three buffered bytes and the kept number 8. The resent frame 8 therefore arrives
  // whole and is not taken as a repeat, which gives 2 deliveries.
  buffers_.forgetDevice(kDevice);
  accessoryPiece(frame(8, 0x31));
  EXPECT_EQ(hub_->delivered.size(), 2u);
}

}  // namespace
}  // namespace devicetest
