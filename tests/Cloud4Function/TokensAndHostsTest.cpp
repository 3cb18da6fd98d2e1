/*
 * Tests how access tokens are stored and merged per user id, when saving one sets off a new verify
 * sign-in, how refreshes of one old token share a single request, and which hosts are kept per
 * data owner. Each test sets state through the facade or CloudTokenStore. It then drives the
 * fixture's virtual run loop with runUntilIdle or advance. Finally it checks the requests the
 * scripted transport recorded and the stored records.
 */
#include <gtest/gtest.h>

#include "Cloud4Function/core/Cloud4CommonToolClass.h"
#include "Cloud4Function/tokens/CloudTokenStore.h"
#include "platform/foundation/RunLoop.h"
#include "platform/foundation/UserDefaults.h"
#include "tests/Cloud4Function/support/CloudFacadeFixture.h"

namespace {

using platform::Value;

class TokensAndHostsTest : public nxtest::CloudFacadeFixture {
 protected:
  // Wraps a token record under "ReturnValue", the shape commandSaveTokenWithInfo is given
  // throughout these tests.
  static Value loginReply(const Value& returnValue) {
    return Value::makeDictionary({{"ReturnValue", returnValue}});
  }

  // Asks for a refresh of `oldToken` for 100001 and writes down how it was answered.
  void refresh(const std::string& oldToken, const std::string& who, std::vector<std::string>& answers) {
    facade->commandRefreshUserTokenWithOldToken(
        oldToken, "li@example.com", "100001",
        [&answers, who](const Value& returned) {
          // Each answer is recorded as "<who> <AccessToken>" or "<who> error <code>", so a test
          // can compare the order callers were answered in. The vector is captured by reference
          // and must outlive every loop run that can answer.
          answers.push_back(who + " " + returned["AccessToken"].stringValue());
        },
        [&answers, who](const std::string& error) { answers.push_back(who + " error " + error); });
  }
};

TEST_F(TokensAndHostsTest, SavedTokensOnlyGrowAndLiveInTheKeychain) {
  // The first save gives a numeric ID with a refresh token and an expiry. The second gives the
  // same id as a string, with no refresh token and Expires 0. The record keeps r1 and 1500000000
  // and takes only a2, so absent or zero fields do not overwrite stored ones.
  facade->commandSaveTokenWithInfo(loginReply(Value::makeDictionary(
      {{"ID", 100001}, {"AccessToken", "a1"}, {"RefreshToken", "r1"}, {"Expires", 1500000000}})));
  facade->commandSaveTokenWithInfo(
      loginReply(Value::makeDictionary({{"ID", "100001"}, {"AccessToken", "a2"}, {"Expires", 0}})));
  Value record = CloudTokenStore::record("100001");
  EXPECT_EQ(record["Token"], Value("a2"));
  EXPECT_EQ(record["ReToken"], Value("r1"));
  EXPECT_EQ(record["ExpireTS"], Value(1500000000));
  // No UserDefaults key may contain "Token1", so the saved record must not show up among the
  // defaults.
  Value defaults = platform::UserDefaults::standard().dictionaryRepresentation();
  for (const auto& [key, value] : defaults.dictionary())
    EXPECT_EQ(key.find("Token1"), std::string::npos) << key;
}

TEST_F(TokensAndHostsTest, MembersTokensJoinTheirRecordsWithoutRestartingAnything) {
  CloudTokenStore::save("200002",
                        Value::makeDictionary({{"Token", "m1"}, {"ReToken", "mr1"}, {"ExpireTS", 9}}));
  // Member entries use mberId, memberToken and memberRefreshToken. The empty memberRefreshToken
  // leaves mr1 in place, ExpireTS 9 survives, and 200003 gets a new record.
  Cloud4CommonToolClass::DVXcommandSaveTokenWithInfo(
      {Value::makeDictionary({{"mberId", 200002}, {"memberToken", "m2"}, {"memberRefreshToken", ""}}),
       Value::makeDictionary({{"mberId", "200003"}, {"memberToken", "n1"}, {"memberRefreshToken", "nr1"}})});
  EXPECT_EQ(CloudTokenStore::record("200002"),
            Value::makeDictionary({{"Token", "m2"}, {"ReToken", "mr1"}, {"ExpireTS", 9}}));
  EXPECT_EQ(Cloud4CommonToolClass::commandGetTokenForUser("200003"), "n1");
  // Running the loop to idle with nothing sent shows that saving member tokens starts no request.
  runUntilIdle();
  EXPECT_TRUE(transport->sent.empty());
}

TEST_F(TokensAndHostsTest, OnlyTheFirstTokenOfTheAccountRestartsIt) {
  // Verify is scripted to answer twice. Configuring sends the first verify, and the first token
  // saved for 100001 sends the second.
  transport->script("verify", reply(100), 2);
  facade->setConfigureInfoWithUserName("li@example.com", "pw", "100001");
  runUntilIdle();
  ASSERT_EQ(transport->sentTo("verify").size(), 1u);
  facade->commandSaveTokenWithInfo(
      loginReply(Value::makeDictionary({{"ID", 100001}, {"AccessToken", "a1"}})));
  runUntilIdle();
  EXPECT_EQ(transport->sentTo("verify").size(), 2u);
  // A later token for the same account, and a token for another id, send no further verify, so the
  // count stays at 2.
  facade->commandSaveTokenWithInfo(
      loginReply(Value::makeDictionary({{"ID", 100001}, {"AccessToken", "a2"}})));
  facade->commandSaveTokenWithInfo(
      loginReply(Value::makeDictionary({{"ID", 100002}, {"AccessToken", "b1"}})));
  runUntilIdle();
  EXPECT_EQ(transport->sentTo("verify").size(), 2u);
}

TEST_F(TokensAndHostsTest, CallersOfOneRefreshShareOneRequestAndAreAnsweredInOrder) {
  CloudTokenStore::save("100001", Value::makeDictionary({{"Token", "old"}, {"ReToken", "r-old"}}));
  transport->script("token_refresh", signedIn(100001, "new", "r-new"));
  std::vector<std::string> answers;
  // All three refreshes are asked before the loop runs, so none can be answered yet.
  for (const char* who : {"first", "second", "third"}) refresh("old", who, answers);
  EXPECT_TRUE(answers.empty());
  runUntilIdle();
  EXPECT_EQ(transport->sentTo("token_refresh").size(), 1u);
  EXPECT_EQ(answers, (std::vector<std::string>{"first new", "second new", "third new"}));
  EXPECT_EQ(facade->commandGetTokenForUser("100001"), "new");

  // A request refused with the old token after the renewal goes out again at once with the new one.
  refresh("old", "late", answers);
  EXPECT_EQ(answers.back(), "late new");
  EXPECT_EQ(transport->sentTo("token_refresh").size(), 1u);
}

TEST_F(TokensAndHostsTest, FailedRefreshAnswersEveryCallerAndALaterOneIsSentAgain) {
  CloudTokenStore::save("100001", Value::makeDictionary({{"Token", "old"}, {"ReToken", "r-old"}}));
  // A transport failure reaches every waiting caller as error 104, and the stored token stays
  // "old".
  transport->script("token_refresh", nxtest::ScriptedCloudTransport::failure(-1009));
  std::vector<std::string> answers;
  refresh("old", "first", answers);
  refresh("old", "second", answers);
  runUntilIdle();
  EXPECT_EQ(answers, (std::vector<std::string>{"first error 104", "second error 104"}));
  EXPECT_EQ(facade->commandGetTokenForUser("100001"), "old");

  transport->script("token_refresh", signedIn(100001, "new", "r-new"));
  refresh("old", "later", answers);
  // The empty old token is answered with error 104 ahead of "later new", while the later request
  // is sent. That makes two token_refresh requests in all.
  refresh("", "empty", answers);
  runUntilIdle();
  EXPECT_EQ(answers, (std::vector<std::string>{"first error 104", "second error 104", "empty error 104",
                                               "later new"}));
  EXPECT_EQ(transport->sentTo("token_refresh").size(), 2u);
}

TEST_F(TokensAndHostsTest, RefreshPausesTheLoopsUntilItIsAnswered) {
  transport->script("verify", reply(100));
  facade->setConfigureInfoWithUserName("li@example.com", "pw", "100001");
  facade->cloudCommandDownloadUserDataWithType(0);
  CloudTokenStore::save("200002", Value::makeDictionary({{"Token", "member"}, {"ReToken", "r-member"}}));
  bool passRan = false;
  platform::RunLoop::main().perform(facade.get(), "downloadDataWithInfo:", Value(), 10,
                                    [&](const Value&) { passRan = true; });
  // The reply carries no ID, yet the caller reads 200002, the member id the refresh was asked for.
  transport->script("token_refresh", reply(100, Value::makeDictionary({{"AccessToken", "member-2"}})));
  std::vector<std::string> answers;
  facade->commandRefreshUserTokenWithOldToken(
      "member", "member@example.com", "200002",
      [&](const Value& r) { answers.push_back(r["ID"].stringValue()); },
      [&](const std::string& e) { answers.push_back(e); });
  // After 20 virtual seconds the pass scheduled for 10 s has still not run. Verify was sent only
  // once, and the download loop list still holds only type 0.
  advance(20);
  EXPECT_FALSE(passRan);
  // The member's token is renewed under the member's id; the account itself does not sign in again.
  EXPECT_EQ(answers, std::vector<std::string>{"200002"});
  EXPECT_EQ(facade->commandGetTokenForUser("200002"), "member-2");
  EXPECT_EQ(transport->sentTo("verify").size(), 1u);
  EXPECT_EQ(facade->downloadRunLoopArray, std::vector<int>{0});
}

TEST_F(TokensAndHostsTest, HostsAreKeptPerOwnerOnlyFromTheAllowList) {
  // Value(0) and Value("") name the same owner slot, so the second save replaces the first.
  EXPECT_TRUE(facade->commandSaveServer("https://127.0.0.1:9001", Value(0)));
  EXPECT_TRUE(facade->commandSaveServer("https://localhost:9002", Value("")));
  EXPECT_EQ(facade->commandGetServerForDataOwner(Value(0)), "https://localhost:9002");
  // An empty, plain-http or non-loopback host is refused and leaves the stored host as it was.
  EXPECT_FALSE(facade->commandSaveServer("", Value(0)));
  EXPECT_FALSE(facade->commandSaveServer("http://127.0.0.1:9003", Value(0)));
  EXPECT_FALSE(facade->commandSaveServer("https://cloud.example.com", Value(0)));
  EXPECT_EQ(facade->commandGetServerForDataOwner(Value("")), "https://localhost:9002");
  // The host for that slot is kept in UserDefaults under "ServerKey-TempServerKey".
  EXPECT_EQ(platform::UserDefaults::standard().string("ServerKey-TempServerKey"), "https://localhost:9002");

  EXPECT_FALSE(facade->commandSaveStoreServer("https://shop.example.com"));
  // The host is matched without regard to case but stored as given.
  EXPECT_TRUE(facade->commandSaveStoreServer("https://LOCALHOST:9004"));
  EXPECT_EQ(facade->commandGetStoreServerForDataOwner(), "https://LOCALHOST:9004");
}

}  // namespace
