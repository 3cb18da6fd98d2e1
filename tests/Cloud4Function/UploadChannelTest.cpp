// The upload worker and loops on the virtual clock: what a batch carries, what leaves the queue when the
// cloud answers, and what a fault, a rejection, a region change or a token problem does to the next batch.

#include <gtest/gtest.h>

#include <algorithm>
#include <utility>

#include "Cloud4Function/core/Cloud4CommonToolClass.h"
#include "Cloud4Function/workers/Cloud4UploadDataClass.h"
#include "tests/Cloud4Function/support/DataChannelFixture.h"

namespace {

using platform::Value;

class UploadChannelTest : public nxtest::DataChannelFixture {
 protected:
  // Every request recorded to the bp_upload endpoint, in the order sent.
  std::vector<nxtest::ScriptedCloudTransport::Sent> uploads() { return transport->sentTo("bp_upload"); }
  // The reduced batch size for type 0, kept in UserDefaults. The tests expect it null once no
  // reduction is in force.
  Value reducedBatch() { return platform::UserDefaults::standard().object("ErrorDataNum0"); }
  // Builds the expected carried entries as "r<i>/<changeType>". For example, ids(50, 12) gives
  // r50/1 through r61/1.
  static std::vector<std::string> ids(int first, int count, int changeType = 1) {
    std::vector<std::string> list;
    for (int i = first; i < first + count; ++i)
      list.push_back("r" + std::to_string(i) + "/" + std::to_string(changeType));
    return list;
  }
};

TEST_F(UploadChannelTest, ABatchIsTheFirstEntriesUpToTheReducedOrTheFullSize) {
  queue(120);
  transport->script("bp_upload", accepted(), 3);
  ASSERT_TRUE(facade->commandUploadDataWithType(0, kOwner, kName, "pw"));
  runUntilIdle();
  ASSERT_EQ(uploads().size(), 1u);
  // With 120 queued and no reduction, the first batch is the first 50 entries.
  EXPECT_EQ(carried(uploads()[0]), ids(0, 50));
  const std::string body = uploads()[0].body;
  // The user name is form-encoded, with @ as %40, and the token is the signed-in account's.
  EXPECT_NE(body.find("&QueueNum=5000&Un=li.lei%40example.com&VerifyToken=access-1&UploadData="),
            std::string::npos)
      << body;

  // Setting the reduced size to 12 makes the next pass, 0.5 s after the accepted batch, carry r50
  // through r61.
  facade->setErrorDataUploadNubMax(Value(12), Value(0));
  advance(0.5);
  EXPECT_EQ(carried(uploads()[1]), ids(50, 12));

  // Only the glucose picture records go one at a time, whatever the batch size.
  platform::Array pictures;
  for (int i = 0; i < 5; ++i)
    pictures.push_back(Value::makeDictionary({{"PhoneDataID", "p" + std::to_string(i)}}));
  ASSERT_TRUE(Cloud4GenerateLogClass().saveActionLogWithData(pictures, 34, kOwner));
  transport->script("bg_uploadImageandSound", accepted());
  ASSERT_TRUE(facade->commandUploadDataWithType(34, kOwner, kName, "pw"));
  runUntilIdle();
  // Five type-34 records are queued, yet the request to bg_uploadImageandSound carries only one of
  // them.
  EXPECT_EQ(platform::parseJson(transport->sentTo("bg_uploadImageandSound")[0].field("UploadData"))->size(),
            1u);
}

TEST_F(UploadChannelTest, TheGuestProvesItsApplicationInsteadOfAToken) {
  // One entry for owner "0000", the guest queue the upload empties.
  queue(1, 0, 1, "0000");
  facade->setConfigureInfoWithGuestUser();
  transport->script("bp_upload", accepted("0000"));
  EXPECT_TRUE(facade->cloudCommandUploadUserDataWithType(0));
  runUntilIdle();
  ASSERT_EQ(uploads().size(), 1u);
  auto request = uploads()[0];
  EXPECT_EQ(request.field("Un"), "");
  EXPECT_EQ(request.field("VerifyToken"), "");
  EXPECT_EQ(request.field("TS"), "1434326400");
  // With no user name or token, the request is proven by the MD5 of AppGuid followed by the TS
  // string.
  EXPECT_EQ(request.field("Verify"),
            Cloud4CommonToolClass::md5Digest(request.field("AppGuid") + "1434326400"));
  EXPECT_TRUE(queued("0000").empty());
}

TEST_F(UploadChannelTest, AnAcceptedBatchLeavesTheQueueByWhatItCarried) {
  queue(5);
  facade->setErrorDataUploadNubMax(Value(3), Value(0));
  // The reply names another owner and arrives after the queue has changed: the entries sent leave the file
  // of the owner they were sent for, wherever they stand now.
  Answer late = accepted("52341");
  late.delay = 1;
  transport->script("bp_upload", late);
  facade->cloudCommandUploadUserDataWithType(0);
  runUntilIdle();
  Cloud4GenerateLogClass().moveActionLogWithDataType(0, kOwner, 1);
  queue(1, 5);
  advance(1);
  EXPECT_EQ(queued(), (std::vector<std::string>{"r3/1", "r4/1", "r5/1"}));
  EXPECT_EQ(data->calls, std::vector<std::string>{"uploaded 0 owner=100001 left=3"});
  // One accepted batch lets the reduced size grow back.
  EXPECT_EQ(reducedBatch(), Value(6));

  transport->script("bp_upload", accepted());
  advance(0.5);
  ASSERT_EQ(uploads().size(), 2u);
  EXPECT_EQ(carried(uploads()[1]), (std::vector<std::string>{"r3/1", "r4/1", "r5/1"}));
  EXPECT_EQ(data->calls.back(), "uploaded 0 owner=100001 left=0");
  // The queue is empty: the loop only looks again after the upload interval.
  advance(1.9);
  EXPECT_EQ(uploads().size(), 2u);
}

TEST_F(UploadChannelTest, FaultsOnTheWaySendTheSameBatchAgainUnchanged) {
  queue(3);
  transport->script("bp_upload", nxtest::ScriptedCloudTransport::failure(-1009));
  transport->script("bp_upload", nxtest::ScriptedCloudTransport::never());
  transport->script("bp_upload", accepted());
  facade->cloudCommandUploadUserDataWithType(0);
  advance(120);
  auto sent = uploads();
  ASSERT_EQ(sent.size(), 3u);
  // A failed request and one never answered are both followed by the same r0 to r2 batch. They are
  // reported as 101 and 102, and the batch size is not reduced.
  for (const auto& request : sent) EXPECT_EQ(carried(request), ids(0, 3));
  EXPECT_EQ(data->calls, (std::vector<std::string>{"uploadFailed 0 owner=100001 left=3 101",
                                                   "uploadFailed 0 owner=100001 left=3 102",
                                                   "uploaded 0 owner=100001 left=0"}));
  EXPECT_TRUE(reducedBatch().isNull());
  EXPECT_TRUE(queued().empty());
}

TEST_F(UploadChannelTest, EveryReplyThatDoesNotAcceptTheBatchShrinksItAndMovesTheFirstReadingToTheBack) {
  // The queue order starts as r0/1, r1/1, r0/3, r2/1, r0/2. A rejection moves every entry of r0,
  // in order, behind the rest.
  queue(2);        // r0 and r1 new
  queue(1, 0, 3);  // r0 changed
  queue(1, 2);     // r2 new
  queue(1, 0, 2);  // r0 deleted
  using nxtest::ScriptedCloudTransport;
  struct Case {
    const char* name;
    Answer answer;
    int batchAfter;
    std::vector<std::string> queueAfter;
  };
  const std::vector<Case> cases = {
      {"a refusal", reply(400, Value(), 2), 25, {"r1/1", "r2/1", "r0/1", "r0/3", "r0/2"}},
      {"an error page",
       ScriptedCloudTransport::reply("<html><h1>500</h1></html>"),
       12,
       {"r2/1", "r0/1", "r0/3", "r0/2", "r1/1"}},
      {"nonsense", ScriptedCloudTransport::reply("}{ not json"), 6, {"r0/1", "r0/3", "r0/2", "r1/1", "r2/1"}},
      {"an empty reply", ScriptedCloudTransport::reply(""), 3, {"r1/1", "r2/1", "r0/1", "r0/3", "r0/2"}},
      {"Result 4", reply(100, Value::makeDictionary(), 4), 1, {"r2/1", "r0/1", "r0/3", "r0/2", "r1/1"}},
      {"another refusal", reply(401), 1, {"r0/1", "r0/3", "r0/2", "r1/1", "r2/1"}},
  };
  for (const Case& c : cases) transport->script("bp_upload", c.answer);
  facade->cloudCommandUploadUserDataWithType(0);
  runUntilIdle();
  std::size_t batch = 50;
  for (const Case& c : cases) {
    ASSERT_FALSE(uploads().empty()) << c.name;
    // Each send carries as many entries as the size left by the previous case, capped by the 5
    // queued. The first carries min(50, 5) = 5.
    EXPECT_EQ(carried(uploads().back()).size(), std::min<std::size_t>(batch, 5)) << c.name;
    EXPECT_EQ(reducedBatch(), Value(c.batchAfter)) << c.name;
    EXPECT_EQ(queued(), c.queueAfter) << c.name;
    EXPECT_EQ(data->calls.back(), "uploadFailed 0 owner=100001 left=5 103") << c.name;
    batch = static_cast<std::size_t>(c.batchAfter);
    // The loop goes on by itself after the upload interval.
    if (&c != &cases.back()) advance(2);
  }
  EXPECT_EQ(uploads().size(), cases.size());

  // Each accepted batch doubles the size back up to the maximum.
  queue(200, 10);
  double nextPass = 2;
  for (int expected : {2, 4, 8, 16, 32, 50, 50}) {
    transport->script("bp_upload", accepted());
    // The first pass follows the 2 s interval after the last refusal. Each later pass follows 0.5
    // s after an accepted batch. The size doubles from 1 and is capped at 50.
    advance(std::exchange(nextPass, 0.5));
    EXPECT_EQ(reducedBatch(), Value(expected));
  }
  EXPECT_EQ(uploads().size(), cases.size() + 7);
}

TEST_F(UploadChannelTest, ARegionChangeOrATokenProblemSendsTheSameBatchOnceAllowed) {
  queue(2);
  transport->script("bp_upload",
                    reply(208, Value::makeDictionary({{"RegionHost", "https://localhost:9443"}})));
  // Reply 212 leads to the one token_refresh, whose access-2 the third send carries.
  transport->script("bp_upload", reply(212));
  transport->script("token_refresh", nxtest::ScriptedCloudTransport::reply(
                                         R"({"ResultMessage": 100, "Result": 1, "ReturnValue":
                                             {"ID": 100001, "AccessToken": "access-2", "RefreshToken": "r2"}})",
                                         5));
  transport->script("verify", signedIn(100001, "access-2", "r2"));
  // Refused after the renewal's own sign-in has been answered.
  Answer refused = reply(218);
  refused.delay = 1;
  // The refusal 218 is met with a verify sign-in, and its access-3 goes on the fourth send. All
  // four sends carry r0 and r1, and the batch is never reduced.
  transport->script("bp_upload", refused);
  transport->script("verify", signedIn(100001, "access-3", "r3"), 1);
  transport->script("bp_upload", accepted());
  facade->cloudCommandUploadUserDataWithType(0);
  advance(30);
  auto sent = uploads();
  ASSERT_EQ(sent.size(), 4u);
  EXPECT_TRUE(sent[1].url.starts_with("https://localhost:9443/"));
  EXPECT_EQ(sent[2].field("VerifyToken"), "access-2");
  EXPECT_EQ(sent[3].field("VerifyToken"), "access-3");
  for (const auto& request : sent) EXPECT_EQ(carried(request), ids(0, 2));
  EXPECT_EQ(transport->sentTo("token_refresh").size(), 1u);
  EXPECT_TRUE(reducedBatch().isNull());
  EXPECT_TRUE(queued().empty());
}

TEST_F(UploadChannelTest, OneBatchOfATypeIsInFlightWhateverRestartsTheLoop) {
  queue(60);
  Answer slow = accepted();
  slow.delay = 10;
  transport->script("bp_upload", slow);
  facade->cloudCommandUploadUserDataWithType(0);
  runUntilIdle();
  // The double sign-in at launch, and the start-up asking again.
  transport->script("verify", signedIn(100001), 2);
  // Two configures and a new upload call while a batch waits 10 s for its answer send nothing more
  // in 9 s.
  facade->setConfigureInfoWithUserName(kName, "pw", kOwner);
  facade->setConfigureInfoWithUserName(kName, "pw", kOwner);
  EXPECT_TRUE(facade->cloudCommandUploadUserDataWithType(0));
  advance(9);
  EXPECT_EQ(uploads().size(), 1u);
  transport->script("bp_upload", accepted());
  advance(1.5);
  ASSERT_EQ(uploads().size(), 2u);
  // After the slow acceptance, the next pass carries the remaining r50 to r59.
  EXPECT_EQ(carried(uploads()[1]), ids(50, 10));
  EXPECT_TRUE(queued().empty());
}

TEST_F(UploadChannelTest, WithoutAnAccountTheLoopPollsUntilOneIsSignedIn) {
  facade->clearConfigureUserInfo();
  queue(1);
  // With no account configured, the upload call returns false and nothing is sent in 10 s.
  EXPECT_FALSE(facade->cloudCommandUploadUserDataWithType(0));
  EXPECT_FALSE(facade->cloudCommandUploadUserDataWithType(0));
  advance(10);
  EXPECT_TRUE(uploads().empty());
  transport->script("verify", signedIn(100001));
  transport->script("bp_upload", accepted());
  facade->setConfigureInfoWithUserName(kName, "pw", kOwner);
  // Signing in lets the polling loop send within 2 s.
  advance(2);
  EXPECT_EQ(uploads().size(), 1u);
}

TEST_F(UploadChannelTest, MembersTakeTurnsAndEachUploadsUnderItsOwnName) {
  CloudTokenStore::save("201", Value::makeDictionary({{"Token", "member-201"}}));
  CloudTokenStore::save("202", Value::makeDictionary({{"Token", "member-202"}}));
  // Only member 202 has entries, two of type 75.
  queue(2, 0, 1, "202", 75);
  platform::Array members = {Value::makeDictionary({{"dataOwnerID", 201}, {"dataOwnerName", "guid-201"}}),
                             Value::makeDictionary({{"dataOwnerID", "202"}, {"dataOwnerName", "guid-202"}})};
  transport->script("bp_upload", reply(218), 3);
  std::size_t signIns = transport->sentTo("verify").size();
  EXPECT_TRUE(facade->DVXCloudCommandUploadFamilyMembersData(members, 75));
  advance(2.5);
  auto sent = uploads();
  ASSERT_EQ(sent.size(), 1u);
  // QueueNum is 5000 for type 0 and 5075 here for type 75. Un is the member's dataOwnerName, and
  // the token is the member's own.
  EXPECT_EQ(sent[0].field("QueueNum"), "5075");
  EXPECT_EQ(sent[0].field("Un"), "guid-202");
  EXPECT_EQ(sent[0].field("VerifyToken"), "member-202");
  // The member's refused token signs nobody in; the loop tries again after 5 s, then 10 s, ...
  advance(30);
  EXPECT_EQ(transport->sentTo("verify").size(), signIns);
  EXPECT_EQ(uploads().size(), 3u);
  // ... and the member's next token lets it go on.
  transport->script("bp_upload", accepted("202"));
  // Saving a new token under the member's id lets the next send go within 1 s.
  facade->commandSaveTokenWithInfo(Value::makeDictionary(
      {{"ReturnValue", Value::makeDictionary({{"ID", "202"}, {"AccessToken", "member-202b"}})}}));
  advance(1);
  sent = uploads();
  ASSERT_EQ(sent.size(), 4u);
  EXPECT_EQ(sent[3].field("VerifyToken"), "member-202b");
  EXPECT_TRUE(queued("202", 75).empty());
  EXPECT_EQ(data->calls, std::vector<std::string>{"uploaded 75 owner=202 left=0"});
  // The first entry of the stored member list holds the id as the string "202".
  EXPECT_EQ(platform::UserDefaults::standard().object("DVXFamilyMembersUploadArray")[0]["dataOwnerID"],
            Value("202"));
}

TEST_F(UploadChannelTest, AnAnonymousPassGoesFromSerialToSerialAndEndsAfterTheLast) {
  ASSERT_TRUE(Cloud4GenerateLogClass().saveActionLogWithData(
      {Value::makeDictionary({{"PhoneDataID", "a0"}, {"ChangeType", 1}, {"MechineDeviceID", "B2"}})}, 1,
      "B2"));
  transport->script("anonymousbp_upload", accepted("B2"));
  // Serial A1 has no queued entries, so only B2 is sent. It goes to the anonymous endpoint with an
  // empty user name, and B2's queue ends empty.
  facade->cloudCommandAddAnomityDataType(1, "A1");
  facade->cloudCommandAddAnomityDataType(1, "B2");
  transport->script("anonymousbp_download", reply(100), 10);
  transport->script("verify", signedIn(100001));
  facade->setConfigureInfoWithUserName(kName, "pw", kOwner);
  advance(100);
  auto sent = transport->sentTo("anonymousbp_upload");
  ASSERT_EQ(sent.size(), 1u);
  EXPECT_EQ(sent[0].field("MechineDeviceID"), "B2");
  EXPECT_EQ(sent[0].field("Un"), "");
  EXPECT_TRUE(queued("B2", 1).empty());
}

}  // namespace
