// Frames as the phone builds them, and the protocol table they are built from.
#include <gtest/gtest.h>

#include "device/protocol/DeviceFrame.h"
#include "device/protocol/ProductTypeTable.h"
#include "tests/device/support/DeviceHubTest.h"

namespace devicetest {
namespace {

// Twelve hex digits, as the Wi-Fi form needs in order to write six MAC bytes.
constexpr char kWifiScaleID[] = "001122AABBCC";
constexpr char kWifiScaleProtocol[] = "com.vandu.BFSV01";

using FrameTest = DeviceHubTest;

TEST_F(FrameTest, BuildersLayOutFramesByteForByte) {
  struct Case {
    const char* name;
    platform::Data frame;
    const char* expected;
  };
  // Each frame is B0, a length byte, a state byte, a sequence number, the payload, any MAC bytes
  // and a checksum. The checksum is the low byte of the sum from the state byte on: 00 + 01 + A1 +
  // 20 = C2, and the length 07 counts state, number and payload. An acknowledgement takes the
  // device's number plus one, so 0xFF gives 0x00 and 0x04 gives 0x05.
  const Case cases[] = {
      {"KA10L battery query on Bluetooth LE",
       hub_->reMakeSendData(bytes({0xA1, 0x20, 0, 0, 0}), kMonitorID, "0", kKA10LProtocol, true, 0, 0, false),
       "B0 07 00 01 A1 20 00 00 00 C2"},
      {"acknowledgement of device frame 0xFF is numbered 0x00",
       hub_->reMakeSendData(bytes({0xA1}), kMonitorID, "0", kKA10LProtocol, false, 0xA0, 0xFF, true),
       "B0 03 A0 00 A1 41"},
      {"Wi-Fi form carries the MAC before the checksum",
       hub_->reMakeSendData(bytes({0xA9, 0x20}), kWifiScaleID, kWifiScaleProtocol, true, 0, 0, false),
       "B0 0A 00 01 A9 20 00 11 22 AA BB CC 2E"},
      {"empty acknowledgement, Wi-Fi form",
       hub_->reMakeSendData({}, kWifiScaleID, kWifiScaleProtocol, false, 0xA0, 0x04, true),
       "B0 08 A0 05 00 11 22 AA BB CC 09"},
      {"empty acknowledgement on an accessory protocol",
       hub_->reMakeSendData({}, "3", "com.vandu.BPV20", false, 0xA0, 0x04, true), "B0 02 A0 05 A5"},
      {"a protocol outside the table gets the plain form",
       hub_->reMakeSendData(bytes({0xA9, 0x20}), kWifiScaleID, "com.example.unknown", false, 0, 0, false),
       "B0 04 F0 01 A9 20 BA"},
      {"bytes summing to 0x1FF give checksum 0xFF", DeviceFrame::build(0xFF, 0xFF, bytes({0x01, 0x00})),
       "B0 04 FF FF 01 00 FF"},
  };
  for (const Case& c : cases) EXPECT_EQ(hex(c.frame), c.expected) << c.name;
}

// Eleven digits or a non-hex character both yield no MAC bytes. The Wi-Fi form still adds 6 to the
// length, giving 0A, but the checksum 00 + 01 + A9 + 20 = CA covers only the bytes actually
// written.
TEST_F(FrameTest, AWifiIDThatIsNotTwelveHexDigitsGivesNoMacButTheLengthStillCountsIt) {
  EXPECT_TRUE(hub_->transMACFromStrToHex("001122AABBC").empty());
  EXPECT_TRUE(hub_->transMACFromStrToHex("00112G2AABBC").empty());
  EXPECT_EQ(hex(hub_->reMakeSendData(bytes({0xA9, 0x20}), "7", kWifiScaleProtocol, true, 0, 0, false)),
            "B0 0A 00 01 A9 20 CA");
}

// checkData takes the frame without its checksum and checkUint8 only a pointer to the whole frame;
// both must give the frame's last byte.
TEST_F(FrameTest, ChecksumHelpersAgreeWithTheBuiltFrame) {
  platform::Data frame = DeviceFrame::build(0x00, 0x01, bytes({0xA1, 0x20, 0, 0, 0}));
  platform::Data unsealed(frame.begin(), frame.end() - 1);
  EXPECT_EQ(hub_->checkData(unsealed), frame.back());
  EXPECT_EQ(hub_->checkUint8(frame.data()), frame.back());
}

TEST(ProductTypeTableTest, RowsKeepTheirIndexesAndTypeBytes) {
  // Both tables have 23 rows, and a protocol's index in the first picks its type byte in the
  // second.
  ASSERT_EQ(ProductTypeTable::prtocolArray().size(), 23u);
  ASSERT_EQ(ProductTypeTable::productTypeNum().size(), 23u);
  struct Row {
    const char* protocol;
    int index;
    std::uint8_t type;
  };
  for (const Row& row :
       {Row{"com.vandu.BFSV01", 0, 0xA9}, Row{"com.vandu.P930", 1, 0xA1}, Row{"com.nuvexa.sc221", 2, 0xA6},
        Row{"authenticaitonWifi", 7, 0x00}, Row{"com.vandu.POV11", 10, 0xAC},
        Row{"com.vandu.AMV10", 12, 0xAA}, Row{"com.vandu.BPV23", 19, 0xA1}, Row{"com.vandu.BPV24", 21, 0xA1},
        Row{"com.vandu.BPAV10", 22, 0xA1}}) {
    EXPECT_EQ(ProductTypeTable::indexOf(row.protocol), row.index) << row.protocol;
    EXPECT_EQ(ProductTypeTable::productType(row.index), row.type) << row.protocol;
  }
  // BPV21 is not in the table, so it gets kNoProtocolIndex.
  EXPECT_EQ(ProductTypeTable::indexOf("com.vandu.BPV21"), kNoProtocolIndex);
}

TEST_F(FrameTest, OnlyTheTwelveBluetoothProtocolsAreBluetoothDevices) {
  // Only twelve protocols count as Bluetooth LE. BPV23 is in the table but not among them, and
  // neither is BPV20.
  EXPECT_EQ(ProductTypeTable::btleProtocolArray().size(), 12u);
  EXPECT_TRUE(hub_->isBtleDevice("com.vandu.BPV24"));
  EXPECT_TRUE(hub_->isBtleDevice("com.vandu.POV11"));
  EXPECT_FALSE(hub_->isBtleDevice("com.vandu.BPV23"));
  EXPECT_FALSE(hub_->isBtleDevice("com.vandu.BPV20"));
}

}  // namespace
}  // namespace devicetest
