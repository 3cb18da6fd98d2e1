// How the service channel handles what comes back: a region move, an expired or refused token, a reply the
// cloud did not answer, a transport failure, and owners that a reply names. Each call is answered once, by
// its own callbacks.

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>

#include "Cloud4Function/timestamps/Cloud4RunLogClass.h"
#include "Cloud4Function/tokens/CloudTokenStore.h"
#include "Cloud4Function/workers/Cloud4SyncClass.h"
#include "tests/Cloud4Function/support/CloudFacadeFixture.h"
#include "tests/Cloud4Function/support/RecordingServiceDelegate.h"
#include "tests/Cloud4Function/support/ServiceCloudFixture.h"

namespace {

using cloudsim::SimFault;
using platform::Value;

// Its helpers send one personality interpretation. The result and error callbacks come from the
// fixture and append lines such as "result 100" to answers.
class ServiceDispatcherTest : public nxtest::ServiceCloudFixture {
 protected:
  // The reading sent with each interpretation; "who" 2 is the level that appears in the answered
  // text in the expired-token test.
  Value reading() const { return Value::makeDictionary({{"phoneDataId", "r1"}, {"who", 2}}); }
  // who labels the answer lines, and the queue number is always 123.
  void interpretation(const std::string& who) {
    facade->cloudCommandUserNameUserIDPersonalityInterpretation(kName, id(), reading(), result(who),
                                                                error(who), Value(123));
  }
};

TEST_F(ServiceDispatcherTest, RegionMoveSendsThePushRecordAgainToTheNewHost) {
  signIn();
  // A second simulated cloud stands in for the region that the first cloud redirects to.
  auto region = nxtest::startLoopbackCloud(dataDirectory() / "cloud-sim");
  ASSERT_TRUE(region);
  // The first cloud answers pushLog_Update with a redirect to the second cloud's localhost URL.
  sim->script("pushLog_Update", SimFault::regionRedirect(region->url("localhost")));
  Value record = Value::makeDictionary({{"UserID", id()}, {"Token", "device-token"}, {"OS", "0"}});
  facade->cloudCommandPushRecordClearedUserName(kName, id(), record, result(), error(), Value(33));
  runUntilIdle();

  auto first = sim->requestsFor("pushLog_Update");
  auto again = region->requestsFor("pushLog_Update");
  ASSERT_EQ(first.size(), 1u);
  ASSERT_EQ(again.size(), 1u);
  // The request sent again must carry the same name, token, payload and queue number as the first.
  for (const char* key : {"Un", "VerifyToken", "Data", "QueueNum"})
    EXPECT_EQ(again[0].form[key], first[0].form[key]);
  // The caller hears only once, with the answer from the new host; the redirect itself never
  // reaches the caller.
  EXPECT_EQ(answers, std::vector<std::string>{"result 100"});
  // Later requests of the account go to its new host as well.
  interpretation("");
  runUntilIdle();
  EXPECT_EQ(region->requestsFor("Interprebp_download").size(), 1u);
  region->stop();
}

TEST_F(ServiceDispatcherTest, ExpiredTokenIsRenewedAndTheInterpretationSentAgainWithTheNewOne) {
  signIn();
  std::string oldToken = token();
  // Makes the token taken at sign-in stale, so the first interpretation is refused.
  sim->store().expireTokens(accountID);
  interpretation("");
  runUntilIdle();
  EXPECT_EQ(sim->requestsFor("token_refresh").size(), 1u);
  auto sent = sim->requestsFor("Interprebp_download");
  // Two sends: the refused one with the old token, and the one sent again after token_refresh with
  // the renewed token.
  ASSERT_EQ(sent.size(), 2u);
  EXPECT_EQ(sent[0].form["VerifyToken"], oldToken);
  EXPECT_EQ(sent[1].form["VerifyToken"], token());
  EXPECT_NE(token(), oldToken);
  EXPECT_EQ(answers, std::vector<std::string>{R"(result {"data":"本次血压属于2水平。脉搏次/分。"})"});
}

TEST_F(ServiceDispatcherTest, TwoRefusedTokensStartOneReLoginAndBothCallersHearTheCode) {
  signIn();
  auto delegate = nxtest::RecordingServiceDelegate::attachTo(*facade);
  // Code 218 is scripted for both sync_unit requests, and the re-login is then refused with 206.
  sim->script("sync_unit", SimFault::code(218), 2);
  sim->script("verify", SimFault::code(206));
  // The queue numbers 24 and 25 show up as q=24 and q=25 in the delegate's calls.
  ASSERT_TRUE(facade->cloudCommandSyncBPUnit(1, 2, 2, 3, 2, kName, kPassword, id(), Value(24)));
  ASSERT_TRUE(facade->cloudCommandSyncBPUnit(2, 1, 2, 3, 2, kName, kPassword, id(), Value(25)));
  runUntilIdle();
  EXPECT_EQ(sim->requestsFor("verify").size(), 2u);  // the sign-in and one re-login
  std::vector<std::string> calls = delegate->calls;
  // Sorted because the two failures may reach the delegate in either order.
  std::sort(calls.begin(), calls.end());
  EXPECT_EQ(calls, (std::vector<std::string>{"unitFailed 218 q=24", "unitFailed 218 q=25"}));
}

// With an account signed in, a refused token of a request sent with another account's name and password
// signs that account in nowhere: only the account signed in now signs in again.
TEST_F(ServiceDispatcherTest, ARefusedTokenOfAnotherAccountsRequestSignsThatAccountInNowhere) {
  // Configures the first account directly and runs it until idle, instead of using the fixture's
  // signIn.
  facade->setConfigureInfoWithUserName(kName, kPassword, id());
  runUntilIdle();
  const std::string otherName = "han.meimei@example.com";
  const std::string otherPassword = "other-secret";
  const std::int64_t otherID =
      sim->store().createAccount(otherName, Cloud4CommonToolClass::md5Digest(otherPassword))->id;
  cloudsim::SimTokens tokens = sim->store().issueTokens(otherID);
  CloudTokenStore::save(std::to_string(otherID),
                        Value::makeDictionary({{"Token", tokens.access}, {"ReToken", tokens.refresh}}));
  sim->script("sync_unit", SimFault::code(218));
  // Sent with the other account's name, password and ID, and answered with 218.
  ASSERT_TRUE(facade->cloudCommandSyncBPUnit(2, 2, 1, 1, 2, otherName, otherPassword, std::to_string(otherID),
                                             Value(7)));
  runUntilIdle();
  ASSERT_EQ(sim->requestsFor("sync_unit").size(), 1u);
  // Any sign-in that follows the refusal must use kName, the account that is configured.
  for (auto& signIn : sim->requestsFor("verify")) EXPECT_EQ(signIn.form["Un"], kName);
}

TEST_F(ServiceDispatcherTest, OwnersThatAReplyNamesReceiveNothing) {
  signIn();
  // A success reply (code 100, result 1) whose besides fields are added to the reply's top level.
  // Each script below names owner 1234 in QueueNum, UserId or OwnerId.
  auto forged = [](nlohmann::json returnValue, nlohmann::json besides) {
    SimFault fault = SimFault::code(100, 1, std::move(returnValue));
    fault.reply.besides = std::move(besides);
    return fault;
  };
  sim->script("getSignFour", forged({{"BP", 1400000000}, {"Weight", 0}}, {{"QueueNum", 1234}}));
  sim->script("DownloadOrder", forged({{"LeftNumber", 0}, {"TS", 1700}, {"UserId", 1234}, {"Data", {}}}, {}));
  sim->script("patientcase_download", forged({{"LeftNumber", 0}, {"OwnerId", 1234}, {"Data", {}}},
                                             {{"TS", 1800}, {"QueueNum", 1234}}));
  // A type-15 worker whose queue number and owner are both the account's id(), so the reply's
  // QueueNum 1234 is the only place that other owner appears.
  auto timestamps = facade->getSyncInstanceForSyncType(15, Value(id()), Value(id()));
  timestamps->clearRequest();
  timestamps->dataOwnerName = kName;
  timestamps->runWithSyncType(15, id());
  facade->cloudStoreCommandDownloadOrderForUser(kName, id(), result("orders "), error("orders "), Value(9));
  facade->cloudCommandDownloadPatientcaseForUser(kName, id(), result("cases "), error("cases "), Value(9));
  runUntilIdle();

  Cloud4RunLogClass runLog;
  // Each timestamp is stored under id(): type 0 from getSignFour's BP, 10330 from DownloadOrder's
  // TS, and 10460 from patientcase_download's top-level TS.
  EXPECT_EQ(runLog.getTimestampWithDataType(0, id()), 1400000000);
  EXPECT_EQ(runLog.getTimestampWithDataType(10330, id()), 1700);
  EXPECT_EQ(runLog.getTimestampWithDataType(10460, id()), 1800);
  // No file or directory anywhere under the data directory may carry 1234 in its name.
  for (const auto& entry : std::filesystem::recursive_directory_iterator(dataDirectory()))
    EXPECT_EQ(entry.path().filename().string().find("1234"), std::string::npos) << entry.path();
  // Only the order and case downloads have callbacks; the type-15 worker has none, so it adds
  // nothing to answers.
  EXPECT_EQ(answers.size(), 2u);
}

// The same channel on the virtual clock, where the order of answers is the order of events.
class ServiceDispatcherTimingTest : public nxtest::CloudFacadeFixture {
 protected:
  // Stores tokens "old"/"r-old" for account 100001 before each test, so requests start with a
  // token that can be refused and refreshed.
  void SetUp() override {
    CloudFacadeFixture::SetUp();
    CloudTokenStore::save("100001", Value::makeDictionary({{"Token", "old"}, {"ReToken", "r-old"}}));
  }
  // The request goes out with token "old", and each answer line is prefixed with who, for example
  // "first result 123".
  void interpretation(const std::string& who, int queueNub = 123) {
    facade->cloudCommandUserNameUserIDPersonalityInterpretation(
        "li@example.com", "100001", Value::makeDictionary({{"who", 2}}),
        [this, who](const Value& value) { answers.push_back(who + " result " + value.stringValue()); },
        [this, who](const std::string& type) { answers.push_back(who + " error " + type); }, Value(queueNub));
  }
  std::vector<std::string> answers;
};

TEST_F(ServiceDispatcherTimingTest, ConnectionFailuresReachTheCallerAsErrorTypes) {
  auto delegate = nxtest::RecordingServiceDelegate::attachTo(*facade);
  struct Case {
    int code;
    const char* errorType;
  };
  // -1009 and -1004 are expected to become error type 101, and -1001 and -1005 type 102.
  for (const Case& c : {Case{-1009, "101"}, Case{-1004, "101"}, Case{-1001, "102"}, Case{-1005, "102"}}) {
    SCOPED_TRACE(c.code);
    answers.clear();
    delegate->calls.clear();
    transport->script("Interprebp_download", nxtest::ScriptedCloudTransport::failure(c.code));
    transport->script("ForceUpdate", nxtest::ScriptedCloudTransport::failure(c.code));
    interpretation("");
    // The app-update query goes to the delegate, not to callbacks, and is reported there as
    // operation 8 with queue 11.
    ASSERT_TRUE(facade->cloudCommandQueryAppUpdateResultQueueNub(Value(11)));
    runUntilIdle();
    EXPECT_EQ(answers, std::vector<std::string>{std::string(" error ") + c.errorType});
    EXPECT_EQ(delegate->calls,
              std::vector<std::string>{std::string("updateNetWorkError ") + c.errorType + " op=8 q=11"});
  }
  // No answer within the time limit.
  answers.clear();
  // never() leaves the request unanswered, so only the 61 virtual seconds in advance below can end
  // it.
  transport->script("Interprebp_download", nxtest::ScriptedCloudTransport::never());
  interpretation("");
  advance(61);
  EXPECT_EQ(answers, std::vector<std::string>{" error 102"});
}

TEST_F(ServiceDispatcherTimingTest, CallersHeldOnOneRefreshAreEachAnsweredByTheirOwnRequestSentAgain) {
  // The delay of 1 holds the refresh open until advance(1) moves the clock, so the second caller
  // arrives while the refresh is still pending.
  Answer renewed =
      reply(100, Value::makeDictionary({{"ID", 100001}, {"AccessToken", "new"}, {"RefreshToken", "r-new"}}));
  renewed.delay = 1;
  transport->script("Interprebp_download", reply(212), 2);
  transport->script("token_refresh", renewed);
  // Each request sent again is answered with its own queue number.
  transport->script(
      "Interprebp_download",
      nxtest::ScriptedCloudTransport::reply(R"({"ResultMessage":100,"Result":1,"ReturnValue":"$QueueNum"})"),
      2);
  interpretation("first", 123);
  runUntilIdle();
  // Refused with 212 while the refresh is still held, so it waits on the same refresh instead of
  // starting another.
  interpretation("second", 124);
  runUntilIdle();
  advance(1);
  EXPECT_EQ(transport->sentTo("token_refresh").size(), 1u);
  auto sent = transport->sentTo("Interprebp_download");
  // Four sends: the two refused with 212 and the two sent again with the new token.
  ASSERT_EQ(sent.size(), 4u);
  EXPECT_EQ(sent[2].field("VerifyToken"), "new");
  EXPECT_EQ(sent[3].field("VerifyToken"), "new");
  // Sorted because the two requests sent again may be answered in either order.
  std::sort(answers.begin(), answers.end());
  EXPECT_EQ(answers, (std::vector<std::string>{"first result 123", "second result 124"}));
}

TEST_F(ServiceDispatcherTimingTest, AFailedRefreshAnswersEveryHeldCaller104OnceInOrderAndAsksNoMore) {
  Answer refused = reply(213);
  // The delay keeps the refresh pending until advance lets the refusal arrive, after both callers
  // are waiting.
  refused.delay = 1;
  transport->script("Interprebp_download", reply(212), 2);
  transport->script("token_refresh", refused);
  interpretation("first", 123);
  runUntilIdle();
  interpretation("second", 124);
  runUntilIdle();
  // 600 seconds leaves time for any retry, yet only the one refresh and the two original requests
  // go out.
  advance(600);
  EXPECT_EQ(transport->sentTo("token_refresh").size(), 1u);
  EXPECT_EQ(transport->sentTo("Interprebp_download").size(), 2u);
  EXPECT_EQ(answers, (std::vector<std::string>{"first error 104", "second error 104"}));
}

TEST_F(ServiceDispatcherTimingTest, ARegionMoveOfTheRefreshItselfStillAnswersTheHeldCaller) {
  transport->script("Interprebp_download", reply(212));
  // The first refresh is moved with 208 to localhost:9443, and the second is answered there with a
  // new token.
  transport->script("token_refresh",
                    reply(208, Value::makeDictionary({{"RegionHost", "https://localhost:9443"}})));
  transport->script("token_refresh",
                    reply(100, Value::makeDictionary({{"ID", 100001}, {"AccessToken", "new"}})));
  transport->script("Interprebp_download", reply(100, Value("answered")));
  interpretation("first");
  runUntilIdle();
  auto refreshes = transport->sentTo("token_refresh");
  ASSERT_EQ(refreshes.size(), 2u);
  // The refresh sent again must go to the host named in the 208 reply.
  EXPECT_TRUE(refreshes[1].url.starts_with("https://localhost:9443/")) << refreshes[1].url;
  EXPECT_EQ(answers, std::vector<std::string>{"first result answered"});

  // A host off the allow-list is not followed; the caller still hears once.
  answers.clear();
  // New stored tokens start the second half from a fresh, refusable token.
  CloudTokenStore::save("100001", Value::makeDictionary({{"Token", "old2"}, {"ReToken", "r-old2"}}));
  transport->script("Interprebp_download", reply(212));
  // The redirect names a host that is not followed, so the held caller ends with error 104.
  transport->script("token_refresh",
                    reply(208, Value::makeDictionary({{"RegionHost", "https://evil.example"}})));
  interpretation("second");
  runUntilIdle();
  EXPECT_EQ(answers, std::vector<std::string>{"second error 104"});
}

TEST_F(ServiceDispatcherTimingTest, ACloudThatKeepsMovingOrRefusingTheRequestStillEndsInOneAnswer) {
  // Four 208 replies in a row: after the fourth send, the caller gets error 103 and the request is
  // not sent again.
  transport->script("Interprebp_download",
                    reply(208, Value::makeDictionary({{"RegionHost", "https://localhost:9443"}})), 4);
  interpretation("moved");
  runUntilIdle();
  EXPECT_EQ(transport->sentTo("Interprebp_download").size(), 4u);
  EXPECT_EQ(answers, std::vector<std::string>{"moved error 103"});

  answers.clear();
  // Refused before and after a successful refresh: only one refresh is sent, and the caller ends
  // with error 104.
  transport->script("Interprebp_download", reply(212), 2);
  transport->script("token_refresh",
                    reply(100, Value::makeDictionary({{"ID", 100001}, {"AccessToken", "new"}})));
  interpretation("refused");
  runUntilIdle();
  EXPECT_EQ(transport->sentTo("token_refresh").size(), 1u);
  EXPECT_EQ(answers, std::vector<std::string>{"refused error 104"});
}

TEST_F(ServiceDispatcherTimingTest, RepliesTheCloudDidNotAnswerReachTheCallerByTheirResult) {
  struct Case {
    Answer answer;
    const char* errorType;
  };
  for (const Case& c :
       {Case{reply(100, {}, 3), "103"}, Case{reply(100, {}, 4), "104"}, Case{reply(100, {}, 5), "105"},
        Case{nxtest::ScriptedCloudTransport::reply("<html>busy</html>"), "103"},
        Case{nxtest::ScriptedCloudTransport::reply(R"({"ResultMessage":100})"), "103"}}) {
    answers.clear();
    transport->script("Interprebp_download", c.answer);
    interpretation("");
    runUntilIdle();
    EXPECT_EQ(answers, std::vector<std::string>{std::string(" error ") + c.errorType});
  }
}

TEST_F(ServiceDispatcherTimingTest, TimestampAndPeriodicOperationsAreAskedAgainAfterTheInterval) {
  // The first anonymous request fails as a connection failure, and the one asked again is answered
  // with 1500.
  transport->script("getSignFourAnonymous", nxtest::ScriptedCloudTransport::failure(-1009));
  transport->script("getSignFourAnonymous", reply(100, Value::makeDictionary({{"AnonymousBP", 1500}})));
  auto worker = facade->getSyncInstanceForSyncType(16, Value(1), Value("SN0001"));
  worker->clearRequest();
  worker->runWithSyncType(16, "SN0001");
  runUntilIdle();
  EXPECT_EQ(transport->sentTo("getSignFourAnonymous").size(), 1u);
  // 30 virtual seconds is the interval after which the failed type-16 request is asked again.
  advance(30);
  auto sent = transport->sentTo("getSignFourAnonymous");
  ASSERT_EQ(sent.size(), 2u);
  EXPECT_EQ(sent[1].field("Mac"), "SN0001");
  // Queue number 1 and the same Mac are kept in the request sent again.
  EXPECT_EQ(sent[1].field("QueueNum"), "1");
  // The answered AnonymousBP is stored as the type-1 timestamp of owner SN0001.
  EXPECT_EQ(Cloud4RunLogClass().getTimestampWithDataType(1, "SN0001"), 1500);

  // A periodic operation without a delegate is still asked again.
  transport->script("amplanrevise", nxtest::ScriptedCloudTransport::failure(-1004));
  // A type-5 sync started without a delegate attached.
  ASSERT_TRUE(facade->commandSyncWithDataType(5, "100001", "li@example.com", "pw"));
  runUntilIdle();
  EXPECT_EQ(transport->sentTo("amplanrevise").size(), 1u);
  // The only trace of the request being asked again is one perform pending on the main run loop
  // for the facade.
  EXPECT_EQ(platform::RunLoop::main().pendingPerformCount(facade.get()), 1u);
}

}  // namespace
