/*
 * Tests how addActionLogWithData routes a batch of readings to a queue file chosen by data type
 * and owner, and how ActionLogEntryPoints check their arguments before handing them on. The
 * fixture installs a recording cloud facade, so tests can inspect the device registrations that
 * no-account filings make. logs and entryPoints share one Cloud4GenerateLogClass instance. Queues
 * are read back through that instance, or folded before a file's existence is checked, because an
 * append may sit in a journal beside the file rather than in the file itself.
 */
#include <gtest/gtest.h>

#include "Cloud4Function/actionlog/ActionLogEntryPoints.h"
#include "Cloud4Function/actionlog/Cloud4GenerateLogClass.h"
#include "platform/foundation/AppDirectories.h"
#include "tests/Cloud4Function/support/FoldedLibrary.h"
#include "tests/Cloud4Function/support/LocalReadings.h"
#include "tests/Cloud4Function/support/RecordingCloudFacadeServices.h"
#include "tests/support/TestEnvironment.h"

namespace {

namespace fs = std::filesystem;
using nxtest::localReading;
using platform::Array;
using platform::Value;

class ActionLogDispatchTest : public nxtest::TestEnvironment {
 protected:
  void SetUp() override {
    nxtest::TestEnvironment::SetUp();
    // Each test gets the facade that install() returns; test 123 reads its registrations.
    facade = nxtest::RecordingCloudFacadeServices::install();
  }
  static bool exists(const std::string& name) {
    // Folding first writes any journaled entries into the file itself, so a refused batch that had
    // still queued entries would show up as an existing file.
    nxtest::foldQueuesIn(platform::AppDirectories::library());
    return fs::exists(platform::AppDirectories::library() / name);
  }
  std::vector<std::string> queuedIDs(int dataType, const std::string& owner) {
    std::vector<std::string> ids;
    for (const Value& entry : logs.readActionLogWithDataType(dataType, owner))
      ids.push_back(entry["PhoneDataID"].stringValue());
    return ids;
  }

  Cloud4GenerateLogClass logs;
  // Declared after logs, so logs is constructed first; entryPoints is built from that same
  // instance.
  ActionLogEntryPoints entryPoints{logs};
  std::shared_ptr<nxtest::RecordingCloudFacadeServices> facade;
};

TEST_F(ActionLogDispatchTest, OwnerDataGoesToTheFileOfItsTypeThroughItsBuilder) {
  // Each of these types has a builder for owner data; the ChangeType passed as the third argument
  // ends up in the stored entry, as the check below shows.
  for (int type : {0, 23, 75}) {
    EXPECT_TRUE(logs.addActionLogWithData({localReading("r1"), localReading("r2")}, type, 1, "52341"))
        << type;
    EXPECT_EQ(queuedIDs(type, "52341"), (std::vector<std::string>{"r1", "r2"})) << type;
  }
  EXPECT_EQ(logs.readActionLogWithDataType(75, "52341")[0]["ChangeType"], Value(1));
}

TEST_F(ActionLogDispatchTest, NothingIsQueuedWithoutABuilderOrWhenTheBuilderRefuses) {
  // With an owner, none of these types is accepted, so each call returns false and the queue stays
  // empty.
  for (int type : {1, 3, 26, 74, 76, -1}) {
    EXPECT_FALSE(logs.addActionLogWithData({localReading()}, type, 1, "52341")) << type;
    EXPECT_TRUE(logs.readActionLogWithDataType(type, "52341").empty()) << type;
  }
  Value incomplete = localReading("r2");
  incomplete.erase("lat");
  // One reading without "lat" makes the builder refuse the whole batch: r1 is not queued either,
  // and no file appears.
  EXPECT_FALSE(logs.addActionLogWithData({localReading("r1"), incomplete}, 0, 1, "52341"));
  EXPECT_FALSE(exists("52341_10000Data.plist"));
  EXPECT_FALSE(logs.addActionLogWithData({}, 0, 1, "52341"));
  EXPECT_FALSE(logs.addActionLogWithData({localReading()}, 0, 1, ""));
}

TEST_F(ActionLogDispatchTest, NoAccountReadingsAreFiledAndRegisteredPerMonitorSerial) {
  Value unserialed = localReading("r4", "");
  Value unusable = localReading("r5", "../B2");
  // With no owner, each reading is filed under its monitor serial. An empty serial ("r4") and one
  // that cannot name a file ("r5") are skipped, while the rest of the batch is kept.
  ASSERT_TRUE(logs.addActionLogWithData(
      {localReading("r1", "A1"), localReading("r2", "B2"), unserialed, localReading("r3", "A1"), unusable}, 1,
      1));

  EXPECT_EQ(queuedIDs(1, "A1"), (std::vector<std::string>{"r1", "r3"}));
  EXPECT_EQ(queuedIDs(1, "B2"), std::vector<std::string>{"r2"});
  // There is one registration per serial, in order of first appearance, although A1 appears twice.
  ASSERT_EQ(facade->registrations.size(), 2u);
  EXPECT_EQ(facade->registrations[0].serial, "A1");
  EXPECT_EQ(facade->registrations[1].serial, "B2");
  EXPECT_EQ(facade->registrations[1].dataType, 1);

  facade->registrations.clear();
  // A batch holding only unfileable serials returns false and registers nothing; type 0 has no
  // no-account filing at all.
  EXPECT_FALSE(logs.addActionLogWithData({unserialed, unusable}, 1, 1));
  EXPECT_FALSE(logs.addActionLogWithData({localReading("r6", "A1")}, 0, 1));  // not a no-account type
  EXPECT_TRUE(facade->registrations.empty());
  EXPECT_EQ(queuedIDs(1, "A1"), (std::vector<std::string>{"r1", "r3"}));
}

TEST_F(ActionLogDispatchTest, EntryPointsCheckTheirArgumentsAndFileTheGuestUnder0000) {
  // A guest's readings are filed under the owner "0000".
  EXPECT_TRUE(entryPoints.cloudCommandAddActionLogWithGuestUserData({localReading("g1")}, 0, 1));
  EXPECT_EQ(queuedIDs(0, "0000"), std::vector<std::string>{"g1"});
  EXPECT_TRUE(exists("0000_10000Data.plist"));

  EXPECT_TRUE(entryPoints.cloudCommandAddActionLogWithUserData({localReading("u1")}, 0, 3, "52341"));
  EXPECT_FALSE(entryPoints.cloudCommandAddActionLogWithUserData({localReading("u2")}, 0, 1, ""));
  EXPECT_FALSE(entryPoints.cloudCommandAddActionLogWithUserData({}, 0, 1, "52341"));
  EXPECT_FALSE(entryPoints.cloudCommandAddActionLogWithGuestUserData({}, 0, 1));
  EXPECT_EQ(queuedIDs(0, "52341"), std::vector<std::string>{"u1"});

  EXPECT_TRUE(entryPoints.cloudCommandAddActionLogWithDeviceData({localReading("d1", "A1")}, 1, 1));
  EXPECT_FALSE(entryPoints.cloudCommandAddActionLogWithDeviceData({}, 1, 1));
  // A null sync dictionary and an empty equal-sync batch are refused.
  EXPECT_FALSE(entryPoints.cloudCommandAddActionLogWithSyncDic(Value(), 13, "52341"));
  EXPECT_FALSE(entryPoints.cloudCommandAddActionLogWithEqualSyncData({}, 0));
}

}  // namespace
