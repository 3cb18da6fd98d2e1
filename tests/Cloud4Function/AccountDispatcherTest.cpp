/*
 * Account requests of the cloud facade are run against a scripted transport, and the test reads
 * what each delegate is told. Every test queues answers per endpoint word in the order they should
 * be used. It then calls a facade command and drives the test clock with runUntilIdle or advance
 * before comparing the recorded calls. The tests cover how connection failures, unreadable replies
 * and Result values become error types 101 to 105, the request time limit and region redirects
 * with their host checks. They also cover token renewal, re-login after a refused token, replies
 * that try to override request fields, and per-receiver profile downloads, including withdrawn
 * receivers and overlapping requests.
 */
#include <gtest/gtest.h>

#include <algorithm>

#include "Cloud4Function/tokens/CloudTokenStore.h"
#include "Cloud4Function/transport/CloudErrors.h"
#include "platform/foundation/Configuration.h"
#include "tests/Cloud4Function/support/CloudFacadeFixture.h"

namespace {

using platform::Value;
using Transport = nxtest::ScriptedCloudTransport;

// All tests share the fixture's facade, transport, default delegate and clock; each test starts a
// fresh fixture.
class AccountDispatcherTest : public nxtest::CloudFacadeFixture {
 protected:
  void signedInAs(const std::string& id, const std::string& token) {
    // The refresh token is "refresh-" plus the token, which is the value the renewal test later
    // expects in the TokenRefresh field.
    CloudTokenStore::save(id, Value::makeDictionary({{"Token", token}, {"ReToken", "refresh-" + token}}));
  }
};

// In each recorded call, op= is the operation's own number and q= echoes the queue value passed to
// the command.
TEST_F(AccountDispatcherTest, WhatWentWrongReachesTheCallerAsItsErrorText) {
  struct Case {
    const char* what;
    Answer answer;
    const char* errorType;
  };
  // Failing to reach the host gives 101, and other connection failures give 102. A reply that is
  // not a JSON object, lacks Result or has Result 3 gives 103. Result 4 gives 104, and Result "5"
  // gives 105, so a string Result is read as well.
  for (const Case& c : {
           Case{"offline", Transport::failure(CloudConnectionCode::kNotConnectedToInternet), "101"},
           Case{"refused port", Transport::failure(CloudConnectionCode::kCannotConnectToHost), "101"},
           Case{"transfer time-out", Transport::failure(CloudConnectionCode::kTimedOut), "102"},
           Case{"untrusted peer", Transport::failure(CloudConnectionCode::kSecureConnectionFailed), "102"},
           Case{"broken reply", Transport::failure(CloudConnectionCode::kNetworkConnectionLost), "102"},
           Case{"HTML page", Transport::reply("<html><body>500 Internal Server Error</body></html>"), "103"},
           Case{"JSON array", Transport::reply("[1, 2]"), "103"},
           Case{"no Result", Transport::reply(R"({"ResultMessage": 100})"), "103"},
           Case{"Result 3", Transport::reply(R"({"Result": 3})"), "103"},
           Case{"Result 4", Transport::reply(R"({"Result": 4})"), "104"},
           Case{"Result 5", Transport::reply(R"({"Result": "5"})"), "105"},
       }) {
    SCOPED_TRACE(c.what);
    // The default delegate lives for the whole test, so each case clears it before checking its
    // single call.
    delegate->calls.clear();
    // One answer is queued per case, and the single findpwd request uses it up.
    transport->script("findpwd", c.answer);
    ASSERT_TRUE(facade->cloudCommandUserFindPassWord("li@example.com", Value(8)));
    runUntilIdle();
    EXPECT_EQ(delegate->calls,
              std::vector<std::string>{std::string("findPassWordNetWorkError ") + c.errorType + " op=8 q=8"});
  }
}

// A never-answered request stays silent at 59.9 seconds and has failed by 60.1. The extra 300
// seconds show that it is reported once only, as 102.
TEST_F(AccountDispatcherTest, UnansweredRequestEndsOnceAfterTheTimeLimit) {
  transport->script("verify", Transport::never());
  ASSERT_TRUE(facade->cloudCommandUserLogin("li@example.com", std::string("pw"), Value(118)));
  advance(59.9);
  EXPECT_TRUE(delegate->calls.empty());
  advance(0.2);
  advance(300);
  EXPECT_EQ(delegate->calls, std::vector<std::string>{"loginNetWorkError 102 op=1 q=118"});
}

TEST_F(AccountDispatcherTest, UnopenableAddressAnswersNoConnection) {
  // Server type 3 combined with an ftp address on the test host gives a request that is never
  // handed to the transport and is reported as 101.
  facade->setConfigureInfoWithServerType(3);
  platform::Configuration::shared().set("cloud.hosts.test", "ftp://127.0.0.1:21");
  ASSERT_TRUE(facade->cloudCommandUserLogin("li@example.com", std::string("pw"), Value(1)));
  runUntilIdle();
  EXPECT_TRUE(transport->sent.empty());
  EXPECT_EQ(delegate->calls, std::vector<std::string>{"loginNetWorkError 101 op=1 q=1"});
}

// The flag is set beforehand to show that a successful login clears it.
TEST_F(AccountDispatcherTest, SignInKeepsTokenAndHostAndAnswersWithTheEcho) {
  transport->script("verify", signedIn(100001, "a-1", "r-1"));
  facade->wrongTokenOfReLoginFlag = true;
  ASSERT_TRUE(facade->cloudCommandUserLogin("li@example.com", std::string("pw"), Value(5)));
  runUntilIdle();
  EXPECT_EQ(delegate->calls, std::vector<std::string>{"loginSuccess 100001 q=5"});
  // The token pair is kept under the ID from the reply. The host that answered is recorded as the
  // server for that data owner.
  EXPECT_EQ(facade->commandGetTokenForUser("100001"), "a-1");
  EXPECT_EQ(facade->commandGetRefreshTokenForUser("100001"), "r-1");
  EXPECT_EQ(facade->commandGetServerForDataOwner(Value("100001")), "https://127.0.0.1:9443");
  EXPECT_FALSE(facade->wrongTokenOfReLoginFlag);
}

TEST_F(AccountDispatcherTest, RefusedPasswordNamesTheAccountAndKeepsNothing) {
  // 204 counts as a failed login even though the reply carries an AccessToken, and the reply's ID
  // is passed on in the failure.
  transport->script("verify", reply(204, Value::makeDictionary({{"ID", 100001}, {"AccessToken", "x"}})));
  ASSERT_TRUE(facade->cloudCommandUserLogin("li@example.com", std::string("bad"), Value(0)));
  runUntilIdle();
  EXPECT_EQ(delegate->calls, std::vector<std::string>{"loginFailed 204 id=100001 q=0"});
  EXPECT_TRUE(CloudTokenStore::record("100001").isNull());
}

TEST_F(AccountDispatcherTest, RegionRedirectSendsTheRequestAgainToTheNewHost) {
  // The first verify answer moves the request to another region, and the second verify answer
  // serves the resend.
  transport->script("verify", reply(208, Value::makeDictionary({{"RegionHost", "https://localhost:9555"}})));
  transport->script("verify", signedIn(100001));
  ASSERT_TRUE(facade->cloudCommandUserLogin("li@example.com", std::string("pw"), Value(3)));
  runUntilIdle();
  auto sent = transport->sentTo("verify");
  ASSERT_EQ(sent.size(), 2u);
  // The resend keeps the endpoint path and the original queue number and changes only the host.
  EXPECT_EQ(sent[1].url, "https://localhost:9555/userauthapi/verify.htm");
  EXPECT_EQ(sent[1].field("QueueNum"), "3");
  EXPECT_EQ(delegate->calls, std::vector<std::string>{"loginSuccess 100001 q=3"});
}

TEST_F(AccountDispatcherTest, RedirectToAHostOffTheListIsNotFollowed) {
  // These four are rejected: a plain http scheme, another host name, a host with a path, and a
  // host with user info.
  for (const char* host : {"http://127.0.0.1:9555", "https://elsewhere.example:9555",
                           "https://127.0.0.1:9555/x", "https://user@127.0.0.1:9555"}) {
    SCOPED_TRACE(host);
    delegate->calls.clear();
    transport->script("getverifycode", reply(208, Value::makeDictionary({{"RegionHost", host}})));
    ASSERT_TRUE(facade->cloudCommandUserGetVerifyCode("13912345678", Value(9)));
    runUntilIdle();
    // A rejected redirect is not followed and ends as 103.
    EXPECT_EQ(delegate->calls, std::vector<std::string>{"codeNetWorkError 103 op=9 q=9"});
  }
  // Four requests went out, one per host, so none was resent.
  EXPECT_EQ(transport->sentTo("getverifycode").size(), 4u);
  EXPECT_FALSE(facade->commandGetServerForDataOwner(Value("")));
}

TEST_F(AccountDispatcherTest, CodeRequestRedirectedIsSentAgainAndAnswered) {
  // The verification-code request handles a redirect in the same way; the 100 answer then reports
  // the phone number as sent.
  transport->script("getverifycode",
                    reply(208, Value::makeDictionary({{"RegionHost", "https://localhost:9555"}})));
  transport->script("getverifycode", reply(100));
  ASSERT_TRUE(facade->cloudCommandUserGetVerifyCode("13912345678", Value(9)));
  runUntilIdle();
  EXPECT_EQ(delegate->calls, std::vector<std::string>{"codeSent 13912345678 q=9"});
}

TEST_F(AccountDispatcherTest, ExpiredTokenIsRenewedAndTheDownloadSentAgain) {
  signedInAs("100001", "old");
  // 212 marks the token as expired. The queued answers are used in order: refused download,
  // refresh, then the resent download.
  transport->script("user_download", reply(212));
  transport->script("token_refresh", signedIn(100001, "new", "r-new"));
  transport->script("user_download", reply(100, Value::makeDictionary({{"ID", 100001}, {"Name", "Li"}})));
  ASSERT_TRUE(facade->cloudCommandUserDownloadInfo("li@example.com", "pw", "100001", Value(110)));
  runUntilIdle();
  ASSERT_EQ(transport->sentTo("token_refresh").size(), 1u);
  // The refresh request carries the stored refresh token and the account name given to the
  // download.
  EXPECT_EQ(transport->sentTo("token_refresh")[0].field("TokenRefresh"), "refresh-old");
  EXPECT_EQ(transport->sentTo("token_refresh")[0].field("Un"), "li@example.com");
  auto downloads = transport->sentTo("user_download");
  ASSERT_EQ(downloads.size(), 2u);
  EXPECT_EQ(downloads[1].field("VerifyToken"), "new");
  EXPECT_EQ(delegate->calls, std::vector<std::string>{"downloadSuccess 100001 q=110"});
}

TEST_F(AccountDispatcherTest, FailedRenewalAnswers104) {
  signedInAs("100001", "old");
  transport->script("user_download", reply(212));
  // When the refresh itself is refused with 213, the download ends as a 104 network error instead
  // of being resent.
  transport->script("token_refresh", reply(213));
  ASSERT_TRUE(facade->cloudCommandUserDownloadInfo("li@example.com", "pw", "100001", Value(110)));
  runUntilIdle();
  EXPECT_EQ(delegate->calls, std::vector<std::string>{"downloadNetWorkError 104 op=4 q=110"});
}

TEST_F(AccountDispatcherTest, RefusedTokenSignsInAgainOnlyOnce) {
  signedInAs("100001", "t");
  // Both downloads get 218 from the same queued entry, which is given a count of 2.
  transport->script("user_download", reply(218), 2);
  transport->script("verify", reply(206));
  for (int q : {1, 2})
    ASSERT_TRUE(facade->cloudCommandUserDownloadInfo("13912345678", "pw", "100001", Value(q)));
  runUntilIdle();
  // A phone account signs in again with the hashed login; the failed login leaves no second try.
  ASSERT_EQ(transport->sentTo("verify").size(), 1u);
  EXPECT_EQ(transport->sentTo("verify")[0].field("QueueNum"), "-1");
  EXPECT_TRUE(facade->wrongTokenOfReLoginFlag);
  std::vector<std::string> calls = delegate->calls;
  // The two downloads and the re-login may finish in any order, so the calls are sorted before
  // they are compared.
  std::sort(calls.begin(), calls.end());
  EXPECT_EQ(calls, (std::vector<std::string>{"downloadFailed 218 q=1", "downloadFailed 218 q=2",
                                             "loginFailed 206 q=-1"}));
}

// The saved facts of a request replace whatever a reply says under their keys.
TEST_F(AccountDispatcherTest, ReplyCannotSpeakForTheRequest) {
  // A Result of 1 with message 218 is the refused-token case. The reply also names another user
  // and a password that the request never sent.
  transport->script("userexist", Transport::reply(R"({"Result": 1, "ResultMessage": 218, "ReturnValue": 1,
                                         "UserNameKey": "mallory@example.com", "UserPasswordKey": "pw"})"));
  // The redirect reply names another user, so the resend must keep the Un of the original request.
  transport->script(
      "findpwd", Transport::reply(R"({"Result": 1, "ResultMessage": 208, "UserNameKey": "mallory@example.com",
                                         "ReturnValue": {"RegionHost": "https://localhost:9555"}})"));
  transport->script("findpwd", reply(100, Value::makeDictionary({{"ID", 1}})));
  ASSERT_TRUE(facade->cloudCommandUserIsExist("li@example.com", Value(1)));
  ASSERT_TRUE(facade->cloudCommandUserFindPassWord("li@example.com", Value(2)));
  runUntilIdle();
  // No password went with the user-exists check, so a refused token starts no re-login from the reply's.
  EXPECT_TRUE(transport->sentTo("verify").empty());
  EXPECT_FALSE(facade->wrongTokenOfReLoginFlag);
  auto recovery = transport->sentTo("findpwd");
  ASSERT_EQ(recovery.size(), 2u);
  EXPECT_EQ(recovery[1].field("Un"), "li@example.com");
}

TEST_F(AccountDispatcherTest, ExternalAccountSignsInAgainThroughItsService) {
  // 221 on an account whose name ends in "@weixin" leads to a re-login through register_third, not
  // verify.
  signedInAs("100001", "t");
  transport->script("user_download", reply(221));
  transport->script("register_third", reply(100));
  ASSERT_TRUE(facade->cloudCommandUserDownloadInfo("o123@weixin", "token", "100001", Value(1)));
  runUntilIdle();
  ASSERT_EQ(transport->sentTo("register_third").size(), 1u);
  EXPECT_EQ(transport->sentTo("register_third")[0].field("QueueNum"), "10");
  EXPECT_FALSE(facade->wrongTokenOfReLoginFlag);  // the login succeeded
}

// The same code means different things per operation. 205 fails a detailed registration but is a
// success for an upload. userexist treats 0 as "exists" and 100 with an integer value as a 103
// error.
TEST_F(AccountDispatcherTest, AnswersFollowEachOperationsOwnSuccessCodes) {
  signedInAs("100001", "t");
  Value info = Value::makeDictionary({{"NuvexaCloud", "li@example.com"},
                                      {"password", "pw"},
                                      {"cloudSerialNumber", 100001},
                                      {"name", "Li"},
                                      {"portraitImageTS", platform::Date{1434326400}}});
  transport->script("register_with_detail", reply(205));
  transport->script("user_upload", reply(205, Value::makeDictionary({{"ID", 100001}})));
  transport->script("userexist", reply(0, Value("1")));
  transport->script("userexist", reply(100, Value(7)));
  transport->script(
      "user_download",
      reply(100, Value::makeDictionary(
                     {{"ID", 100001},
                      {"Logo", Value::makeDictionary({{"Data", "https://127.0.0.1/p.png"}, {"TS", 0}})}})));
  ASSERT_TRUE(facade->cloudCommandUserRegisterWithInfo(info, Value(1)));
  runUntilIdle();
  ASSERT_TRUE(facade->cloudCommandUserUploadInfo(info, Value(2)));
  runUntilIdle();
  ASSERT_TRUE(facade->cloudCommandUserIsExist("li@example.com", Value(3)));
  runUntilIdle();
  ASSERT_TRUE(facade->cloudCommandUserIsExist("li@example.com", Value(4)));
  runUntilIdle();
  ASSERT_TRUE(facade->cloudCommandUserDownloadInfo("li@example.com", "pw", "100001", Value(5)));
  runUntilIdle();
  EXPECT_EQ(delegate->calls,
            (std::vector<std::string>{"registerInfoFailed 205 q=1", "uploadSuccess 100001 q=2", "exists q=3",
                                      "existNetWorkError 103 op=2 q=4", "downloadSuccess 100001 q=5"}));
  // The downloaded profile carries a Logo record, yet no portrait keys reach the profile handed to
  // the delegate.
  EXPECT_FALSE(delegate->lastProfile.contains("portraitImage"));
  EXPECT_FALSE(delegate->lastProfile.contains("portraitImageTS"));
}

// A profile download asked for with a receiver is answered to that receiver alone, however it ends, and the
// ending lets it go: the next download for the same person reaches its own receiver.
TEST_F(AccountDispatcherTest, EveryEndingOfAReceiversProfileDownloadReachesItAloneAndLetsItGo) {
  signedInAs("100001", "t");
  const Value profile = Value::makeDictionary({{"ID", 100001}, {"Name", "Li"}});
  struct Case {
    const char* what;
    Answer answer;
    const char* heard;
  };
  for (const Case& c : {
           Case{"profile", reply(100, profile), "downloadSuccess 100001 q=7"},
           Case{"refused", reply(250), "downloadFailed 250 q=7"},
           Case{"not answered", Transport::reply(R"({"Result": 4})"), "downloadNetWorkError 104 op=4 q=7"},
           Case{"connection lost", Transport::failure(CloudConnectionCode::kNetworkConnectionLost),
                "downloadNetWorkError 102 op=4 q=7"},
           Case{"HTML page", Transport::reply("<html><body>502 Bad Gateway</body></html>"),
                "downloadNetWorkError 103 op=4 q=7"},
           Case{"garbage", Transport::reply("ResultMessage=100;Result=1"),
                "downloadNetWorkError 103 op=4 q=7"},
           Case{"no answer in time", Transport::never(), "downloadNetWorkError 102 op=4 q=7"},
       }) {
    SCOPED_TRACE(c.what);
    delegate->calls.clear();
    auto asked = std::make_shared<nxtest::RecordingAccountDelegate>();
    auto next = std::make_shared<nxtest::RecordingAccountDelegate>();
    // The case's answer serves the q=7 request, and the queued profile serves the q=8 request that
    // follows.
    transport->script("user_download", c.answer);
    transport->script("user_download", reply(100, profile));
    // Passing a receiver sends the answer to it instead of the default delegate. The password here
    // is a single space.
    ASSERT_TRUE(facade->cloudCommandUserDownloadInfo("li@example.com", " ", "100001", Value(7), asked));
    // 61 seconds is past the 60-second limit, so even the never-answered case has ended before the
    // second download is asked for.
    advance(61);
    ASSERT_TRUE(facade->cloudCommandUserDownloadInfo("li@example.com", " ", "100001", Value(8), next));
    runUntilIdle();
    EXPECT_EQ(asked->calls, std::vector<std::string>{c.heard});
    EXPECT_EQ(next->calls, std::vector<std::string>{"downloadSuccess 100001 q=8"});
    EXPECT_TRUE(delegate->calls.empty());
  }
}

// A receiver whose asker stopped waiting is let go at once; its request's answer, whenever it comes, reaches
// nobody, and the next download for the same person is answered to its own receiver.
TEST_F(AccountDispatcherTest, AWithdrawnReceiverIsLetGoAndItsRequestsAnswerReachesNobody) {
  signedInAs("100001", "t");
  const Value profile = Value::makeDictionary({{"ID", 100001}, {"Name", "Li"}});
  for (Answer late : {reply(100, profile), reply(250), Transport::reply("<html></html>")}) {
    delegate->calls.clear();
    // The answer arrives 5 seconds after the request, so the withdrawal comes first; advance(6)
    // then lets the answer arrive.
    late.delay = 5;
    transport->script("user_download", late);
    transport->script("user_download", reply(100, profile));
    auto asked = std::make_shared<nxtest::RecordingAccountDelegate>();
    std::weak_ptr<nxtest::RecordingAccountDelegate> held = asked;
    ASSERT_TRUE(facade->cloudCommandUserDownloadInfo("li@example.com", " ", "100001", Value(7), asked));
    // Cancelling drops the facade's hold on the receiver. Once the test drops its own, held shows
    // that nothing else keeps it alive.
    facade->cloudCommandCancelUserDownloadInfo(asked);
    asked.reset();
    EXPECT_TRUE(held.expired());
    advance(6);
    EXPECT_TRUE(delegate->calls.empty());

    auto next = std::make_shared<nxtest::RecordingAccountDelegate>();
    ASSERT_TRUE(facade->cloudCommandUserDownloadInfo("li@example.com", " ", "100001", Value(8), next));
    runUntilIdle();
    EXPECT_EQ(next->calls, std::vector<std::string>{"downloadSuccess 100001 q=8"});
    EXPECT_TRUE(delegate->calls.empty());
  }
}

// Two downloads of one person's profile, each asked for with its own receiver, are in flight at once (an
// editor opened, left and opened again). However the first ends, also after a region move or a renewed
// token sent it again, and whichever of the two comes back first, each ending reaches the receiver of the
// request that asked; a first whose receiver was withdrawn is heard by nobody.
TEST_F(AccountDispatcherTest, EachProfileDownloadsEndingReachesItsOwnReceiverWhateverTheOrder) {
  const Value profile = Value::makeDictionary({{"ID", 100001}, {"Name", "Li"}});
  struct Ending {
    const char* what;
    Answer first;
    // What the request sent again meets.
    std::vector<std::pair<const char*, Answer>> then;
    const char* heard;
  };
  const std::vector<Ending> endings = {
      {"profile", reply(100, profile), {}, "downloadSuccess 100001 q=7"},
      {"refused", reply(250), {}, "downloadFailed 250 q=7"},
      {"not JSON",
       Transport::reply("<html><body>502 Bad Gateway</body></html>"),
       {},
       "downloadNetWorkError 103 op=4 q=7"},
      {"time limit", Transport::never(), {}, "downloadNetWorkError 102 op=4 q=7"},
      {"region move",
       reply(208, Value::makeDictionary({{"RegionHost", "https://localhost:9555"}})),
       {{"user_download", reply(100, profile)}},
       "downloadSuccess 100001 q=7"},
      {"expired token",
       reply(212),
       {{"token_refresh", signedIn(100001, "new", "r-new")}, {"user_download", reply(100, profile)}},
       "downloadSuccess 100001 q=7"},
  };
  for (const Ending& ending : endings) {
    // Six endings, with either request finishing first and the first withdrawn or not, give 24
    // runs.
    for (bool secondEndsFirst : {true, false}) {
      for (bool withdrawn : {false, true}) {
        SCOPED_TRACE(std::string(ending.what) + (secondEndsFirst ? ", the second ends first" : "") +
                     (withdrawn ? ", the first withdrawn" : ""));
        // The token is saved again on each run because the expired-token ending replaces it with
        // "new".
        signedInAs("100001", "t");
        delegate->calls.clear();
        // The first is asked for at 0 and ends at 40 (60 for its time limit); the second is asked for at 30
        // and ends at once or at 70.
        Answer first = ending.first;
        first.delay = 40;
        Answer second = reply(100, profile);
        second.delay = secondEndsFirst ? 0 : 40;
        transport->script("user_download", first);
        transport->script("user_download", second);
        // Answers for the resend are queued behind the second request's answer, so the second
        // request, sent at 30, gets the profile and the resend of the first gets these.
        for (const auto& [word, answer] : ending.then) transport->script(word, answer);
        auto asked = std::make_shared<nxtest::RecordingAccountDelegate>();
        auto next = std::make_shared<nxtest::RecordingAccountDelegate>();
        ASSERT_TRUE(facade->cloudCommandUserDownloadInfo("li@example.com", " ", "100001", Value(7), asked));
        if (withdrawn) facade->cloudCommandCancelUserDownloadInfo(asked);
        advance(30);
        ASSERT_TRUE(facade->cloudCommandUserDownloadInfo("li@example.com", " ", "100001", Value(8), next));
        // Reaching 90 seconds covers the first request's time limit at 60, a second answer at 70
        // and any resend.
        advance(60);
        EXPECT_EQ(asked->calls,
                  withdrawn ? std::vector<std::string>{} : std::vector<std::string>{ending.heard});
        EXPECT_EQ(next->calls, std::vector<std::string>{"downloadSuccess 100001 q=8"});
        EXPECT_TRUE(delegate->calls.empty());
      }
    }
  }
}

}  // namespace
