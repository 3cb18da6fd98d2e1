// The family members kept in step with the cloud's family record, and what the cloud client is asked for.

#include <gtest/gtest.h>

#include "platform/foundation/NotificationCenter.h"
#include "platform/foundation/RunLoop.h"
#include "store/NXCommDataController.h"
#include "store/NXUserDatabaseControllerYQ.h"
#include "store/StoreStack.h"
#include "tests/store/RecordingServices.h"
#include "tests/store/StoreFixture.h"

namespace {

using platform::Value;

// Drives NXCommDataController's family download against a recording cloud client and checks how
// the signed-in holder's members are merged with the cloud's family record. The fixture saves a
// holder with serial 12 and members 11 and 99, makes that holder current and records each
// UploadMemberSuccess and CreatMemberSuccess notification. answer() sends one download and
// completes it with a reply built from memberEntry() entries, whose GUID and tokens are derived
// from the id. The tests then read back the member uploads, the reading requests and the remaining
// members. Later tests move the run loop clock with advance() to time the retries after failed
// requests, and to see which user a retry asks for.
Value memberEntry(const Value& id, const char* nickName) {
  std::string text = id.stringValue();
  return Value::makeDictionary({{"mberId", id},
                                {"nickName", nickName},
                                {"mberRule", "son"},
                                {"memberGUID", "guid-" + text},
                                {"memberToken", "token-" + text},
                                {"memberRefreshToken", "refresh-" + text}});
}

// One expected reading request: TS is always "0", the owner id is a string, and the page size is
// "20" unless one is given, as in the single-member test that expects "5".
Value request(const std::string& owner, const char* pageSize = "20") {
  return Value::makeDictionary({{"TS", "0"}, {"PageSize", pageSize}, {"OwnerId", owner}});
}

class FamilyMemberSyncTest : public storetest::StoreFixture {
 protected:
  void SetUp() override {
    StoreFixture::SetUp();
    // Installed before any controller call, so the cloud requests land in cloud's lists, and the
    // tests answer them by hand with result() or error().
    StoreCloudServices::install(cloud);
    holder = makeUser("li.lei@example.com", 12);
    // Member 11 also appears in the first test's reply, so its old name and portrait show what a
    // merge overwrites. Member 99 appears in no reply and shows what a merge drops.
    known = makeMember(holder, 11);
    known->setName("old name");
    known->setPortraitImageURL("https://example.com/old.png");
    gone = makeMember(holder, 99);
    ASSERT_TRUE(save());
    // Downloads go out for the current user, so this must come after the save. The first test
    // checks that the request carries this name, with serial 12 as the string "12".
    NXUserDatabaseControllerYQ::setCurrentUser("li.lei@example.com");
    // Both names are recorded in posting order, and every test compares the whole list, so a
    // missing, extra or reordered notification fails it.
    for (const char* name : {"UploadMemberSuccess", "CreatMemberSuccess"})
      platform::NotificationCenter::defaultCenter().addObserver(
          this, name, [this](const platform::Notification& note) { posted.push_back(note.name); });
  }
  // Starts the family download and answers it with the family record.
  void answer(const Value& family) {
    NXCommDataController::downloadMemberInfo();
    // Exactly one request must be out. A test that calls answer() twice must clear the list first,
    // as the loop in OnlyTheCreatorKeepsTheMembersInStep does.
    ASSERT_EQ(cloud->familyDownloads.size(), 1u);
    cloud->familyDownloads[0].result(family);
  }
  // Each member is written as serial:name. A missing serial prints as 0 and a missing name as "-",
  // and the list is sorted so the comparisons ignore the store's order.
  std::vector<std::string> memberNames() {
    std::vector<std::string> names;
    for (const auto& member : holder->memberUser())
      names.push_back(std::to_string(member->memberCloudSerialNumber().value_or(0)) + ":" +
                      member->name().value_or("-"));
    std::sort(names.begin(), names.end());
    return names;
  }

  // A new recorder for each test, so every test starts with empty request lists.
  std::shared_ptr<storetest::RecordingCloud> cloud = std::make_shared<storetest::RecordingCloud>();
  std::shared_ptr<User> holder;
  std::shared_ptr<MemberUser> known, gone;
  std::vector<std::string> posted;
};

TEST_F(FamilyMemberSyncTest, TheCreatorsFamilyIsMergedAndItsReadingsAskedFor) {
  // The creator 12 is given as a string and matches the holder's serial. Member ids mix numbers
  // and strings, and 13 appears twice.
  answer(Value::makeDictionary(
      {{"createrId", "12"},
       {"fId", 5},
       {"mbData", Value::makeArray({memberEntry(12, "me"), memberEntry("11", "Dad"), memberEntry(13, "Mum"),
                                    memberEntry(13, "Mum")})}}));
  EXPECT_EQ(cloud->familyDownloads[0].userName, "li.lei@example.com");
  EXPECT_EQ(cloud->familyDownloads[0].userID, "12");
  // Each kind of request carries its own fixed queue number; here it is 343, and 75 and 74 below.
  // The tests only check the value that is passed.
  EXPECT_EQ(cloud->familyDownloads[0].queueNub, Value(343));
  EXPECT_EQ(holder->createrId(), 12);
  EXPECT_EQ(holder->fId(), 5);

  // The creator is neither uploaded for nor kept as a member; a member twice in one reply is two members.
  ASSERT_EQ(cloud->memberUploads.size(), 1u);
  EXPECT_EQ(cloud->memberUploads[0].second, 75);
  platform::Array uploads = cloud->memberUploads[0].first;
  ASSERT_EQ(uploads.size(), 3u);
  // Only the first upload entry is checked in full: the member id goes under dataOwnerID and its
  // GUID under dataOwnerName.
  EXPECT_EQ(uploads[0], Value::makeDictionary({{"dataOwnerID", "11"}, {"dataOwnerName", "guid-11"}}));
  // Row 11 is kept and takes the reply's name, 99 is dropped, and 13 is added twice, so three
  // members remain.
  EXPECT_EQ(memberNames(), (std::vector<std::string>{"11:Dad", "13:Mum", "13:Mum"}));
  // The reply has no portrait, so the merge clears the old one instead of keeping it.
  EXPECT_EQ(known->portraitImageURL(), std::nullopt);
  EXPECT_EQ(known->memberGUID(), "guid-11");
  EXPECT_EQ(gone->user(), nullptr);

  ASSERT_EQ(cloud->memberReadingDownloads.size(), 1u);
  EXPECT_EQ(cloud->memberReadingDownloads[0].second, 74);
  // Readings are asked for each reply entry in reply order, with the creator included, 13 listed
  // twice and the default page size.
  EXPECT_EQ(Value(cloud->memberReadingDownloads[0].first),
            Value::makeArray({request("12"), request("11"), request("13"), request("13")}));
  EXPECT_EQ(posted, (std::vector<std::string>{"UploadMemberSuccess", "CreatMemberSuccess"}));

  // After restart() the store is reopened, so finding three members shows the merge was saved and
  // not only held in memory.
  restart();
  auto reopened = NXUserDatabaseControllerYQ::getOneUser("li.lei@example.com");
  EXPECT_EQ(reopened->memberUser().size(), 3u);
}

TEST_F(FamilyMemberSyncTest, OnlyTheCreatorKeepsTheMembersInStep) {
  // Two replies that must not merge: one names another creator (77) and one has no createrId at
  // all.
  for (const Value& creator : {Value(77), Value()}) {
    SCOPED_TRACE(creator.description());
    // Clearing keeps answer()'s one-request assertion true on the second pass.
    cloud->familyDownloads.clear();
    answer(Value::makeDictionary(
        {{"createrId", creator}, {"fId", 5}, {"mbData", Value::makeArray({memberEntry(13, "x")})}}));
    // The saved members are untouched: 11 keeps its old name and 99 still has none.
    EXPECT_EQ(memberNames(), (std::vector<std::string>{"11:old name", "99:-"}));
    EXPECT_TRUE(cloud->memberUploads.empty());
    EXPECT_TRUE(cloud->memberReadingDownloads.empty());
    // The screens waiting on the download stop waiting.
    EXPECT_EQ(posted, (std::vector<std::string>{"UploadMemberSuccess", "CreatMemberSuccess"}));
    // Cleared so that the second pass checks only its own notifications.
    posted.clear();
  }
}

TEST_F(FamilyMemberSyncTest, AnEmptyFamilyDetachesEveryMemberAndAFailureOnlyAnnounces) {
  // A reply with no mbData counts as an empty member list for the creator.
  answer(Value::makeDictionary({{"createrId", 12}, {"fId", 5}}));
  EXPECT_TRUE(holder->memberUser().empty());
  ASSERT_EQ(cloud->memberUploads.size(), 1u);
  // An empty upload and an empty reading request are still each sent once.
  EXPECT_TRUE(cloud->memberUploads[0].first.empty());
  ASSERT_EQ(cloud->memberReadingDownloads.size(), 1u);
  EXPECT_TRUE(cloud->memberReadingDownloads[0].first.empty());

  posted.clear();
  NXCommDataController::downloadMemberInfo();
  // After this failure only the two notifications follow; the upload count stays at the earlier
  // one.
  cloud->familyDownloads.back().error("101");
  EXPECT_EQ(posted, (std::vector<std::string>{"UploadMemberSuccess", "CreatMemberSuccess"}));
  EXPECT_EQ(cloud->memberUploads.size(), 1u);
}

TEST_F(FamilyMemberSyncTest, AFamilyAnsweredOnceAnotherHolderIsSignedInChangesNothingOfTheirs) {
  auto other = makeUser("han.meimei@example.com", 40);
  auto othersMember = makeMember(other, 41);
  ASSERT_TRUE(save());
  NXCommDataController::downloadMemberInfo();
  // The request goes out for the first holder, and the current user changes before the reply
  // lands. The checks show the reply is applied to neither holder.
  NXUserDatabaseControllerYQ::setCurrentUser("han.meimei@example.com");
  cloud->familyDownloads[0].result(Value::makeDictionary(
      {{"createrId", 12}, {"fId", 5}, {"mbData", Value::makeArray({memberEntry(13, "Mum")})}}));
  EXPECT_EQ(other->createrId(), std::nullopt);
  EXPECT_EQ(other->fId(), std::nullopt);
  ASSERT_EQ(other->memberUser().size(), 1u);
  EXPECT_EQ(other->memberUser()[0], othersMember);
  EXPECT_EQ(memberNames(), (std::vector<std::string>{"11:old name", "99:-"}));
  EXPECT_TRUE(cloud->memberUploads.empty());
  EXPECT_TRUE(cloud->memberReadingDownloads.empty());
  EXPECT_EQ(posted, (std::vector<std::string>{"UploadMemberSuccess", "CreatMemberSuccess"}));
}

// A family request that fails is asked again, later each time, until one is answered.
TEST_F(FamilyMemberSyncTest, AFailedRequestIsAskedAgainWithABackOffUntilAnswered) {
  NXCommDataController::downloadMemberInfo();
  std::vector<double> waited;
  // Six failures alternate "102" and "103". After each, the clock moves one second at a time until
  // a new request appears, and that wait is recorded.
  for (int failure = 0; failure < 6; ++failure) {
    const std::size_t asked = cloud->familyDownloads.size();
    cloud->familyDownloads.back().error(failure % 2 ? "103" : "102");
    double seconds = 0;
    // The 1000-second cap ends the loop if no retry ever comes, so a missing retry fails the
    // comparison instead of hanging the test.
    while (cloud->familyDownloads.size() == asked && seconds < 1000) {
      advance(1);
      ++seconds;
    }
    waited.push_back(seconds);
  }
  // The delay doubles from 15 seconds and is capped at 300: 15, 30, 60, 120, 240, and then 300
  // where doubling would give 480.
  EXPECT_EQ(waited, (std::vector<double>{15, 30, 60, 120, 240, 300}));
  // The last retry fails too, and so does a screen's request meanwhile: one retry is due, not two.
  cloud->familyDownloads.back().error("102");
  NXCommDataController::downloadMemberInfo();
  cloud->familyDownloads.back().error("102");
  const std::size_t asked = cloud->familyDownloads.size();
  // After 300 seconds exactly one new request is out, although two requests failed.
  advance(300);
  EXPECT_EQ(cloud->familyDownloads.size(), asked + 1);

  cloud->familyDownloads.back().result(Value::makeDictionary(
      {{"createrId", 12}, {"fId", 5}, {"mbData", Value::makeArray({memberEntry(13, "Mum")})}}));
  EXPECT_EQ(memberNames(), (std::vector<std::string>{"13:Mum"}));
  // An answer cancels the back-off: an hour later no further request has gone out.
  advance(3600);
  EXPECT_EQ(cloud->familyDownloads.size(), asked + 1);
  // Answered, the back-off starts afresh.
  NXCommDataController::downloadMemberInfo();
  cloud->familyDownloads.back().error("101");
  advance(15);
  // The screen's request brings the count to asked + 2, and its retry after the first delay of 15
  // seconds brings it to asked + 3.
  EXPECT_EQ(cloud->familyDownloads.size(), asked + 3);
}

TEST_F(FamilyMemberSyncTest, ARetryGoesThoughNothingElseHoldsTheHoldersRecord) {
  // Drops the test's own references to the holder and its members, so no object the test holds
  // keeps them alive.
  holder.reset();
  known.reset();
  gone.reset();
  NXCommDataController::downloadMemberInfo();
  cloud->familyDownloads.back().error("102");
  // The cloud client lets go of the request once it has answered.
  cloud->familyDownloads.clear();
  advance(15);
  // The retry still goes after 15 seconds for the same holder's name, although neither the test
  // nor the cleared recording holds the user record.
  ASSERT_EQ(cloud->familyDownloads.size(), 1u);
  EXPECT_EQ(cloud->familyDownloads[0].userName, "li.lei@example.com");
}

TEST_F(FamilyMemberSyncTest, NoRetryAsksForAnotherHoldersFamilyOrTheGuests) {
  makeUser("han.meimei@example.com", 40);
  NXUserDatabaseControllerYQ::createGuestUser();
  ASSERT_TRUE(save());
  NXCommDataController::downloadMemberInfo();
  cloud->familyDownloads.back().error("102");
  // Once another holder is signed in, the pending retry never goes: ten minutes pass without a
  // request.
  NXUserDatabaseControllerYQ::setCurrentUser("han.meimei@example.com");
  advance(600);
  EXPECT_EQ(cloud->familyDownloads.size(), 1u);

  // The guest's request goes, and the cloud refuses it; nothing asks again.
  NXUserDatabaseControllerYQ::setCurrentUser("Guest");
  NXCommDataController::downloadMemberInfo();
  ASSERT_EQ(cloud->familyDownloads.size(), 2u);
  EXPECT_EQ(cloud->familyDownloads.back().userName, "Guest");
  // The guest's request fails with "200", and no retry follows within an hour.
  cloud->familyDownloads.back().error("200");
  advance(3600);
  EXPECT_EQ(cloud->familyDownloads.size(), 2u);
}

// While a retry is due, the holder signs out and in again, or a screen asks for the family: the request sent
// then is the only one out, and its failure waits the first delay after a sign-out, the next of the back-off
// otherwise.
TEST_F(FamilyMemberSyncTest, ARequestSentWhileARetryIsDueTakesItsPlaceAndASignOutEndsTheBackOff) {
  // Each case gives the number of failures before the new request, whether the holder signs out
  // and in first, and the delay the new request's failure must wait.
  struct Case {
    const char* what;
    int failuresBefore;
    bool signsOutAndIn;
    double nextWait;
  };
  for (const Case& c : {Case{"a screen's request, first retry due", 1, false, 30},
                        Case{"a screen's request, the back-off at its longest", 6, false, 300},
                        Case{"a sign-out and in, first retry due", 1, true, 15},
                        Case{"a sign-out and in, the back-off at its longest", 6, true, 15}}) {
    SCOPED_TRACE(c.what);
    cloud->familyDownloads.clear();
    NXCommDataController::downloadMemberInfo();
    // The request fails failuresBefore times. Each retry is awaited for up to 300 seconds, except
    // after the last failure, so a retry is due when the loop ends.
    for (int failure = 1; failure <= c.failuresBefore; ++failure) {
      cloud->familyDownloads.back().error("102");
      if (failure == c.failuresBefore) break;
      ASSERT_TRUE(platform::RunLoop::main().advanceUntil(
          [&] { return cloud->familyDownloads.size() == static_cast<std::size_t>(failure) + 1; }, 300));
    }
    // Five seconds is below the shortest delay of 15, so in every case the retry is still pending
    // here.
    advance(5);
    if (c.signsOutAndIn) {
      // Signing out sets the current user to "0" and posts the logout notification, and then the
      // same holder signs back in.
      NXUserDatabaseControllerYQ::setCurrentUser("0");
      platform::NotificationCenter::defaultCenter().post("LOGOUTUSERKOVA2.0");
      NXUserDatabaseControllerYQ::setCurrentUser("li.lei@example.com");
    }
    NXCommDataController::downloadMemberInfo();
    const std::size_t asked = cloud->familyDownloads.size();
    // Ten minutes pass with the new request unanswered. The retry that was due must not go out in
    // that time.
    advance(600);
    EXPECT_EQ(cloud->familyDownloads.size(), asked) << "a retry went while the request was out";

    cloud->familyDownloads.back().error("102");
    // One second short of the expected delay no retry has gone, and the last second brings exactly
    // one. For example, after one earlier failure a screen's request waits 30, the next step.
    // After six failures it stays at 300, and after a sign-out it waits 15.
    advance(c.nextWait - 1);
    EXPECT_EQ(cloud->familyDownloads.size(), asked);
    advance(1);
    EXPECT_EQ(cloud->familyDownloads.size(), asked + 1);
    // Answered so that the next case starts its back-off afresh.
    cloud->familyDownloads.back().result(Value::makeDictionary({{"createrId", 12}, {"fId", 5}}));
  }
}

TEST_F(FamilyMemberSyncTest, OneMembersReadingsAreAskedForFiveAtATime) {
  // A single member's download sends one request, with the member's id as a string and page size
  // "5".
  NXCommDataController::downloadMemberBPDataWithUserID(Value(13));
  ASSERT_EQ(cloud->memberReadingDownloads.size(), 1u);
  EXPECT_EQ(Value(cloud->memberReadingDownloads[0].first), Value::makeArray({request("13", "5")}));
}

}  // namespace
