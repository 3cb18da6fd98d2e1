// A password changed elsewhere and an account deleted at the cloud, as the silent sign-in at start-up
// reveals them: the new password asked for, signed in with and kept; a refused new password and a deleted
// account signing out, the deleted one taking its row with it.

#include <gmock/gmock.h>

#include "Cloud4Function/core/Cloud4CommonToolClass.h"
#include "User/prompts/NXPoPPasswordWrong.h"
#include "User/signout/AccountSignOut.h"
#include "common/notifications/AccountNotifications.h"
#include "platform/foundation/NotificationCenter.h"
#include "platform/ui/alerts/AlertTextField.h"
#include "platform/ui/alerts/AlertView.h"
#include "platform/ui/app/StatusBar.h"
#include "platform/ui/keyboard/KeyboardHost.h"
#include "platform/ui/keyboard/KeyboardView.h"
#include "store/NXUserDatabaseControllerYQ.h"
#include "store/services/StoreAccountPrompts.h"
#include "tests/User/AccountFixture.h"
#include "tests/User/HeldAccountAnswers.h"

namespace {

using platform::Value;
using ::testing::ElementsAre;
using ::testing::IsEmpty;

constexpr char kNewPassword[] = "changed-elsewhere";

class AccountPromptsTest : public accounttest::AccountFixture {
 protected:
  void SetUp() override {
    AccountFixture::SetUp();
    platform::NotificationCenter::defaultCenter().addObserver(
        this, kUserLogOutSuccessNotification, [this](const platform::Notification&) { ++logouts; });
  }
  // The account kept on the phone, its password changed at the cloud, and the application started.
  std::shared_ptr<User> startWithStalePassword(const std::string& changedTo = kNewPassword) {
    auto holder = keepAccount();
    sim->store().setPassword(*holder->cloudSerialNumber(), Cloud4CommonToolClass::md5Digest(changedTo));
    launch();
    passSplash();
    answer();
    return holder;
  }
  // Types into the re-entry prompt and presses its button.
  void reenter(const std::string& password) {
    auto prompt = std::dynamic_pointer_cast<ui::AlertView>(driver.topAlert());
    ASSERT_TRUE(prompt);
    driver.tap(*prompt->textFieldAtIndex(0));
    driver.type(password);
    driver.pressAlertButton("确定");
    driver.settle();
    answer();
  }
  std::size_t alertsShown() const { return driver.findAll<ui::AlertView>().size(); }
  bool signInIsRoot() const {
    auto navigation = std::dynamic_pointer_cast<ui::NavigationController>(root());
    return navigation && navigation->viewControllers().size() == 1 &&
           std::dynamic_pointer_cast<NXUserLogAndRegisterViewController>(navigation->topViewController());
  }
  int logouts = 0;
};

TEST_F(AccountPromptsTest, AStalePasswordIsAskedForSignedInWithAndKept) {
  auto holder = startWithStalePassword();
  EXPECT_EQ(alert(), "请使用新密码登录|");
  reenter(kNewPassword);
  EXPECT_EQ(requestCount("verify 101"), 1);
  for (const auto& request : sim->requestsFor("verify")) {
    if (request.form.at("QueueNum") == "101") {
      EXPECT_EQ(request.form.at("Pw"), Cloud4CommonToolClass::md5Digest(kNewPassword));
    }
  }
  EXPECT_EQ(alert(), "|成功！");
  EXPECT_EQ(holder->password(), kNewPassword);
  EXPECT_EQ(defaultsText("CurrentUserKey"), shelltest::kHolderName);
  dismissAlert();

  // Changed once more: asked again.
  sim->store().setPassword(*holder->cloudSerialNumber(), Cloud4CommonToolClass::md5Digest("third"));
  StoreAccountPrompts::installed()->disposeDeleteUserCallBackMessageErrorID(
      "204", *holder->cloudSerialNumber(), *holder->cloudSerialNumber());
  EXPECT_EQ(alert(), "请使用新密码登录|");
}

// A person with only a pointer answers the prompt on the on-screen keys, which come up with its field; the
// prompt sits above them.
TEST_F(AccountPromptsTest, TheNewPasswordIsTypedOnTheKeysAboveWhichThePromptSits) {
  const std::string typed = "new.password";
  auto holder = startWithStalePassword(typed);
  auto prompt = std::dynamic_pointer_cast<ui::AlertView>(driver.topAlert());
  ASSERT_TRUE(prompt);
  ASSERT_TRUE(ui::KeyboardHost::shared().isVisible());
  const ui::Rect keyboard = ui::KeyboardHost::shared().frame();
  EXPECT_EQ(keyboard,
            (ui::Rect{0, 568 - ui::KeyboardHost::kKeyboardHeight, 320, ui::KeyboardHost::kKeyboardHeight}));
  EXPECT_LE(driver.frameOnScreen(*prompt).maxY(), keyboard.minY());
  EXPECT_GE(driver.frameOnScreen(*prompt).minY(), ui::StatusBar::kHeight);
  render("stale-password-prompt");

  auto keys = std::dynamic_pointer_cast<ui::KeyboardView>(ui::KeyboardHost::shared().shownInputView());
  ASSERT_TRUE(keys);
  for (char key : typed + "x") ASSERT_TRUE(driver.tap(*keys->keyFor(std::string(1, key)))) << key;
  ASSERT_TRUE(driver.tap(*keys->keyFor("\u232B")));
  EXPECT_EQ(prompt->textFieldAtIndex(0)->text(), typed);
  std::string dots;
  for (std::size_t i = 0; i < typed.size(); ++i) dots += "•";
  EXPECT_EQ(driver.text(*prompt->textFieldAtIndex(0)), dots);
  render("stale-password-typed");

  driver.pressAlertButton("确定");
  driver.settle();
  answer();
  EXPECT_FALSE(ui::KeyboardHost::shared().isVisible());
  EXPECT_EQ(alert(), "|成功！");
  EXPECT_EQ(holder->password(), typed);
}

TEST_F(AccountPromptsTest, AMistypedNewPasswordSignsOutAndDeletesNothing) {
  auto holder = startWithStalePassword();
  reenter("mistyped");
  EXPECT_EQ(alert(), "|用户名或密码错误");
  dismissAlert();
  EXPECT_EQ(defaultsText("CurrentUserKey"), "0");
  EXPECT_TRUE(NXUserDatabaseControllerYQ::getOneUser(shelltest::kHolderName));
  EXPECT_TRUE(signInIsRoot());
  EXPECT_EQ(logouts, 1);
}

// The cloud client's own sign-in with the old password (queue -1) is answered only once the new password's
// sign-in is under way: its refusal is not the prompt's.
TEST_F(AccountPromptsTest, TheOldPasswordsLateRefusalIsNotTakenForTheNewOnes) {
  auto held = std::make_shared<accounttest::HeldAccountAnswers>();
  CloudTransport::install(held);
  held->hold("verify", "-1");
  held->hold("verify", "101");
  auto holder = startWithStalePassword();
  EXPECT_EQ(alert(), "请使用新密码登录|");
  reenter(kNewPassword);
  for (const char* queue : {"-1", "101"}) {
    ASSERT_TRUE(held->waiting("verify", queue)) << queue;
    held->handOn("verify", queue);
    answer();
  }
  EXPECT_EQ(alert(), "|成功！");
  EXPECT_EQ(holder->password(), kNewPassword);
  EXPECT_EQ(defaultsText("CurrentUserKey"), shelltest::kHolderName);
  EXPECT_EQ(logouts, 0);
}

TEST_F(AccountPromptsTest, ADeletedAccountIsToldOnceThenSignedOutWithItsRowRemoved) {
  auto holder = keepAccount();
  // Both the cloud client's own sign-in at launch and the silent sign-in are refused.
  sim->script("verify", cloudsim::SimFault::code(209), 2);
  launch();
  passSplash();
  answer();
  EXPECT_EQ(alert(), "该账户已被删除，请重新注册。|");
  StoreAccountPrompts::installed()->disposeDeleteUserCallBackMessageErrorID("209", 1, 1);
  EXPECT_EQ(alertsShown(), 1u);
  dismissAlert();
  EXPECT_EQ(defaultsText("CurrentUserKey"), "0");
  EXPECT_FALSE(NXUserDatabaseControllerYQ::getOneUser(shelltest::kHolderName));
  EXPECT_TRUE(signInIsRoot());
  EXPECT_EQ(logouts, 1);
  EXPECT_EQ(alertsShown(), 0u);
}

TEST_F(AccountPromptsTest, TheDecisionComparesNumbersByValueAndTakesOnly204And209) {
  keepAccount();
  launch();
  passSplash();
  answer();
  struct Case {
    const char* code;
    Value app;
    Value user;
    const char* alert;
  };
  for (const Case& c : {Case{"204", Value(123), Value("123"), "请使用新密码登录|"},
                        Case{"204", Value(123), Value(124), "该账户已被删除，请重新注册。|"},
                        Case{"209", Value(1), Value(1), "该账户已被删除，请重新注册。|"},
                        Case{"205", Value(1), Value(1), ""}}) {
    SCOPED_TRACE(c.code);
    NXPoPPasswordWrong::share()->disposeDeleteUserCallBackMessageErrorID(c.code, c.app, c.user);
    EXPECT_EQ(alert(), c.alert);
    if (auto shown = std::dynamic_pointer_cast<ui::AlertView>(driver.topAlert())) {
      shown->dismissWithClickedButtonIndex(-1, false);
      driver.settle();
    }
    NXPoPPasswordWrong::share()->isPop = false;
  }
}

// The silent sign-in's answer (queue 118) comes only after a logout; the cloud client's own sign-in answer
// (queue -1) before the logout or after the silent one's.
enum class OwnAnswer { beforeTheLogout, afterTheSilentAnswer };

class LogoutBeforeTheSilentAnswerTest : public AccountPromptsTest,
                                        public ::testing::WithParamInterface<OwnAnswer> {};

// The stale password of an account logged out before its silent sign-in was answered prompts nothing: that
// answer, and the cloud client's own, are for an account signed out.
TEST_P(LogoutBeforeTheSilentAnswerTest, AnAnswerForTheAccountSignedOutPromptsNothing) {
  auto holder = keepAccount();
  sim->store().setPassword(*holder->cloudSerialNumber(), Cloud4CommonToolClass::md5Digest(kNewPassword));
  auto held = std::make_shared<accounttest::HeldAccountAnswers>();
  CloudTransport::install(held);
  held->hold("verify", "-1");
  held->hold("verify", "118");
  launch();
  passSplash();
  answer();
  auto handOn = [&](const char* queue) {
    ASSERT_TRUE(held->waiting("verify", queue)) << queue;
    held->handOn("verify", queue);
    answer();
  };
  if (GetParam() == OwnAnswer::beforeTheLogout) handOn("-1");
  // The profile editor's logout.
  account_sign_out::signOut(holder, {.forgetFirstDownloads = true, .stopDeviceSearch = true});
  answer();
  handOn("118");
  if (GetParam() == OwnAnswer::afterTheSilentAnswer) handOn("-1");
  EXPECT_EQ(alert(), "");
  EXPECT_EQ(alertsShown(), 0u);
  EXPECT_TRUE(signInIsRoot());
  EXPECT_EQ(logouts, 1);
}

INSTANTIATE_TEST_SUITE_P(OwnAnswer, LogoutBeforeTheSilentAnswerTest,
                         ::testing::Values(OwnAnswer::beforeTheLogout, OwnAnswer::afterTheSilentAnswer),
                         [](const auto& info) {
                           return std::string(info.param == OwnAnswer::beforeTheLogout
                                                  ? "BeforeTheLogout"
                                                  : "AfterTheSilentAnswer");
                         });

}  // namespace
