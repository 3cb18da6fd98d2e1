// The download loops on the virtual clock: starting and restarting a type, the pages of an owner, the codes
// of a reply, and the owners a reply may speak for.

#include <gtest/gtest.h>

#include "Cloud4Function/timestamps/Cloud4RunLogClass.h"
#include "platform/foundation/AppDirectories.h"
#include "platform/foundation/PropertyList.h"
#include "tests/Cloud4Function/support/DataChannelFixture.h"

namespace {

using platform::Value;

// Drives the facade's download loop through a scripted transport on a virtual clock, and checks
// when requests go out and what reaches the data delegate and the stored timestamps. Each test
// queues answers per transport word with script, starts a type through the facade, runs pending
// work with runUntilIdle and moves time with advance. It then counts requests with sentTo and
// compares the delegate's call lines. The transport, facade, data delegate and the page and reply
// helpers come from the fixture and are shared across a test. Scripted answers are used in the
// order they were queued, and looping tests clear the loop array and calls between cases.
class DownloadChannelTest : public nxtest::DataChannelFixture {
 protected:
  // Counts every request recorded for the word since the fixture began, so tests compare it
  // against a running total rather than a per-step count.
  std::size_t sent(const std::string& word = "bp_download") { return transport->sentTo(word).size(); }
  // Builds a new Cloud4RunLogClass on each call, so the result is whatever the loop has written
  // for kOwner under this key.
  std::int64_t storedTimestamp(int key = 0) {
    return Cloud4RunLogClass().getTimestampWithDataType(key, kOwner);
  }
};

// page(owner, records, left, ts): the first page has 40 left, so the second follows 0.5 s later
// and carries that page's TS of 1700. The second page reports 0 left, so nothing more goes out for
// 900 s: at 899 s there are still two requests, and at 900 s the third goes out with TS 1800.
TEST_F(DownloadChannelTest, PagesFollowHalfASecondApartAndTheNextRoundAfterTheDownloadInterval) {
  transport->script("bp_download", page(kOwner, 50, 40, 1700));
  transport->script("bp_download", page(kOwner, 40, 0, 1800));
  EXPECT_TRUE(facade->cloudCommandDownloadUserDataWithType(0));
  runUntilIdle();
  ASSERT_EQ(sent(), 1u);
  // Type 0 goes out with QueueNum 5000.
  EXPECT_EQ(transport->sentTo("bp_download")[0].field("QueueNum"), "5000");
  // The first page's TS is already stored before the next page is asked for.
  EXPECT_EQ(storedTimestamp(), 1700);
  advance(0.5);
  ASSERT_EQ(sent(), 2u);
  EXPECT_EQ(transport->sentTo("bp_download")[1].field("TS"), "1700");
  // Each page reaches the delegate as one line giving type, owner, records left and records
  // received.
  EXPECT_EQ(data->calls, (std::vector<std::string>{"download 0 owner=100001 left=40 records=50",
                                                   "download 0 owner=100001 left=0 records=40"}));
  advance(899);
  EXPECT_EQ(sent(), 2u);
  // Scripted only now, so the round due at 900 s has an answer waiting.
  transport->script("bp_download", page(kOwner, 0, 0, 1800));
  advance(1);
  ASSERT_EQ(sent(), 3u);
  EXPECT_EQ(transport->sentTo("bp_download")[2].field("TS"), "1800");
}

// Two restarts happen, one in the idle wait and one while a reply is pending, followed by one
// final start. Four requests are sent but only three pages are delivered.
TEST_F(DownloadChannelTest, ARestartSendsAtOnceAndLeavesOneChain) {
  transport->script("bp_download", page(kOwner, 1, 0, 10));
  facade->cloudCommandDownloadUserDataWithType(0);
  runUntilIdle();
  // During the idle wait, and again while a request is in flight: each restart sends at once, and the
  // reply of the request it replaced is left out.
  transport->script("bp_download", page(kOwner, 1, 0, 20), 1);
  // A restart during the idle wait returns true and sends at once instead of waiting out the 900
  // s.
  EXPECT_TRUE(facade->cloudCommandDownloadUserDataWithType(0));
  runUntilIdle();
  Answer replaced = page(kOwner, 5, 0, 99);
  // Delaying this reply by 3 s means the next start meets a request still in flight.
  replaced.delay = 3;
  transport->script("bp_download", replaced);
  facade->cloudCommandDownloadUserDataWithType(0);
  runUntilIdle();  // out, answered in 3 s
  transport->script("bp_download", page(kOwner, 2, 0, 30));
  EXPECT_TRUE(facade->cloudCommandDownloadUserDataWithType(0));
  advance(5);
  // The delayed page with TS 99 came back after its request was replaced, so only three pages were
  // delivered and the stored timestamp is the last page's 30.
  EXPECT_EQ(sent(), 4u);
  EXPECT_EQ(data->calls.size(), 3u);
  EXPECT_EQ(storedTimestamp(), 30);
  // One next round, not one per restart.
  transport->script("bp_download", page(kOwner, 0, 0, 30), 3);
  // After 900 s exactly one more request goes out, not one for each of the three starts.
  advance(900);
  EXPECT_EQ(sent(), 5u);
}

// Each case leaves no usable account. The first start returns false, and a second start returns
// true because the waiting loop for the type is already in place. No request goes out in 30 s.
TEST_F(DownloadChannelTest, WithoutAUsableAccountTheLoopWaitsAndTriesEveryFiveSeconds) {
  struct Case {
    const char* what;
    std::function<void()> arrange;
  };
  const Case cases[] = {
      {"nobody signed in", [&] { facade->clearConfigureUserInfo(); }},
      {"user id 0",
       [&] {
         CloudTokenStore::save("0", Value::makeDictionary({{"Token", "t"}}));
         transport->script("verify", reply(100));
         // The sign-in here names user id "0", with a token saved under that id.
         facade->setConfigureInfoWithUserName(kName, "pw", "0");
       }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // Clears loops left by the previous case, so the first start of each case meets no loop.
    facade->downloadRunLoopArray.clear();
    c.arrange();
    EXPECT_FALSE(facade->cloudCommandDownloadUserDataWithType(0));
    EXPECT_TRUE(facade->cloudCommandDownloadUserDataWithType(0));
    advance(30);
    EXPECT_EQ(sent(), 0u);
  }
  // Signed in again, the next try goes out.
  transport->script("verify", reply(100));
  facade->setConfigureInfoWithUserName(kName, "pw", kOwner);
  transport->script("bp_download", page(kOwner, 0, 0, 1));
  // Within 5 s of a usable sign-in, the waiting loop sends its first request.
  advance(5);
  EXPECT_EQ(sent(), 1u);
  // commandDownloadDataWithType refuses types 76 and 75 even with owner, name and password given.
  EXPECT_FALSE(facade->commandDownloadDataWithType(76, kOwner, kName, "pw"));
  EXPECT_FALSE(facade->commandDownloadDataWithType(75, kOwner, kName, "pw"));
}

// Cancelling during the idle wait empties the loop array, and nothing is sent for 2000 s.
// Cancelling while a page reports 3 left does not stop that next page, which goes out 0.5 s later
// as the third request.
TEST_F(DownloadChannelTest, CancellingDropsOnlyTheIdleWait) {
  transport->script("bp_download", page(kOwner, 1, 0, 1));
  facade->cloudCommandDownloadUserDataWithType(0);
  runUntilIdle();
  facade->cloudCommandCancelDownloadType(0);
  EXPECT_TRUE(facade->downloadRunLoopArray.empty());
  advance(2000);
  EXPECT_EQ(sent(), 1u);

  transport->script("bp_download", page(kOwner, 1, 3, 2));
  facade->cloudCommandDownloadUserDataWithType(0);
  runUntilIdle();
  facade->cloudCommandCancelDownloadType(0);
  transport->script("bp_download", page(kOwner, 3, 0, 3));
  advance(0.5);
  EXPECT_EQ(sent(), 3u);
}

// Each case resets the loop, the delegate calls and the stored timestamp, answers the first
// request, then checks the delegate calls, the stored timestamp and exactly when the second
// request goes out. The time-out case needs 960 s, 60 more than the others.
TEST_F(DownloadChannelTest, EachReplyCodeHasItsOwnOutcome) {
  struct Case {
    const char* what;
    Answer answer;
    std::vector<std::string> delegateCalls;
    double nextAfter;  // 0: no next request within 2000 s
    std::int64_t timestamp;
  };
  // A page for owner 666, not kOwner: its data must not reach the delegate and its TS of 99 must
  // not be stored.
  const Value refusedOwner =
      Value::makeDictionary({{"OwnerId", "666"}, {"LeftNumber", 0}, {"Data", Value::makeArray()}});
  // A page without an OwnerId is taken as kOwner's: its one record is delivered and TS 77 is
  // stored. Only this case leaves a nonzero timestamp.
  const Case cases[] = {
      {"not JSON", nxtest::ScriptedCloudTransport::reply("Service Unavailable"), {}, 900, 0},
      {"time-out", nxtest::ScriptedCloudTransport::never(), {}, 960, 0},
      {"no connection", nxtest::ScriptedCloudTransport::failure(-1009), {}, 900, 0},
      {"Result 3", reply(100, Value::makeDictionary(), 3), {}, 900, 0},
      {"refused with Result 1", reply(200), {}, 0, 0},
      {"a page for another owner",
       replyWith(100, refusedOwner, Value::makeDictionary({{"TS", 99}})),
       {},
       900,
       0},
      {"a page without an owner",
       replyWith(
           100,
           Value::makeDictionary({{"LeftNumber", 0}, {"Data", Value::makeArray({Value::makeDictionary()})}}),
           Value::makeDictionary({{"TS", 77}})),
       {"download 0 owner=100001 left=0 records=1"},
       900,
       77},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // Installing a fresh transport for each case makes its sentTo count only this case's requests,
    // so the expected counts are 1 and 2.
    auto scripted = nxtest::ScriptedCloudTransport::install();
    facade->downloadRunLoopArray.clear();
    data->calls.clear();
    // Resets the stored timestamp to 0 so each case's expected timestamp is measured from zero.
    Cloud4RunLogClass().setDownloadTimestamp(Value(0), 0, kOwner);
    scripted->script("bp_download", c.answer);
    facade->cloudCommandDownloadUserDataWithType(0);
    runUntilIdle();
    EXPECT_EQ(data->calls, c.delegateCalls);
    EXPECT_EQ(storedTimestamp(), c.timestamp);
    // Gives the follow-up request an empty last page to answer with.
    scripted->script("bp_download", page(kOwner, 0, 0, 1), 10);
    if (c.nextAfter > 0) {
      // Checks the boundary: 0.1 s before nextAfter only the first request exists, and at
      // nextAfter the second has gone out.
      advance(c.nextAfter - 0.1);
      EXPECT_EQ(scripted->sentTo("bp_download").size(), 1u);
      advance(0.1);
      EXPECT_EQ(scripted->sentTo("bp_download").size(), 2u);
    } else {
      // A Result 1 refusal ends the loop: no second request in 2000 s.
      advance(2000);
      EXPECT_EQ(scripted->sentTo("bp_download").size(), 1u);
    }
  }
}

// Code 208 with a RegionHost sends the next request to that host. Code 212 asks token_refresh with
// the stored refresh token, and no download goes out until the verify that follows supplies
// access-2.
TEST_F(DownloadChannelTest, ARegionChangeMovesTheRequestAndATokenProblemWaitsForANewToken) {
  transport->script("bp_download",
                    reply(208, Value::makeDictionary({{"RegionHost", "https://localhost:9443"}})));
  facade->cloudCommandDownloadUserDataWithType(0);
  runUntilIdle();
  transport->script("bp_download", reply(212));
  // The refresh answer is delayed 10 s, which is why 9 s later there are still only two download
  // requests.
  transport->script("token_refresh", nxtest::ScriptedCloudTransport::reply(
                                         R"({"ResultMessage": 100, "Result": 1, "ReturnValue":
                                             {"ID": 100001, "AccessToken": "access-2", "RefreshToken": "r2"}})",
                                         10));
  advance(1);
  ASSERT_EQ(sent(), 2u);
  EXPECT_TRUE(transport->sentTo("bp_download")[1].url.starts_with("https://localhost:9443/api5/bp_download"));
  // The expired token is renewed; until then nothing is asked.
  ASSERT_EQ(transport->sentTo("token_refresh").size(), 1u);
  EXPECT_EQ(transport->sentTo("token_refresh")[0].field("TokenRefresh"), "refresh-1");
  advance(9);
  EXPECT_EQ(sent(), 2u);
  transport->script("bp_download", page(kOwner, 0, 0, 5));
  // The sign-in after the refresh yields access-2, which the next download carries as its
  // VerifyToken.
  transport->script("verify", signedIn(100001, "access-2", "r2"));
  advance(1);
  ASSERT_EQ(sent(), 3u);
  EXPECT_EQ(transport->sentTo("bp_download")[2].field("VerifyToken"), "access-2");

  // A refused token signs the account in again; its new token lets the loop go on.
  transport->script("bp_download", reply(221));
  transport->script("verify", signedIn(100001, "access-3", "r3"));
  transport->script("bp_download", page(kOwner, 0, 0, 6));
  // Taken before the restart because earlier steps have already signed in.
  std::size_t signIns = transport->sentTo("verify").size();
  facade->cloudCommandDownloadUserDataWithType(0);
  advance(1);
  EXPECT_EQ(transport->sentTo("verify").size(), signIns + 1);
  ASSERT_EQ(sent(), 5u);
  EXPECT_EQ(transport->sentTo("bp_download")[4].field("VerifyToken"), "access-3");
}

// The reply lists owners 7, 8 and 9, but only 7 and 8 were asked for, so the delegate sees 2
// records. The reply's TS of 44 is not stored for type 74, and no second request follows in 2000
// s.
TEST_F(DownloadChannelTest, TheFamilyDownloadHandsOverOnlyTheMembersAskedForAndStoresNoTimestamp) {
  platform::Array members = {Value::makeDictionary({{"OwnerId", "7"}, {"PageSize", "5"}, {"TS", "0"}}),
                             Value::makeDictionary({{"OwnerId", "8"}, {"PageSize", "5"}, {"TS", "0"}})};
  auto entry = [](const char* owner) {
    return Value::makeDictionary(
        {{"OwnerId", owner}, {"Data", Value::makeArray()}, {"TS", 9}, {"LeftNumber", 0}});
  };
  transport->script("bpfamily_download",
                    replyWith(100,
                              Value::makeDictionary(
                                  {{"OwnerId", 100001},
                                   {"BpFamilyData", Value::makeArray({entry("7"), entry("8"), entry("9")})}}),
                              Value::makeDictionary({{"TS", 44}})));
  EXPECT_TRUE(facade->cloudCommandDownloadFamilyBPDataWithType(74, members));
  // The requested member list is kept unchanged in user defaults under DVXUserFamilyDownloadData.
  EXPECT_EQ(platform::UserDefaults::standard().object("DVXUserFamilyDownloadData"), Value(members));
  advance(2000);
  ASSERT_EQ(transport->sentTo("bpfamily_download").size(), 1u);
  EXPECT_EQ(data->calls, std::vector<std::string>{"download 74 owner=100001 left=0 records=2"});
  EXPECT_EQ(storedTimestamp(74), 0);
}

// Type 7 uses sport_download and, after a last page, sends nothing more for 2000 s, unlike type 0,
// which returns after 900 s.
TEST_F(DownloadChannelTest, SomeTypesRestAfterTheirLastPage) {
  transport->script("sport_download", page(kOwner, 0, 0, 1));
  facade->cloudCommandDownloadUserDataWithType(7);
  advance(2000);
  EXPECT_EQ(sent("sport_download"), 1u);
}

// An older-generation file holds a weight TS of 70 for serial S1. Type 3 first asks
// getSignFourAnonymous once, and the download then starts from its AnonymousWeight of 90, not 70.
// Afterwards S1 needs no update and deviceDownloadTSFlag is false.
TEST_F(DownloadChannelTest, AnOlderTimestampHoldsTheDownloadUntilTheCloudSaysWhereToGoOn) {
  ASSERT_TRUE(platform::writePropertyListFile(platform::AppDirectories::library() / "S1AnonymityTSLog.plist",
                                              Value::makeDictionary({{"AnonymityDataWeightTS", 70}})));
  transport->script("getSignFourAnonymous", reply(100, Value::makeDictionary({{"AnonymousWeight", 90}})));
  transport->script("verify", signedIn(100001));
  transport->script("anonymousweight_download", page("S1", 0, 0, 95));
  facade->cloudCommandAddAnomityDataType(3, "S1");
  runUntilIdle();
  // Asked once for the serial's timestamp; then the download starts from it.
  ASSERT_EQ(transport->sentTo("getSignFourAnonymous").size(), 1u);
  ASSERT_EQ(sent("anonymousweight_download"), 1u);
  EXPECT_EQ(transport->sentTo("anonymousweight_download")[0].field("TS"), "90");
  EXPECT_FALSE(Cloud4RunLogClass().detectNeedUpdateForDevice("S1", 3));
  EXPECT_FALSE(facade->deviceDownloadTSFlag);
}

// The first A1 request goes out as soon as A1 is added. After configuration one pass asks A1 until
// its pages report none left (two pages) and then B2 once, giving A1, A1, A1, B2.
TEST_F(DownloadChannelTest, AnAnonymousPassWalksTheSerialsOnceAfterTheConfiguration) {
  transport->script("anonymousweight_download", page("A1", 0, 0, 1));
  facade->cloudCommandAddAnomityDataType(3, "A1");
  facade->cloudCommandAddAnomityDataType(3, "B2");
  runUntilIdle();
  transport->script("anonymousweight_download", page("A1", 1, 1, 2));
  transport->script("anonymousweight_download", page("A1", 1, 0, 3));
  transport->script("anonymousweight_download", page("B2", 0, 0, 4));
  transport->script("verify", reply(100));
  facade->setConfigureInfoWithUserName(kName, "pw", kOwner);
  advance(5000);
  std::vector<std::string> serials;
  for (const auto& request : transport->sentTo("anonymousweight_download"))
    serials.push_back(request.field("MechineDeviceID"));
  EXPECT_EQ(serials, (std::vector<std::string>{"A1", "A1", "A1", "B2"}));
}

}  // namespace
