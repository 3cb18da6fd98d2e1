// The forgotten-password panel of the sign-in screen: its checks, the request with queue 111 to the
// loopback cloud, and the messages of its outcomes; the panel closes after each.

#include <gmock/gmock.h>

#include "platform/foundation/Reachability.h"
#include "platform/ui/alerts/ProgressOverlay.h"
#include "tests/User/AccountFixture.h"

namespace {

class ForgottenPasswordTest : public accounttest::AccountFixture {
 protected:
  // Opens the panel, types the number and confirms; an ASSERT failure here returns only from this
  // helper, so the caller's later checks still run.
  void send(const std::string& number) {
    auto screen = signInScreen();
    tap(screen->fogetPasswordButton);
    ASSERT_TRUE(screen->forgetPView->superview());
    screen->confirmPWTextfiled->setText(number);
    tap(screen->confirmPWBtn);
    answer();
  }
  bool panelOpen() const { return signInScreen()->forgetPView->superview() != nullptr; }
};

TEST_F(ForgottenPasswordTest, TheNumberIsSentAndEachOutcomeIsToldThenThePanelCloses) {
  sim->store().createAccount("13912345678", "digest");
  openSignIn();
  ASSERT_EQ(defaultsText("RememberPasswordButton"), "YES");
  // The spaces around the number are trimmed before sending, as the `Un` field checked below
  // shows.
  send(" 13912345678 ");
  auto requests = sim->requestsFor("findpwd");
  ASSERT_EQ(requests.size(), 1u);
  EXPECT_EQ(requests[0].form["Un"], "13912345678");
  EXPECT_EQ(requests[0].form["QueueNum"], "111");
  EXPECT_EQ(alert(), "|密码已发送");
  // A sent password turns the remembered-password setting from YES to NO.
  EXPECT_EQ(defaultsText("RememberPasswordButton"), "NO");
  EXPECT_FALSE(panelOpen());
  dismissAlert();

  struct Case {
    const char* name;
    std::function<void()> arrange;
    const char* number;
    const char* alert;
  };
  // The cases share one screen and run in order, so each arrangement lasts into the next: the
  // unreachable override holds until "no cloud" clears it, and the cloud is stopped only in the
  // last case.
  for (const Case& c : {
           // Alerts read "title|message", so "|密码已发送" above has an empty title.
           Case{"empty", [] {}, "  ", "错误|手机号不能为空"},
           Case{"second digit 2", [] {}, "12912345678", "错误|不是有效的手机号"},
           Case{"not registered", [this] { sim->script("findpwd", cloudsim::SimFault::code(205)); },
                "13900000000", "警告|该账户尚未注册"},
           Case{"unknown code", [this] { sim->script("findpwd", cloudsim::SimFault::code(210)); },
                "13900000000", "警告|未知原因"},
           Case{"unreachable", [] { platform::Reachability::setOverride(platform::ReachabilityFlags{}); },
                "13912345678", "错误|网络连接失败"},
           Case{"no cloud",
                [this] {
                  platform::Reachability::setOverride(std::nullopt);
                  sim->stop();
                },
                "13900000000", "警告|未连接网络"},
       }) {
    SCOPED_TRACE(c.name);
    c.arrange();
    send(c.number);
    EXPECT_EQ(alert(), c.alert);
    EXPECT_FALSE(panelOpen());
    // The progress overlay must be gone from the panel after every outcome, including the
    // failures.
    EXPECT_FALSE(ui::ProgressOverlay::findOn(signInScreen()->forgetPView));
    dismissAlert();
  }
  // Only the first send and the 205 and 210 cases reach the cloud; the empty, invalid and
  // unreachable numbers never go out, and the stopped cloud records nothing.
  EXPECT_EQ(sim->requestsFor("findpwd").size(), 3u);
}

}  // namespace
