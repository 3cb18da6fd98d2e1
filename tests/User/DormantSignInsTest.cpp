// The sign-ins no screen offers: QQ's authorisation leading to the cloud's external-account login, the
// Twitter request token asked for with a signed request at the loopback host, the services that do
// nothing, and the Sina Weibo access token kept in the keychain.

#include <gmock/gmock.h>

#include "User/thirdparty/NXThirdUserLogin.h"
#include "platform/foundation/AppDirectories.h"
#include "platform/foundation/Keychain.h"
#include "platform/foundation/Regex.h"
#include "platform/social/QQAuthorization.h"
#include "tests/User/AccountFixture.h"

namespace {

using platform::Value;
using Outcome = social::QQSignInScript::Outcome;

// What an attempt's handlers were called with.
struct Heard {
  // Each optional stays empty until its handler runs. A failure keeps the flag the failure handler
  // was given.
  std::optional<Value> result;
  std::optional<int> failure;

  // Both blocks capture this, so a Heard must outlive every callback of the attempt it was handed
  // to. In the loops below, answer() runs before the Heard goes out of scope.
  NXThirdUserLogin::SuccessBlock success() {
    return [this](const Value& value) { result = value; };
  }
  NXThirdUserLogin::FailureBlock failed() {
    return [this](std::int32_t flag) { failure = flag; };
  }
  // True only while neither handler has been called.
  bool nothing() const { return !result && !failure; }
};

// Reads an entry under the login's keychain service, giving nullopt when nothing is stored under
// that key.
std::optional<std::string> kept(const char* key) {
  return platform::Keychain::shared().get(NXThirdUserLogin::kKeychainService, key);
}

// The Twitter API host is pointed at the loopback cloud before the sign-in screen opens, so
// request-token calls reach the simulator.
class DormantSignInsTest : public accounttest::AccountFixture {
 protected:
  void SetUp() override {
    AccountFixture::SetUp();
    platform::Configuration::shared().set("twitter.apiHost", sim->url("localhost"));
    openSignIn();
  }
  std::shared_ptr<NXThirdUserLogin> login = NXThirdUserLogin::getInsnstance();
};

// An open id with a SignedIn outcome leads to a cloud login. No open id, not signed in, or no
// network fail the attempt with 0. A closed view calls neither handler.
TEST_F(DormantSignInsTest, QQsAnswersSignTheOpenIdInAtTheCloudOrFailTheAttempt) {
  // An earlier WeChat identity's name and portrait are not the QQ user's.
  login->currentNickName = "微信小王";
  login->currentImage = "https://localhost/head.png";
  struct Case {
    const char* name;
    social::QQSignInScript script;
    std::optional<int> failure;
  };
  for (const Case& c :
       {Case{"signed in with an open id", {Outcome::SignedIn, "9F3A6C0E21B7D4A8"}, {}},
        Case{"signed in without an open id", {Outcome::SignedIn, ""}, 0},
        Case{"not signed in", {Outcome::NotSignedIn}, 0}, Case{"no network", {Outcome::NoNetwork}, 0},
        Case{"sign-in view closed", {Outcome::ViewClosed}, {}}}) {
    SCOPED_TRACE(c.name);
    // The simulator's request list grows across iterations, so the count is taken first and
    // compared with the count afterwards.
    std::size_t logins = sim->requestsFor("register_third").size();
    Heard heard;
    social::QQAuthorization::script(c.script);
    login->QQLoginWithInfo(heard.success(), heard.failed());
    answer();

    ASSERT_TRUE(login->qqAuthorization);
    EXPECT_EQ(login->qqAuthorization->appId(), platform::Configuration::shared().string("qq.signInAppId"));
    EXPECT_EQ(login->qqAuthorization->permissions(), (std::vector<std::string>{"get_user_info", "add_t"}));
    EXPECT_FALSE(login->qqAuthorization->inBrowser());
    EXPECT_EQ(heard.failure, c.failure);
    // These outcomes must send no register_third request and never call success.
    if (c.script.outcome != Outcome::SignedIn || c.script.openId.empty()) {
      EXPECT_EQ(sim->requestsFor("register_third").size(), logins);
      EXPECT_FALSE(heard.result);
      continue;
    }
    auto cloudLogins = sim->requestsFor("register_third");
    ASSERT_EQ(cloudLogins.size(), logins + 1);
    const std::string password = cloudLogins.back().form.at("Pw");
    // The cloud user name is the open id with "@Tencent" appended, and the password is 32
    // lowercase hex digits.
    EXPECT_EQ(cloudLogins.back().form.at("Un"), "9F3A6C0E21B7D4A8@Tencent");
    EXPECT_TRUE(platform::regexMatchesEntirely("[0-9a-f]{32}", password));
    ASSERT_TRUE(heard.result);
    std::optional<cloudsim::SimAccount> account = sim->store().account("9F3A6C0E21B7D4A8@Tencent");
    ASSERT_TRUE(account);
    // The result holds exactly these three keys, so the WeChat nickname and portrait set earlier
    // are absent. ID is taken from the result itself, so its type is left open here; the next line
    // compares its text with the simulator's account number.
    EXPECT_EQ(*heard.result, Value::makeDictionary({{"ID", (*heard.result)["ID"]},
                                                    {"UserName", "9F3A6C0E21B7D4A8@Tencent"},
                                                    {"UserPassword", password}}));
    EXPECT_EQ((*heard.result)["ID"].description(), std::to_string(account->id));
  }
  // The closed view ended nothing: the attempt still waits.
  EXPECT_TRUE(login->isAttemptPending());
}

TEST_F(DormantSignInsTest,
       ATwitterRequestTokenSignedWithTheConsumerSecretIsGrantedAndItsAnswerKeptInTheKeychain) {
  Heard heard;
  // The time is taken before the call because the request's oauth_timestamp must equal it in whole
  // seconds.
  std::string now = std::to_string(static_cast<long>(platform::Date::now().secondsSince1970));
  login->twitterLoginWithInfo(heard.success(), heard.failed());
  answer();

  auto asked = sim->requestsFor("request_token");
  ASSERT_EQ(asked.size(), 1u);
  EXPECT_EQ(asked[0].form["oauth_consumer_key"],
            platform::Configuration::shared().string("twitter.consumerKey"));
  // The nonce must have the uppercase 8-4-4-4-12 hex form.
  EXPECT_TRUE(platform::regexMatchesEntirely("[0-9A-F]{8}(-[0-9A-F]{4}){3}-[0-9A-F]{12}",
                                             asked[0].form["oauth_nonce"]));
  EXPECT_EQ(asked[0].form["oauth_timestamp"], now);
  // A request-token call carries no oauth_token of its own.
  EXPECT_EQ(asked[0].form.count("oauth_token"), 0u);

  std::optional<std::string> answerKept = kept("responseBody");
  ASSERT_TRUE(answerKept);
  ASSERT_TRUE(platform::regexMatchesEntirely(
      "oauth_token=[0-9a-f]{32}&oauth_token_secret=[0-9a-f]{40}&oauth_callback_confirmed=true", *answerKept));
  // The token is the 32 characters right after the 12-character "oauth_token=" prefix. The
  // authorize address must carry that same token.
  std::string token = answerKept->substr(std::string("oauth_token=").size(), 32);
  EXPECT_FALSE(platform::UserDefaults::standard().has("responseBody"));
  EXPECT_EQ(login->twitterAuthorizeAddress, sim->url("localhost") + "/oauth/authorize?oauth_token=" + token +
                                                "&oauth_callback=https://localhost/twitter/callback");
  // The sign-in goes no further: the attempt neither ends nor fails.
  EXPECT_TRUE(heard.nothing());
  EXPECT_TRUE(login->isAttemptPending());

  // An answer that is no text replaces the kept one with nothing.
  login->requestTokenTicket(oauth::Ticket{}, std::string("\xff\xfe"));
  EXPECT_FALSE(kept("responseBody"));
}

// A request signed with a different consumer secret is sent once and refused by the simulator. The
// attempt then fails with 0, keeps nothing and ends.
TEST_F(DormantSignInsTest, ATwitterRequestSignedWithAnotherSecretIsRefusedAndFailsTheAttempt) {
  platform::Configuration::shared().set("twitter.consumerSecret", "not-the-applications-secret");
  Heard heard;
  login->twitterLoginWithInfo(heard.success(), heard.failed());
  answer();
  EXPECT_EQ(sim->requestsFor("request_token").size(), 1u);
  EXPECT_EQ(heard.failure, 0);
  EXPECT_FALSE(kept("responseBody"));
  EXPECT_FALSE(login->isAttemptPending());
}

// No cloud and no screen: the rest keeps to the phone.
class DormantSignInsOnThePhoneTest : public nxtest::TestEnvironment {
 protected:
  // No cloud or screen is set up, so only state kept on the phone is exercised.
  std::shared_ptr<NXThirdUserLogin> login = NXThirdUserLogin::getInsnstance();
};

// The QQ attempt is left pending by a closed view. The Facebook, Sina Weibo, Evernote and Tencent
// Weibo calls do not touch it. onSuccessLogin calls neither of its handlers, but onFailureLogin
// fails it with 0.
TEST_F(DormantSignInsOnThePhoneTest, TheOtherServicesDoNothingAndAFailedLoginFailsThePendingAttempt) {
  Heard pending, ignored;
  social::QQAuthorization::script({Outcome::ViewClosed});
  login->QQLoginWithInfo(pending.success(), pending.failed());
  runUntilIdle();

  login->facebookLoginWithInfo(ignored.success(), ignored.failed());
  login->sinaWeiboLoginWithInfo(ignored.success(), ignored.failed());
  login->evernoteLoginWithInfo(ignored.success(), ignored.failed(), nullptr);
  login->txwbLoginWithInfo(ignored.success(), ignored.failed(), nullptr);
  login->onSuccessLogin();
  runUntilIdle();
  EXPECT_TRUE(pending.nothing());
  EXPECT_TRUE(login->isAttemptPending());

  login->onFailureLogin("failed");
  EXPECT_EQ(pending.failure, 0);
  EXPECT_TRUE(ignored.nothing());
  EXPECT_FALSE(login->isAttemptPending());
}

// The token is kept in the keychain and never in user defaults. Restarting the environment keeps
// it until cleanSinaWeiboAccessToken removes it, which the second restart confirms.
TEST_F(DormantSignInsOnThePhoneTest, TheSinaWeiboAccessTokenIsKeptInTheKeychainAcrossStartsUntilCleaned) {
  login->saveSinaWeiboAccessTokenWithToken("2.00sinaWeiboToken");
  EXPECT_FALSE(platform::UserDefaults::standard().has("SinaWeiboAccessToken"));
  ASSERT_TRUE(nxtest::startEnvironmentIn(dataDirectory()));
  EXPECT_EQ(kept("SinaWeiboAccessToken"), "2.00sinaWeiboToken");

  NXThirdUserLogin::getInsnstance()->cleanSinaWeiboAccessToken();
  ASSERT_TRUE(nxtest::startEnvironmentIn(dataDirectory()));
  EXPECT_FALSE(kept("SinaWeiboAccessToken"));
}

}  // namespace
