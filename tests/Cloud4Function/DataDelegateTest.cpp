// The application's data delegate: downloaded pages into the store, the family download page by page, and
// the announcements of accepted uploads.

#include <gtest/gtest.h>

#include "Cloud4Function/datadelegate/NXDownloadDataManageClass.h"
#include "platform/foundation/NotificationCenter.h"
#include "store/NXUserDatabaseControllerYQ.h"
#include "store/StoreStack.h"
#include "store/model/MemberUser.h"
#include "tests/Cloud4Function/support/DataChannelFixture.h"

namespace {

using platform::Value;

// Builds a reading in the shape the delegate merges; the tests vary only PhoneDataID between
// readings.
Value cloudReading(const std::string& id) {
  return Value::makeDictionary({{"PhoneDataID", id},
                                {"ChangeType", 1},
                                {"MeasureTime", 1434326400},
                                {"LastChangeTime", 1434326460},
                                {"TimeZone", 8},
                                {"HP", 128},
                                {"LP", 84},
                                {"HR", 72}});
}

class DataDelegateTest : public nxtest::DataChannelFixture {
 protected:
  // Stores an account holder with cloud serial 100001 and members 7 and 8, saves them and makes
  // the holder the current user. It then records the name of each of the four notifications as it
  // is posted, so tests can check both the store and the announcements.
  void SetUp() override {
    DataChannelFixture::SetUp();
    auto context = StoreStack::shared().managedObjectContext();
    holder = context->insertNewObject<User>();
    holder->setNuvexaCloud(kName);
    holder->setCloudSerialNumber(100001);
    for (std::int64_t number : {7, 8}) {
      auto member = context->insertNewObject<MemberUser>();
      member->setMemberCloudSerialNumber(number);
      holder->addMemberUserObject(member);
    }
    ASSERT_TRUE(context->save());
    NXUserDatabaseControllerYQ::setCurrentUser(kName);
    for (const char* name : {"BPHistoryViewShouldRefresh", "DownloadMemberBPDataSuccess", "UploadDataSuccess",
                             "FamilyMembersDataSuccess"})
      platform::NotificationCenter::defaultCenter().addObserver(
          this, name, [this](const platform::Notification& note) { posted.push_back(note.name); });
  }
  // Returns the count of readings under the member with this cloud serial number, or 0 when no
  // member matches.
  std::size_t readingsOf(std::int64_t member) {
    for (const auto& candidate : holder->memberUser())
      if (candidate->memberCloudSerialNumber() == member) return candidate->bpMeasureReasult().size();
    return 0;
  }

  std::shared_ptr<NXDownloadDataManageClass> delegate = NXDownloadDataManageClass::getInstance();
  std::shared_ptr<User> holder;
  std::vector<std::string> posted;
};

TEST_F(DataDelegateTest, TheAccountHoldersLastPageIsMergedAndAnnounced) {
  // A nonzero last argument marks a page that is not the last: its readings are merged, but
  // nothing is announced until the call with 0, which posts both notifications once.
  delegate->runCloudActionLogForDataArray({cloudReading("a"), cloudReading("b")}, 0, kOwner, 3);
  EXPECT_EQ(holder->bpMeasureResult().size(), 2u);
  EXPECT_TRUE(posted.empty());
  delegate->runCloudActionLogForDataArray({cloudReading("c")}, 0, kOwner, 0);
  EXPECT_EQ(holder->bpMeasureResult().size(), 3u);
  EXPECT_EQ(posted, (std::vector<std::string>{"BPHistoryViewShouldRefresh", "DownloadMemberBPDataSuccess"}));
  // Other types are received and dropped.
  delegate->runCloudActionLogForDataArray({cloudReading("d")}, 49, kOwner, 0);
  EXPECT_EQ(holder->bpMeasureResult().size(), 3u);
}

TEST_F(DataDelegateTest, TheFamilyDownloadGoesOnForTheMembersWithReadingsLeft) {
  // Member 7 still has 15 readings left, so the delegate must ask for them. Member 8 has none, so
  // its entry ends up in the defaults instead.
  Value seven = Value::makeDictionary(
      {{"OwnerId", "7"}, {"Data", Value::makeArray({cloudReading("m7")})}, {"TS", 900}, {"LeftNumber", 15}});
  // The cloud's null cannot go into the defaults; the rest of the entry does.
  Value eight = Value::makeDictionary(
      {{"OwnerId", 8}, {"Data", Value::makeArray()}, {"TS", 950}, {"LeftNumber", 0}, {"Note", Value()}});
  transport->script("bpfamily_download", reply(100));
  delegate->runCloudActionLogForDataArray({seven, eight}, 74, kOwner, 0);
  runUntilIdle();
  EXPECT_EQ(readingsOf(7), 1u);
  EXPECT_TRUE(posted.empty());
  EXPECT_EQ(
      platform::UserDefaults::standard().object("DVX_FamilyData_8"),
      Value::makeDictionary({{"OwnerId", 8}, {"Data", Value::makeArray()}, {"TS", 950}, {"LeftNumber", 0}}));
  ASSERT_EQ(transport->sentTo("bpfamily_download").size(), 1u);
  // The follow-up names only member 7 and sends TS, PageSize 10 and LeftNumber as strings. OwnerId
  // keeps the string form its entry had.
  EXPECT_EQ(platform::parseJson(transport->sentTo("bpfamily_download")[0].field("TargetUsers")),
            Value::makeArray({Value::makeDictionary(
                {{"OwnerId", "7"}, {"TS", "900"}, {"PageSize", "10"}, {"LeftNumber", "15"}})}));

  // Pages with nothing left to ask for, an empty one included, finish the family download: each
  // posts DownloadMemberBPDataSuccess and sends no further request.
  delegate->runCloudActionLogForDataArray({eight}, 74, kOwner, 0);
  delegate->runCloudActionLogForDataArray({}, 74, kOwner, 0);
  EXPECT_EQ(posted, (std::vector<std::string>{"DownloadMemberBPDataSuccess", "DownloadMemberBPDataSuccess"}));
  EXPECT_EQ(transport->sentTo("bpfamily_download").size(), 1u);
}

TEST_F(DataDelegateTest, AcceptedUploadsAreAnnouncedByKind) {
  // Types 0 and 75 both announce UploadDataSuccess and type 2 announces FamilyMembersDataSuccess;
  // the failure that follows announces nothing.
  for (int type : {0, 75, 2}) delegate->cloudUploadDataSuccessWithDataType(type, kOwner, 0);
  delegate->cloudUploadDataFailedWithDataType(0, kOwner, 1, "103");
  EXPECT_EQ(posted,
            (std::vector<std::string>{"UploadDataSuccess", "UploadDataSuccess", "FamilyMembersDataSuccess"}));
}

}  // namespace
