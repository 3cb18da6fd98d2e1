// The previous cloud generation's pending uploads reach today's queue once: every kind converted by its
// table, the older files removed once their records are written, damaged ones kept aside, and a run that
// is repeated, or ends before it removed a file, queuing nothing twice.

#include <sys/resource.h>

#include <gtest/gtest.h>

#include <algorithm>
#include <csignal>
#include <filesystem>
#include <map>
#include <string>
#include <vector>

#include "Cloud4Function/actionlog/Cloud4GenerateLogClass.h"
#include "Cloud4Function/actionlog/conversion/OlderPendingConversion.h"
#include "platform/foundation/AppDirectories.h"
#include "platform/foundation/Files.h"
#include "platform/foundation/TimeZone.h"
#include "tests/Cloud4Function/support/CloudFacadeFixture.h"
#include "tests/Cloud4Function/support/OlderPendingFixture.h"
#include "tests/Cloud4Function/support/RecordCase.h"

namespace nxtest {
namespace {

namespace fs = std::filesystem;
using platform::Value;

fs::path library() {
  return platform::AppDirectories::library();
}

const std::string kOneRecord = plistText(Value::makeArray({Value::makeDictionary({{"DataID", "kept"}})}));

// Older files the conversion never visits: other kinds of the user, the no-account device files and the
// files of another user.
const std::vector<std::string> kNeverVisited = {
    "1234RecordDataMedLog.plist",
    "1234DatabaseCMLog.plist",
    "1234AMDaySleepLog.plist",
    "8CDE52A1B2C3AnonymityBPLog.plist",
    "8CDE52A1B2C3AnomityDataBoLog.plist",
    "5678MeasureDataBPLog.plist",
};

// While it lives no file can grow beyond a few bytes, as on a full disk: writes fail instead.
class FilesCannotGrow {
 public:
  FilesCannotGrow() : previousSignal_(std::signal(SIGXFSZ, SIG_IGN)) {
    ::getrlimit(RLIMIT_FSIZE, &previous_);
    rlimit small = previous_;
    small.rlim_cur = 16;
    ::setrlimit(RLIMIT_FSIZE, &small);
  }
  ~FilesCannotGrow() {
    ::setrlimit(RLIMIT_FSIZE, &previous_);
    std::signal(SIGXFSZ, previousSignal_);
  }
  FilesCannotGrow(const FilesCannotGrow&) = delete;
  FilesCannotGrow& operator=(const FilesCannotGrow&) = delete;

 private:
  rlimit previous_{};
  void (*previousSignal_)(int);
};

class OlderPendingConversionTest : public TestEnvironment {
 protected:
  void convert(const std::string& userID = kOlderUser) {
    Cloud4GenerateLogClass().copyCloud3CacheToCloud4ForUser(userID);
    runUntilIdle();
  }
};

TEST_F(OlderPendingConversionTest, EveryOlderKindIsQueuedByItsTableAndItsFileRemoved) {
  writeOlderPendingLibrary();
  for (const std::string& name : kNeverVisited) writeLibraryFile(name, kOneRecord);

  convert();

  std::vector<std::string> expectedNames = kNeverVisited;
  for (const OlderFile& file : olderPendingLibrary()) {
    SCOPED_TRACE(file.name);
    EXPECT_FALSE(fs::exists(library() / file.name)) << "converted, so removed";
    EXPECT_EQ(differenceBetween(libraryFile(file.queueFile), file.queued), "");
    expectedNames.push_back(file.queueFile);
  }
  std::sort(expectedNames.begin(), expectedNames.end());
  EXPECT_EQ(libraryFileNames(), expectedNames);
  for (const std::string& name : kNeverVisited)
    EXPECT_EQ(libraryFile(name), Value::makeArray({Value::makeDictionary({{"DataID", "kept"}})})) << name;
}

TEST_F(OlderPendingConversionTest, AFileOfNoRecordsIsRemovedAndADamagedOneKeptAside) {
  struct Case {
    const char* name;
    std::string content;
    bool keptAside;
  };
  const Value bloodPressure = Value::makeDictionary({{"MDate", "05-12-2015"}, {"MTime", "08:30:00"}});
  const std::vector<Case> cases = {
      {"1234MeasureDataBPLog.plist", plistText(Value::makeArray()), false},
      // No record that converts.
      {"1234MeasureDataBGLog.plist", plistText(Value::makeArray({bloodPressure})), false},
      // A record where an array belongs, an array where a record belongs, a file cut short, an empty file.
      {"1234MeasureDataWeightLog.plist", plistText(bloodPressure), true},
      {"1234UserBinedBottleLog.plist", plistText(Value::makeArray({bloodPressure})), true},
      {"1234PlanLog.plist", "<plist><dict><key>TS</key>", true},
      {"BottleNubLog.plist", "", true},
  };
  for (const Case& c : cases) writeLibraryFile(c.name, c.content);

  convert();

  std::vector<std::string> names = libraryFileNames();
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_FALSE(fs::exists(library() / c.name));
    auto aside = std::find_if(names.begin(), names.end(), [&](const std::string& name) {
      return name.starts_with(std::string(c.name) + ".damaged-");
    });
    ASSERT_EQ(aside != names.end(), c.keptAside);
    if (c.keptAside) {
      EXPECT_EQ(platform::readTextFile(library() / *aside), c.content) << "kept as it was";
    }
  }
  EXPECT_EQ(names.size(), 4u) << "nothing queued, only the damaged files kept aside";
}

// A run killed after queuing the records and before removing their files leaves the files; the cloud may
// take the records before the next run, which must not queue them again. The next run also finds the phone
// in another zone, so it reads every time text otherwise.
TEST_F(OlderPendingConversionTest, ARunThatEndedBeforeRemovingItsFilesQueuesNothingTwiceEvenOnceDelivered) {
  writeOlderPendingLibrary();
  convert();
  for (const OlderFile& file : olderPendingLibrary()) writeLibraryFile(file.name, file.content);
  Cloud4GenerateLogClass().deleteActionLogWithDataType(0, kOlderUser, 1000);
  platform::TimeZone::setDevice(*platform::TimeZone::named("Asia/Kathmandu"));
  convert();

  for (const OlderFile& file : olderPendingLibrary()) {
    SCOPED_TRACE(file.name);
    EXPECT_FALSE(fs::exists(library() / file.name));
    const bool delivered = file.queueFile == "1234_10000Data.plist";
    EXPECT_EQ(
        differenceBetween(libraryFile(file.queueFile), delivered ? Value(platform::Array{}) : file.queued),
        "");
  }
}

TEST_F(OlderPendingConversionTest, EqualOlderRecordsAreQueuedAsOftenAsTheOlderFileHoldsThem) {
  const std::string twice = plistText(Value::makeArray({olderBloodPressure(), olderBloodPressure()}));
  writeLibraryFile("1234MeasureDataBPLog.plist", twice);
  convert();
  writeLibraryFile("1234MeasureDataBPLog.plist", twice);
  convert();
  EXPECT_EQ(libraryFile("1234_10000Data.plist").size(), 2u);
}

TEST_F(OlderPendingConversionTest, AFileWhoseRecordsCannotBeWrittenStaysForTheNextRun) {
  writeOlderPendingLibrary();
  {
    FilesCannotGrow diskFull;
    convert();
  }
  for (const OlderFile& file : olderPendingLibrary())
    EXPECT_TRUE(fs::exists(library() / file.name)) << file.name;
  EXPECT_EQ(libraryFile("1234_10000Data.plist"), Value(bloodPressureQueuedBefore()));

  convert();
  for (const OlderFile& file : olderPendingLibrary()) {
    SCOPED_TRACE(file.name);
    EXPECT_FALSE(fs::exists(library() / file.name));
    EXPECT_EQ(differenceBetween(libraryFile(file.queueFile), file.queued), "");
  }
}

TEST_F(OlderPendingConversionTest, SharedFilesGoWithTheFirstUsersRunAndAnIdThatNamesNoFileReachesNoFile) {
  writeOlderPendingLibrary();
  // Beside the Library, where "../1234" would lead.
  const fs::path outside = library().parent_path() / "1234MeasureDataBPLog.plist";
  ASSERT_TRUE(platform::writeFileAtomically(outside, kOneRecord));

  convert("../");
  EXPECT_TRUE(fs::exists(outside));
  EXPECT_TRUE(fs::exists(library() / "1234MeasureDataBPLog.plist")) << "a per-user file of 1234";
  EXPECT_FALSE(fs::exists(library() / "BottleNubLog.plist")) << "a shared file";
  const Value rows = libraryFile("EqualSyncUser_30000EqualSyncData.plist");
  EXPECT_EQ(rows.size(), 2u);

  const std::vector<std::string> before = libraryFileNames();
  convert("5678");
  EXPECT_EQ(libraryFile("EqualSyncUser_30000EqualSyncData.plist"), rows) << "converted once";
  EXPECT_EQ(libraryFileNames(), before) << "a user without older files: nothing written or removed";
}

// The account switch starts a conversion each time; two in a row queue each record once.
class OlderPendingAccountSwitchTest : public CloudFacadeFixture {};

TEST_F(OlderPendingAccountSwitchTest, TwoConfigurationsInARowQueueEachRecordOnce) {
  writeOlderPendingLibrary();
  transport->script("verify", reply(100), 2);
  ASSERT_TRUE(facade->setConfigureInfoWithUserName("li@example.com", "pw", kOlderUser));
  ASSERT_TRUE(facade->setConfigureInfoWithUserName("li@example.com", "pw", kOlderUser));
  runUntilIdle();
  for (const OlderFile& file : olderPendingLibrary()) {
    SCOPED_TRACE(file.name);
    EXPECT_FALSE(fs::exists(library() / file.name));
    EXPECT_EQ(differenceBetween(libraryFile(file.queueFile), file.queued), "");
  }
}

}  // namespace
}  // namespace nxtest
