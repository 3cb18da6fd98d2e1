// Sign-in with a WeChat or Xiaomi account: WeChat's code handed back through the application's URL and
// exchanged at the loopback OAuth host, the external-account login at the cloud, the profile download; the
// services' refusals and cancels; WeChat missing from the phone.

#include <gmock/gmock.h>

#include "User/thirdparty/NXThirdUserLogin.h"
#include "app/demo/DemoAccountServices.h"
#include "common/notifications/ShellNotifications.h"
#include "common/shell/ApplicationDelegateState.h"
#include "platform/foundation/NotificationCenter.h"
#include "platform/foundation/Regex.h"
#include "platform/social/MiAccount.h"
#include "platform/social/WeChatApi.h"
#include "platform/ui/controllers/NavigationController.h"
#include "platform/ui/views/Label.h"
#include "tests/User/AccountFixture.h"

namespace {

using platform::Value;
using ::testing::IsEmpty;

const cloudsim::SimWeChatUser kWeChatUser{"oAbc123", "uXyz789", "微信小王", "https://localhost/head.png"};
constexpr char kWeChatAccount[] = "oAbc123$*$uXyz789@weixin";

class ThirdPartySignInTest : public accounttest::AccountFixture {
 protected:
  // WeChat configuration read fresh on each call, so the code granted in weChatAnswers and the
  // appid checked on the exchange come from the same setting.
  std::string appId() const { return platform::Configuration::shared().string("wechat.appId"); }
  // WeChat takes the last request and hands back `errCode` with a code for `user`, under `state`.
  void weChatAnswers(const cloudsim::SimWeChatUser& user, int errCode = 0,
                     std::optional<std::string> state = {}) {
    // Answers always go to the most recent WeChat request, so a test must tap the WeChat button
    // before calling this; with no request the helper stops the test.
    const auto& requests = social::WeChatApi::shared().requests();
    ASSERT_FALSE(requests.empty());
    // A refusal or cancel carries no code; only errCode 0 asks the simulated WeChat to grant one
    // for the user.
    std::string code = errCode == 0 ? sim->weChat().grantCode(appId(), user) : "";
    // Without an explicit state the answer echoes the last request's state, which is what lets it
    // count as that attempt's answer; passing a different one exercises the mismatch path.
    social::WeChatResponse response{social::WeChatResponse::Kind::SignIn, errCode, code,
                                    state.value_or(requests.back().state)};
    ui::Application& application = ui::Application::shared();
    // Going to the background, handing over the URL as if from WeChat's bundle, then returning
    // mirrors the app switch a real sign-in makes.
    application.moveToBackground();
    application.handleURL(social::WeChatApi::handBackURL(appId(), response), "com.tencent.xin");
    application.returnToForeground();
    answer();
  }
  // The sign-in is considered busy exactly while activeBackView is visible.
  bool spinnerShown() const { return !signInScreen()->activeBackView->isHidden(); }
  std::vector<std::string> externalLogins() const {
    std::vector<std::string> seen;
    // Account and password are joined with a space so one string comparison covers both fields of
    // each external login.
    for (const auto& request : sim->requestsFor("register_third"))
      seen.push_back(request.form.at("Un") + " " + request.form.at("Pw"));
    return seen;
  }
};

TEST_F(ThirdPartySignInTest, AWeChatCodeLeadsThroughTheCloudLoginToTheProfileAndTheSamePasswordEachTime) {
  auto screen = openSignIn();
  tap(screen->wechartBtn);
  EXPECT_TRUE(spinnerShown());
  const auto& request = social::WeChatApi::shared().requests().back();
  EXPECT_EQ(request.scope, "snsapi_userinfo");
  // The attempt's state is a 32-character value; the forged-state case below relies on answers
  // being matched against it.
  EXPECT_EQ(request.state.size(), 32u);
  weChatAnswers(kWeChatUser);

  auto exchange = sim->requestsFor("access_token");
  ASSERT_EQ(exchange.size(), 1u);
  EXPECT_EQ(exchange[0].form["appid"], appId());
  EXPECT_EQ(exchange[0].form["secret"], platform::Configuration::shared().string("wechat.appSecret"));
  EXPECT_EQ(exchange[0].form["grant_type"], "authorization_code");
  ASSERT_EQ(sim->requestsFor("userinfo").size(), 1u);
  EXPECT_EQ(sim->requestsFor("userinfo")[0].form["openid"], "oAbc123");
  ASSERT_EQ(externalLogins().size(), 1u);
  // The account's "$*$" (characters 7 to 9 of "oAbc123$*$uXyz789@weixin") is escaped so it matches
  // literally, and the password must be 32 lowercase hex digits.
  EXPECT_TRUE(platform::regexMatchesEntirely(
      std::string(kWeChatAccount).replace(7, 3, "\\$\\*\\$") + " [0-9a-f]{32}", externalLogins()[0]));

  // The new account's profile has no birthday: the profile completion takes it, with WeChat's nickname.
  const Value& wizard = ApplicationDelegateState::shared().loginUserInfoDic;
  EXPECT_EQ(wizard["NuvexaCloud"], Value(kWeChatAccount));
  EXPECT_EQ(wizard["name"], Value("微信小王"));
  EXPECT_EQ(wizard["password"].stringValue().size(), 32u);
  EXPECT_EQ(defaultsText("myCurrentUN"), kWeChatAccount);
  EXPECT_FALSE(screen->pendingExternalAccount());
  EXPECT_THAT(alert(), IsEmpty());

  // Returning to the root brings back the sign-in screen so the same user can sign in a second
  // time.
  NXNavigationViewController::sharedNXNavigationWithRootViewController(nullptr)->popToRootViewController(
      false);
  driver.settle();
  tap(screen->wechartBtn);
  weChatAnswers(kWeChatUser);
  ASSERT_EQ(externalLogins().size(), 2u);
  // Equal strings show the password for a WeChat user is derived the same way on every sign-in
  // rather than generated anew.
  EXPECT_EQ(externalLogins()[0], externalLogins()[1]);
}

TEST_F(ThirdPartySignInTest, WeChatRefusalsAndForeignAnswersFailTheAttempt) {
  auto screen = openSignIn();
  struct Case {
    const char* name;
    std::function<void()> answer;
  };
  // A user with no union id, and one with a one-character open id and an empty union id, both
  // reach the failure alert.
  cloudsim::SimWeChatUser withoutUnion{"oAbc123", std::nullopt, "微信小王", std::nullopt};
  cloudsim::SimWeChatUser shortId{"o", "", std::nullopt, std::nullopt};
  for (const Case& c : {Case{"refused in WeChat", [&] { weChatAnswers(kWeChatUser, -4); }},
                        Case{"cancelled in WeChat", [&] { weChatAnswers(kWeChatUser, -2); }},
                        Case{"no union id", [&] { weChatAnswers(withoutUnion); }},
                        Case{"an id of 4 characters", [&] { weChatAnswers(shortId); }},
                        Case{"exchange not JSON", [&] {
                               // The access_token endpoint is scripted to answer with something
                               // that is not JSON.
                               sim->script("access_token", cloudsim::SimFault::notJson());
                               weChatAnswers(kWeChatUser);
                             }}}) {
    // The name marks which case failed, since all five run through the same checks.
    SCOPED_TRACE(c.name);
    tap(screen->wechartBtn);
    c.answer();
    // Each case ends on the same failure alert with the spinner gone, and the alert is dismissed
    // before the next tap.
    EXPECT_EQ(alert(), "错误|登录失败");
    EXPECT_FALSE(spinnerShown());
    dismissAlert();
  }

  // An answer that does not carry the attempt's state is not its answer: the attempt fails unexchanged.
  tap(screen->wechartBtn);
  // Only the growth of the exchange count matters, since the cases above already made exchanges.
  std::size_t exchanges = sim->requestsFor("access_token").size();
  weChatAnswers(kWeChatUser, 0, std::string("forged"));
  EXPECT_EQ(sim->requestsFor("access_token").size(), exchanges);
  EXPECT_EQ(alert(), "错误|登录失败");
  dismissAlert();

  // "ThirdAuthen" from anyone but the sign-in itself starts nothing.
  platform::NotificationCenter::defaultCenter().post(
      "ThirdAuthen", nullptr, Value::makeDictionary({{"ThirdID", "x1"}, {"ThirdName", "weixin"}}));
  // No external login follows, so the unsenderless notification was ignored.
  answer();
  EXPECT_THAT(externalLogins(), IsEmpty());
}

TEST_F(ThirdPartySignInTest, AWeChatAttemptWithoutAnAnswerFailsTwoSecondsAfterTheReturn) {
  auto screen = openSignIn();
  tap(screen->wechartBtn);
  ui::Application::shared().moveToBackground();
  ui::Application::shared().returnToForeground();
  // Nothing is handed back, so only the time after returning ends the attempt.
  advance(2);
  driver.settle();
  EXPECT_EQ(alert(), "错误|登录失败");
  EXPECT_FALSE(spinnerShown());
}

TEST_F(ThirdPartySignInTest, WithoutWeChatOnThePhoneItsButtonIsHiddenAndTheOthersMove) {
  social::WeChatApi::shared().setWXAppInstalled(false);
  auto screen = openSignIn();
  EXPECT_TRUE(screen->wechartBtn->isHidden());
  EXPECT_TRUE(screen->wechartLabel->isHidden());
  // With WeChat's controls hidden, the Xiaomi and guest controls take these fixed frames.
  EXPECT_EQ(screen->xiaomiButton->frame(), (ui::Rect{75, 494, 44, 44}));
  EXPECT_EQ(screen->xiaomiLabel->frame(), (ui::Rect{76, 542, 42, 21}));
  EXPECT_EQ(screen->guestButton->frame(), (ui::Rect{203, 494, 44, 44}));
  EXPECT_EQ(screen->guestLabel->frame(), (ui::Rect{201, 542, 48, 21}));

  // The login is called directly because the hidden button can't be tapped; it shows the failure
  // alert and opens WeChat's install page.
  screen->wechartLogin();
  EXPECT_EQ(alert(), "错误|登录失败");
  EXPECT_EQ(ui::Application::shared().openedURLs(),
            std::vector<std::string>{social::WeChatApi::getWXAppInstallUrl()});
}

TEST_F(ThirdPartySignInTest, AXiaomiAccountSignsInAndACancelShowsNothing) {
  auto screen = openSignIn();
  // A cancelled Xiaomi sign-in ends quietly, with no alert and no spinner, unlike the failure that
  // follows.
  social::MiAccount::script({social::MiAccountScript::SignIn::Cancel, std::nullopt, std::nullopt});
  tap(screen->xiaomiButton);
  answer();
  EXPECT_THAT(alert(), IsEmpty());
  EXPECT_FALSE(spinnerShown());

  social::MiAccount::script({social::MiAccountScript::SignIn::Fail, std::nullopt, std::nullopt});
  tap(screen->xiaomiButton);
  answer();
  EXPECT_EQ(alert(), "错误|登录失败");
  dismissAlert();

  social::MiAccount::script({social::MiAccountScript::SignIn::Succeed,
                             social::MiProfile{"88001", "小米用户", "https://localhost/i.png"}, "open-1"});
  tap(screen->xiaomiButton);
  answer();
  ASSERT_EQ(externalLogins().size(), 1u);
  // The Xiaomi account is the profile's id with "@mi", followed by the password.
  EXPECT_TRUE(externalLogins()[0].starts_with("88001@mi "));
  EXPECT_EQ(ApplicationDelegateState::shared().loginUserInfoDic["name"], Value("小米用户"));
  // All three attempts, the cancel and failure included, went through the Xiaomi login.
  EXPECT_EQ(social::MiAccount::loginCount(), 3);
}

TEST_F(ThirdPartySignInTest, TheDemosWeChatAndXiaomiAccountsLeadThroughTheRealSignIn) {
  // The demo services answer on their own, so the test only lets time pass: one answer, two
  // seconds, then the rest of the sign-in.
  installDemoAccountServices();
  auto screen = openSignIn();
  tap(screen->wechartBtn);
  answer();
  advance(2);
  answer();
  ASSERT_EQ(externalLogins().size(), 1u);
  // The demo's WeChat user still goes through the external-account login with a derived password.
  EXPECT_TRUE(externalLogins()[0].starts_with("oDemo0001$*$uDemo0001@weixin "));
  EXPECT_EQ(ApplicationDelegateState::shared().loginUserInfoDic["name"], Value("微信演示用户"));
}

}  // namespace
