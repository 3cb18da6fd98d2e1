/*
 * Builds the record cases for strip bottles, device set times, bound strips and devices, and
 * upgrade consents, and adds one test that reads stored strip bottle rows back. EqualSync cases
 * write "EqualSyncUser_<30000 plus type>EqualSyncData.plist". Sync cases write "52341_<20000 plus
 * type>SyncData.plist" and take a single dictionary rather than an array. The consent cases set no
 * door. Several cases send more inputs than they expect rows, and the rows they list show which
 * inputs are kept.
 */
#include <set>

#include "Cloud4Function/actionlog/Cloud4GenerateLogClass.h"
#include "tests/Cloud4Function/support/RecordCase.h"

namespace nxtest {
namespace {

using platform::Date;
using platform::Value;

// bottleID is a Value so cases can pass a number or a string; expected rows carry the text, as
// bottle(1234) gives BottleId "1234". In StripBottleCountsSkipBottleZero, bottle(0) yields no row,
// and the string copy without reduceLeft yields a row without ReduceLeft.
Value bottle(const Value& bottleID) {
  return Value::makeDictionary({{"reduceLeft", 23},
                                {"stripNumber", 25},
                                {"openDate", Date{1434326400.6}},
                                {"timeZone", 8},
                                {"bottleID", bottleID},
                                {"stripCode", "C12"},
                                {"stripDate", Date{1445000000.5}}});
}

// Dates are cut to whole seconds (stripDate 1445000000.5 becomes StripTS 1445000000); StripNumber,
// ReduceLeft and DataID are added by the rows that need them.
Value bottleRow(const char* bottleId) {
  return Value::makeDictionary({{"OpenDate", 1434326400},
                                {"TimeZone", 8},
                                {"BottleId", bottleId},
                                {"StripCode", "C12"},
                                {"StripTS", 1445000000}});
}

// Type 0 row: adds the ReduceLeft count 23 and a DataID, which the test below requires to differ
// per row.
Value countRow(const char* bottleId) {
  return with(bottleRow(bottleId), {{"DataID", kAnyNewIdentifier}, {"ReduceLeft", 23}});
}

// DeviceType and TimeOfAppSetLow are already capitalised. In DeviceSetTimes a copy without
// TimeOfAppSetLow expects 0 there, and the copy spelling TimeZone for timeZone gets no row, so
// three inputs give two rows.
Value deviceSetTime() {
  return Value::makeDictionary({{"DeviceType", "PO3"},
                                {"timeZone", 8},
                                {"TimeOfAppSetLow", Date{1434326400.6}},
                                {"mDeviceId", "8CDE52A1B2C3"}});
}

// binedTS is a string, and the expected row keeps it as the string TS "1434326400", with no
// StripTS; setting it to the number 0 forms an input-only case.
Value boundStrip() {
  return with(without(bottle(1234), {"reduceLeft", "stripNumber", "stripDate"}), {{"binedTS", "1434326400"}});
}

// firewareVersion, hardwareVersion and modelNumber become FwVer, HwVer and ModeNumber; changeType
// 0, TS 0 or an empty deviceType each form an input-only case.
Value boundDevice() {
  return Value::makeDictionary({{"mDeviceId", "8CDE52A1B2C3"},
                                {"deviceType", "KA10L"},
                                {"deviceName", "Blood Pressure Monitor"},
                                {"firewareVersion", "1.0.2"},
                                {"hardwareVersion", "1.0.0"},
                                {"modelNumber", "KA10L 11070"},
                                {"manufacture", "maker"},
                                {"protocolString", "com.maker.bp"},
                                {"changeType", 1},
                                {"TS", 1434326400}});
}

const Value kBoundDeviceRecord = Value::makeDictionary({{"mDeviceId", "8CDE52A1B2C3"},
                                                        {"DeviceType", "KA10L"},
                                                        {"DeviceName", "Blood Pressure Monitor"},
                                                        {"FwVer", "1.0.2"},
                                                        {"HwVer", "1.0.0"},
                                                        {"ModeNumber", "KA10L 11070"},
                                                        {"Manufacture", "maker"},
                                                        {"ProtocolString", "com.maker.bp"},
                                                        {"ChangeType", 1},
                                                        {"TS", 1434326400}});

// An empty LatestVersion gets no row, and each kept consent gains Agree 1 and TS
// kBuildWholeSeconds.
Value consent(const char* latestVersion) {
  return Value::makeDictionary(
      {{"MAC", "8CDE52A1B2C3"}, {"Model", "KA10L"}, {"LatestVersion", latestVersion}});
}

}  // namespace

std::vector<RecordCase> stripDeviceRecordCases() {
  // Shared by both type 0 cases that expect rows.
  constexpr const char* kCountFile = "EqualSyncUser_30000EqualSyncData.plist";
  return {
      {.name = "StripBottleCountsSkipBottleZero",
       .type = 0,
       .input = Value::makeArray({bottle(1234), bottle(0), without(bottle("1234"), {"reduceLeft"})}),
       .expected = Value::makeArray({countRow("1234"), without(countRow("1234"), {"ReduceLeft"})}),
       .fileName = kCountFile,
       .door = Door::EqualSync},
      {.name = "StripBottleCountsSkipIncompleteOnes",
       .type = 0,
       .input = Value::makeArray(
           {with(bottle(7), {{"stripCode", ""}}), with(bottle(7), {{"stripCode", 12}}),
            with(bottle(7), {{"bottleID", "unreadable"}}), without(bottle(7), {"openDate"}),
            with(bottle(7), {{"stripDate", 1445000000}}), without(bottle(7), {"timeZone"}), bottle(7)}),
       .expected = Value::makeArray({countRow("7")}),
       .fileName = kCountFile,
       .door = Door::EqualSync},
      {.name = "StripBottleCountWithEmptyCodeOnly",
       .type = 0,
       .input = Value::makeArray({with(bottle(7), {{"stripCode", ""}})}),
       .door = Door::EqualSync},
      {.name = "StripBottleCountsSet",
       .type = 2,
       .input = Value::makeArray({bottle(88), without(bottle(88), {"stripNumber"})}),
       .expected = Value::makeArray({with(bottleRow("88"), {{"StripNumber", 25}}), bottleRow("88")}),
       .fileName = "EqualSyncUser_30002EqualSyncData.plist",
       .door = Door::EqualSync},
      {.name = "DeviceSetTimes",
       .type = 1,
       .input = Value::makeArray({deviceSetTime(), without(deviceSetTime(), {"TimeOfAppSetLow"}),
                                  with(without(deviceSetTime(), {"timeZone"}), {{"TimeZone", 8}})}),
       .expected = Value::makeArray({Value::makeDictionary({{"DeviceType", "PO3"},
                                                            {"TimeZone", 8},
                                                            {"TimeOfAppSetLow", 1434326400},
                                                            {"mDeviceId", "8CDE52A1B2C3"}}),
                                     Value::makeDictionary({{"DeviceType", "PO3"},
                                                            {"TimeZone", 8},
                                                            {"TimeOfAppSetLow", 0},
                                                            {"mDeviceId", "8CDE52A1B2C3"}})}),
       .fileName = "EqualSyncUser_30001EqualSyncData.plist",
       .door = Door::EqualSync},
      {.name = "BoundStrip",
       .type = 11,
       .input = boundStrip(),
       .expected = with(without(bottleRow("1234"), {"StripTS"}), {{"TS", "1434326400"}}),
       .fileName = "52341_20011SyncData.plist",
       .door = Door::Sync},
      {.name = "BoundStripBoundAtZero",
       .type = 11,
       .input = with(boundStrip(), {{"binedTS", 0}}),
       .door = Door::Sync},
      {.name = "BoundDevicesListed",
       .type = 12,
       .input = without(boundDevice(), {"deviceName"}),
       .expected = Value::makeArray({without(kBoundDeviceRecord, {"DeviceName"})}),
       .fileName = "52341_20012SyncData.plist",
       .door = Door::Sync},
      {.name = "BoundDeviceOfChangeTypeZero",
       .type = 12,
       .input = with(boundDevice(), {{"changeType", 0}}),
       .door = Door::Sync},
      {.name = "BoundDeviceOfTimeZero",
       .type = 12,
       .input = with(boundDevice(), {{"TS", 0}}),
       .door = Door::Sync},
      {.name = "BoundDeviceWithoutType",
       .type = 12,
       .input = with(boundDevice(), {{"deviceType", ""}}),
       .door = Door::Sync},
      {.name = "UpgradeConsentsSkipAnEmptyVersion",
       .type = 28,
       .input = Value::makeArray({consent("1.0.3"), consent(""), consent("1.0.4")}),
       .expected = Value::makeArray({with(consent("1.0.3"), {{"Agree", 1}, {"TS", kBuildWholeSeconds}}),
                                     with(consent("1.0.4"), {{"Agree", 1}, {"TS", kBuildWholeSeconds}})}),
       .fileName = "52341_10028Data.plist"},
      {.name = "UpgradeConsentWithoutModelOnly",
       .type = 28,
       .input = Value::makeArray({without(consent("1.0.3"), {"Model"})})},
  };
}

}  // namespace nxtest

namespace nxtest {
namespace {

// Queues three identical bottle(5) entries over two calls and expects three rows with distinct
// DataID values, so equal input still gets one identifier per row, across calls too.
TEST_F(RecordTableTest, EveryStripBottleRowHasANewIdentifier) {
  ASSERT_TRUE(queue({.type = 0, .input = Value::makeArray({bottle(5), bottle(5)}), .door = Door::EqualSync}));
  ASSERT_TRUE(queue({.type = 0, .input = Value::makeArray({bottle(5)}), .door = Door::EqualSync}));
  platform::Array rows = Cloud4GenerateLogClass().readActionLogWithEqualSyncDataType(0);
  // Three rows means the second call added to the first instead of replacing it.
  ASSERT_EQ(rows.size(), 3u);
  std::set<std::string> identifiers;
  // The set keeps one copy of each DataID, so a size of 3 means no two rows share one.
  for (const Value& row : rows) identifiers.insert(row["DataID"].stringValue());
  EXPECT_EQ(identifiers.size(), 3u);
}

}  // namespace
}  // namespace nxtest
