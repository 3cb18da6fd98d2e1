// The download timestamps and the previous generation's timestamp files.

#include <gtest/gtest.h>

#include "Cloud4Function/timestamps/Cloud4RunLogClass.h"
#include "platform/foundation/AppDirectories.h"
#include "platform/foundation/PropertyList.h"
#include "tests/support/TestEnvironment.h"

namespace {

using platform::Value;

// Checks how Cloud4RunLogClass keeps download timestamps as one property-list file per owner and
// key in the library directory, and how it reads, converts and removes the older per-user and
// per-device timestamp files. The static helpers read and write those files directly. This lets a
// test plant an older file, then check both the log's answers and the files left behind. One log
// member serves each whole test.
class DownloadTimestampLogTest : public nxtest::TestEnvironment {
 protected:
  static std::filesystem::path library(const std::string& name) {
    return platform::AppDirectories::library() / name;
  }
  static void write(const std::string& name, const Value& entries) {
    ASSERT_TRUE(platform::writePropertyListFile(library(name), entries));
  }
  static Value read(const std::string& name) {
    // A missing or unreadable file reads as a null Value, so an absent file compares equal to
    // Value().
    return platform::readPropertyListFile(library(name)).value_or(Value());
  }

  Cloud4RunLogClass log;
};

// Key 0 is stored in 123_7000TSLog.plist and key 37003 in 55_44003TSLog.plist. The value is
// written as sent, number or string, and getTimestampWithDataType returns the string "1650" as the
// number 1650.
TEST_F(DownloadTimestampLogTest, OneFilePerOwnerAndKeyHoldsWhatTheCloudSent) {
  EXPECT_EQ(log.getTimestampWithDataType(0, "123"), 0);
  EXPECT_TRUE(log.setDownloadTimestamp(Value(1700), 0, "123"));
  EXPECT_EQ(read("123_7000TSLog.plist"), Value::makeDictionary({{"timeStamp", 1700}}));
  EXPECT_EQ(log.getTimestampWithDataType(0, "123"), 1700);
  EXPECT_TRUE(log.setDownloadTimestamp(Value("1650"), 37003, "55"));
  EXPECT_EQ(read("55_44003TSLog.plist"), Value::makeDictionary({{"timeStamp", "1650"}}));
  EXPECT_EQ(log.getTimestampWithDataType(37003, "55"), 1650);

  // Nothing is written without a value, nor for an owner that cannot name a file.
  EXPECT_FALSE(log.setDownloadTimestamp(Value(), 2, "123"));
  EXPECT_FALSE(log.setDownloadTimestamp(Value(5), 0, "../123"));
  EXPECT_FALSE(
      std::filesystem::exists(platform::AppDirectories::library().parent_path() / "123_7000TSLog.plist"));

  log.setDownloadTimestamp(Value(1), 75, "123");
  log.setDownloadTimestamp(Value(1), Cloud4RunLogClass::kShareKey, "123");
  // Removes the files for keys 0 and 75 but leaves the file written for kShareKey,
  // 123_43001TSLog.plist.
  log.deleteAllTimestampForOwnerID("123");
  EXPECT_FALSE(std::filesystem::exists(library("123_7000TSLog.plist")));
  EXPECT_FALSE(std::filesystem::exists(library("123_7075TSLog.plist")));
  EXPECT_TRUE(std::filesystem::exists(library("123_43001TSLog.plist")));
}

// The older 123MeasureDataTSLog file counts for application type 1 but not 2; for 4 only its BG
// entry comes back, under the name BG. The 7amTSLog entries come back under ActiveDetail and
// SleepPeriod, and the string value stays a string.
TEST_F(DownloadTimestampLogTest, OlderUserFilesMatterOnlyForTheApplicationTypesThatKeptThem) {
  write("123MeasureDataTSLog.plist",
        Value::makeDictionary({{"MeasureDataBPTS", 10}, {"MeasureDataBGTS", 11}}));
  EXPECT_FALSE(log.detectNeedUpdateForUser("123", 2));
  EXPECT_TRUE(log.detectNeedUpdateForUser("123", 1));
  EXPECT_EQ(log.getCloud3TSForUser("123", 4), Value::makeDictionary({{"BG", 11}}));
  EXPECT_EQ(log.getCloud3TSForUser("123", 2), Value::makeDictionary());

  write("7amTSLog.plist", Value::makeDictionary({{"AMSingleSportTS", 1}, {"AMSleepSectionTS", "2"}}));
  EXPECT_TRUE(log.detectNeedUpdateForUser("7", 1));
  EXPECT_EQ(log.getCloud3TSForUser("7", 1),
            Value::makeDictionary({{"ActiveDetail", 1}, {"SleepPeriod", "2"}}));

  // Cloud4 timestamps are stored per data type: Weight 1650 becomes type 2's timestamp, and BP 0
  // leaves type 0 reading 0.
  log.manageTSFromCloud4ForUser("7", Value::makeDictionary({{"BP", 0}, {"Weight", 1650}, {"SleepDaily", 9}}));
  EXPECT_EQ(log.getTimestampWithDataType(0, "7"), 0);
  EXPECT_EQ(log.getTimestampWithDataType(2, "7"), 1650);

  log.deleteTSLogForUser("123", 2);
  log.deleteTSLogForUser("7", 1);
  // After deleting for the type that kept each file, neither owner needs an update.
  EXPECT_FALSE(log.detectNeedUpdateForUser("123", 1));
  EXPECT_FALSE(log.detectNeedUpdateForUser("7", 1));
}

TEST_F(DownloadTimestampLogTest, OlderDeviceEntriesAreReadStoredAndRemovedOneByOne) {
  // With no file, S1 still reports AnonymousBP 0 for type 1. Once written, the file's 0 entry
  // needs no update but its weight entry of 70 does.
  EXPECT_EQ(log.getCloud3TSForDevice("S1", 1), Value::makeDictionary({{"AnonymousBP", 0}}));
  write("S1AnonymityTSLog.plist",
        Value::makeDictionary({{"AnonymityDataBPTS", 0}, {"AnonymityDataWeightTS", 70}}));
  EXPECT_FALSE(log.detectNeedUpdateForDevice("S1", 1));
  EXPECT_TRUE(log.detectNeedUpdateForDevice("S1", 3));
  EXPECT_EQ(log.getCloud3TSForDevice("S1", 3), Value::makeDictionary({{"AnonymousWeight", 70}}));
  EXPECT_EQ(log.getCloud3TSForDevice("S1", 2), Value::makeDictionary());

  log.manageTSFromCloud4ForDevice("S1", Value::makeDictionary({{"AnonymousWeight", 90}, {"AnonymousBO", 0}}));
  // AnonymousWeight 90 becomes type 3's timestamp, and AnonymousBO 0 leaves type 17 reading 0.
  EXPECT_EQ(log.getTimestampWithDataType(3, "S1"), 90);
  EXPECT_EQ(log.getTimestampWithDataType(17, "S1"), 0);
  // Deleting for type 3 removes only the weight entry and leaves the BP entry in the file.
  log.deleteTSLogForDevice("S1", 3);
  EXPECT_EQ(read("S1AnonymityTSLog.plist"), Value::makeDictionary({{"AnonymityDataBPTS", 0}}));
  EXPECT_FALSE(log.detectNeedUpdateForDevice("S1", 3));
}

}  // namespace
