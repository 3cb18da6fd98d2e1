// The family tables, device-type masks, UUID texts and device-information decoding of the central.
#include <gtest/gtest.h>

#include "device/btle/BTLEController.h"
#include "device/btle/DeviceInformation.h"
#include "tests/support/TestEnvironment.h"

namespace {

using Texts = std::vector<std::string>;

// Dereferences the parse result without a check, so every text passed here must be a UUID the
// parser accepts.
ble::Uuid uuid(const char* text) {
  return *ble::Uuid::fromString(text);
}

class BleServiceTableTest : public nxtest::TestEnvironment {
 protected:
  // Each test gets its own table from BLEServiceTable::make(); the rows and masks below are read
  // from it.
  BLEServiceTable table = BLEServiceTable::make();
};

TEST_F(BleServiceTableTest, UuidTextsOfPlatformUuids) {
  struct Case {
    const char* uuid;
    const char* text;
    const char* shortText;
  };
  // The 16-bit form and the same UUID written on the 128-bit base both come out as the four
  // upper-case digits "180A". A 128-bit UUID off that base keeps its whole text, while
  // CBUUIDToString shortens it to its first four hex digits.
  for (const Case& c :
       {Case{"180a", "180A", "180A"}, Case{"0000180A-0000-1000-8000-00805F9B34FB", "180A", "180A"},
        Case{"7365642E-7661-6E64-752E-425056323400", "7365642E-7661-6E64-752E-425056323400", "7365"},
        Case{"2A37", "2A37", "2A37"}}) {
    EXPECT_EQ(BTLEController::commandGetUUIDStringFromCBUUID(uuid(c.uuid)), c.text) << c.uuid;
    EXPECT_EQ(BTLEController::CBUUIDToString(uuid(c.uuid)), c.shortText) << c.uuid;
  }
  // A 16-bit FF80 is "FF80", which no row holds: row 2 keeps its "0xFF80".
  EXPECT_EQ(table.rowOfService(BTLEController::commandGetUUIDStringFromCBUUID(uuid("FF80"))), std::nullopt);
  // Only family rows match: "180A" is a platform service but no row holds it, so the lookup gives
  // nullopt.
  EXPECT_EQ(table.rowOfService("180A"), std::nullopt);
  EXPECT_EQ(table.rowOfService("636F6D2E-7661-6E64-752E-425056323400"), kKA10LServiceRow);
}

TEST_F(BleServiceTableTest, TheFirstAdvertisedTableServiceNamesTheFamily) {
  auto central = BTLEController::initWithBleFlag(1);
  const ble::Uuid monitor = uuid("636F6D2E-7661-6E64-752E-425056323400");
  const ble::Uuid heartRate = uuid("180D");
  // FF80 is skipped because no row holds it, so the monitor's service decides as the first
  // advertised one the table knows; the heart-rate service after it is never reached.
  EXPECT_EQ(central->commandDetectUUID({uuid("FF80"), monitor, heartRate}),
            table.serviceArray[kKA10LServiceRow]);
  // Order decides: with heart rate advertised first, its "180D" row wins over the monitor.
  EXPECT_EQ(central->commandDetectUUID({heartRate, monitor}), "180D");
  EXPECT_EQ(central->commandDetectUUID({uuid("1234")}), std::nullopt);
}

TEST_F(BleServiceTableTest, MasksChooseServiceTextsInBitOrderWithoutRepeats) {
  EXPECT_EQ(table.serviceTextsOfMask(0x0800), Texts{"636F6D2E-7661-6E64-752E-425056323400"});
  // Texts come lowest bit first. Bit 0 gives the first two, then bits 8 and 9 give one each; the
  // close of 0x0001 below confirms which two belong to bit 0.
  EXPECT_EQ(table.serviceTextsOfMask(0x0301),
            (Texts{"636F6D2E-7661-6E64-752E-414D56313000", "180D", "636F6D2E-7661-6E64-752E-414D56313100",
                   "636F6D2E-7661-6E64-752E-414D56313200"}));
  EXPECT_EQ(
      table.serviceTextsOfMask(0x1806),
      (Texts{"636F6D2E-7661-6E64-752E-425753563031", "FF60", "FF70", "636F6D2E-7661-6E64-752E-504F56313100",
             "636F6D2E-7661-6E64-752E-425056323400", "636F6D2E-7661-6E64-752E-425041563130"}));
  // A bit with no services, such as 0x0400, and the empty mask both yield nothing.
  EXPECT_TRUE(table.serviceTextsOfMask(0x0400).empty());
  EXPECT_TRUE(table.serviceTextsOfMask(0).empty());

  auto central = BTLEController::initWithBleFlag(1);
  // Opening the same mask twice must not list its services twice: the result equals the mask's
  // texts taken once.
  central->openSelDeviceFromType(0x0301);
  central->openSelDeviceFromType(0x0301);
  EXPECT_EQ(central->allCanDiscoverDevice(), table.serviceTextsOfMask(0x0301));
  // Closing bit 0 removes just that bit's two texts and leaves those of bits 8 and 9.
  central->closeSelDeviceFromType(0x0001);
  EXPECT_EQ(central->allCanDiscoverDevice(),
            (Texts{"636F6D2E-7661-6E64-752E-414D56313100", "636F6D2E-7661-6E64-752E-414D56313200"}));
}

TEST_F(BleServiceTableTest, DeviceInformationValuesDecode) {
  using enum DeviceInformationKind;
  struct Case {
    DeviceInformationKind kind;
    platform::Data value;
    std::optional<std::string> text;
  };
  // A serial of six raw bytes becomes twelve upper-case hex digits, five or seven raw bytes give
  // twelve zeros, and twelve ASCII digits pass as they are. A version joins its first three
  // characters with dots and drops the rest, leaving missing digits empty as "3.." shows. Text
  // ends at the first zero byte and is read as UTF-8, and a cut multibyte sequence gives nullopt.
  const Case cases[] = {
      {SerialNumber, {0xA1, 0xB2, 0xC3, 0x04, 0xE5, 0xF6}, "A1B2C304E5F6"},
      {SerialNumber, {0xA1, 0xB2, 0xC3, 0x04, 0xE5}, "000000000000"},
      {SerialNumber, {0xA1, 0xB2, 0xC3, 0x04, 0xE5, 0xF6, 0x07}, "000000000000"},
      {SerialNumber, {'8', '8', '1', '9', '0', '0', '0', '0', '4', '2', '1', '7'}, "881900004217"},
      {Version, {'1', '0', '2', '9'}, "1.0.2"},
      {Version, {'3'}, "3.."},
      {Text, {'K', 'A', '1', '0', 'L', ' ', '1', 0, 'x'}, "KA10L 1"},
      {Text, {0xE8, 0xA1, 0x80, 0xE5, 0x8E, 0x8B}, "血压"},
      {Text, {'K', 0xC3}, std::nullopt},
  };
  for (const Case& c : cases) EXPECT_EQ(decodeDeviceInformation(c.kind, c.value), c.text);
  // A value longer than the read buffer is cut there.
  EXPECT_EQ(decodeDeviceInformation(Text, platform::Data(600, 'a'))->size(), kDeviceValueBufferSize);
}

TEST_F(BleServiceTableTest, SmallConversions) {
  // CBUUIDToInt reads a 16-bit UUID as its number, so "2A37" gives 0x2A37; IntToCBUUID goes the
  // other way.
  EXPECT_EQ(BTLEController::CBUUIDToInt(uuid("2A37")), 0x2A37);
  EXPECT_EQ(BTLEController::IntToCBUUID(0x180A), uuid("180A"));
  EXPECT_TRUE(BTLEController::compareCBUUIDToInt(uuid("FF01"), 0xFF01));
  // swap exchanges the two bytes of a 16-bit value.
  EXPECT_EQ(BTLEController::swap(0x1234), 0x3412);
  // check sums every byte after the leading B0 and the length: 0x00 + 0x01 + 0xA1 + 0x20 = 0xC2,
  // the checksum DeviceFrame puts at the end of this same command.
  EXPECT_EQ(BTLEController::check({0xB0, 0x07, 0x00, 0x01, 0xA1, 0x20, 0x00, 0x00, 0x00}), 0xC2);
  // An absent UUID never equals a present one, and a null pointer does not equal even an empty
  // string.
  EXPECT_FALSE(BTLEController::UUIDSAreEqual(std::optional<ble::Uuid>(), uuid("180A")));
  EXPECT_FALSE(BTLEController::UUIDSAreEqual(nullptr, ""));
  EXPECT_EQ(BTLEController::getTime(), "2015-06-15 08:00:00.000");
}

}  // namespace
