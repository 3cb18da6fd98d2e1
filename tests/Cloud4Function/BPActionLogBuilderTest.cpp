/*
 * Checks how Cloud4GenerateLogClass turns local blood-pressure reading dictionaries into cloud
 * action-log records. It covers the full key mapping of one reading, which optional keys appear
 * only when the local value is present and usable, and how one incomplete reading fails the whole
 * batch. Each test takes nxtest::localReading, edits a copy and passes the readings through the
 * fixture's build helper.
 */
#include <gtest/gtest.h>

#include "Cloud4Function/actionlog/Cloud4GenerateLogClass.h"
#include "tests/Cloud4Function/support/LocalReadings.h"

namespace {

using nxtest::localReading;
using platform::Array;
using platform::Date;
using platform::Value;

class BPActionLogBuilderTest : public ::testing::Test {
 protected:
  // Wraps addBPActionLogWithData. changeType defaults to 1 and is copied into each record's
  // ChangeType, as the first test shows with 3.
  std::optional<Array> build(const Array& locals, int changeType = 1) {
    return logs.addBPActionLogWithData(locals, changeType);
  }
  Cloud4GenerateLogClass logs;
};

TEST_F(BPActionLogBuilderTest, TheCloudRecordOfAReading) {
  std::optional<Array> records = build({localReading()}, 3);
  ASSERT_TRUE(records);
  ASSERT_EQ(records->size(), 1u);
  // Each wave byte appears in WL as signed decimal text, so values above 127 come out negative.
  EXPECT_EQ((*records)[0], Value::makeDictionary({{"BPL", 4},
                                                  {"HP", 128},
                                                  {"HR", 72},
                                                  {"IsArr", 0},
                                                  {"LP", 84},
                                                  {"Lat", 31.2},
                                                  {"Lon", 121.5},
                                                  {"TimeZone", 8},
                                                  {"PhoneDataID", "8CDE52A1B2C3143432640072000000"},
                                                  {"WL", Value::makeArray({"0", "127", "-128", "-1"})},
                                                  {"MeasureType", 0},
                                                  {"MeasureTime", 1434326400},
                                                  {"Note", "after lunch"},
                                                  {"ChangeType", 3},
                                                  {"LastChangeTime", 1434330000},
                                                  {"MechineType", "KA10L"},
                                                  {"MechineDeviceID", "8CDE52A1B2C3"},
                                                  {"PhoneCreateTime", 1434326400},
                                                  {"Mood", 2},
                                                  {"TakePill", -1},
                                                  {"Activity", 1},
                                                  {"Weather", "--,--,--,3200"},
                                                  {"SmallGroupID", "single"},
                                                  {"BigGroupID", "single"},
                                                  {"NoteTS", 1434330000}}));
}

TEST_F(BPActionLogBuilderTest, OptionalFieldsFollowTheLocalValues) {
  Value reading = localReading();
  for (const char* key :
       {"wave", "mood", "takeMedicine", "activity", "weather", "smallGroupID", "bigGroupID"})
    reading.erase(key);
  // A number where note text is expected gives an empty Note rather than a missing key. A noteTS
  // that is not a date drops NoteTS entirely.
  reading.set("bpMeasureNote", 5);
  reading.set("noteTS", "today");
  // usedUserid is not in the base reading; once it is set, it is carried across as UsedUserid.
  reading.set("usedUserid", "u-9");

  std::optional<Array> records = build({reading});
  ASSERT_TRUE(records);
  const Value& record = (*records)[0];
  EXPECT_EQ(record["WL"], Value::makeArray());
  EXPECT_EQ(record["Note"], Value(""));
  EXPECT_EQ(record["UsedUserid"], Value("u-9"));
  for (const char* key : {"Mood", "TakePill", "Activity", "Weather", "SmallGroupID", "BigGroupID", "NoteTS"})
    EXPECT_FALSE(record.contains(key)) << key;
}

TEST_F(BPActionLogBuilderTest, AReadingWithoutARequiredValueFailsTheWholeCall) {
  for (const char* key :
       {"wHO", "sys", "pulse", "isIHB", "dia", "lat", "lon", "timezone", "bpDataID", "bpResultSource",
        "bpMeasureDate", "bpModifyDate", "deviceSource", "deviceID", "createDate"}) {
    Value incomplete = localReading();
    incomplete.erase(key);
    // The complete first reading does not save the call: a single incomplete entry turns the whole
    // result into nullopt rather than a shorter array.
    EXPECT_EQ(build({localReading(), incomplete}), std::nullopt) << key;
  }
  Value undated = localReading();
  // A plain number of seconds is not accepted as createDate; it must be a Date. Putting this
  // reading first shows that its position in the batch does not matter.
  undated.set("createDate", 1434326400);
  EXPECT_EQ(build({undated, localReading()}), std::nullopt);
}

}  // namespace
