// The change of the signed-in account's password against the loopback cloud: the rules on the phone, the
// cloud's answers, and the sign-out that follows a change, keeping the account's row.

#include <gmock/gmock.h>

#include "Cloud4Function/core/Cloud4CommonToolClass.h"
#include "User/password/NXChangePasswordViewController.h"
#include "common/shell/ScreenRegistry.h"
#include "platform/ui/alerts/AlertView.h"
#include "platform/ui/controllers/NavigationController.h"
#include "store/NXUserDatabaseControllerYQ.h"
#include "tests/User/AccountFixture.h"

namespace {

using ::testing::IsEmpty;

// Every test starts from the same state. The holder's account is kept on the phone, the
// application is launched past the splash, and its start-up answers are let in. Then the
// change-password screen is pushed onto the home screen's navigation by its registry name, without
// animation.
class ChangePasswordTest : public accounttest::AccountFixture {
 protected:
  void SetUp() override {
    AccountFixture::SetUp();
    holder = keepAccount();
    launch();
    passSplash();
    answer();
    home()->viewController()->navigationController()->pushViewController(
        ScreenRegistry::make("NXChangePasswordViewController"), false);
    // Without this settle, screen() could still see the home screen on top instead of the pushed
    // one.
    driver.settle();
  }
  std::shared_ptr<NXChangePasswordViewController> screen() const {
    return std::dynamic_pointer_cast<NXChangePasswordViewController>(topScreen());
  }
  // The three fields are set directly rather than typed, so no keyboard or editing events take
  // part. The confirm button is found by its title, and answer() lets any cloud reply arrive
  // before the caller checks the alert.
  void change(const std::string& current, const std::string& chosen, const std::string& repeated) {
    auto shown = screen();
    shown->theOldPassTextFiled->setText(current);
    shown->theNewPassTextField->setText(chosen);
    shown->theRepeatPassTextField->setText(repeated);
    driver.tapText("确认修改");
    answer();
  }
  std::shared_ptr<User> holder;
};

// Each case breaks one rule while passing the ones before it, so the alert shows which rule is
// checked first. The first case fails on length because the current password is only 5 characters.
// In the third case the old password is wrong but the mismatch is reported, so the mismatch check
// comes before the old-password check.
TEST_F(ChangePasswordTest, EachRuleRefusesInItsOrderAndSendsNothing) {
  ASSERT_TRUE(screen());
  render("change-password");
  const std::string current = shelltest::kHolderPassword;
  // 128 characters is the longest password accepted, and 129 is one over that limit.
  std::string longest(128, 'n'), tooLong(129, 'n');
  struct Case {
    std::string current, chosen, repeated;
    const char* alert;
  };
  for (const Case& c : {
           Case{"12345", "newpass1", "newpass1", "错误|密码必须介于 6-128 个字符之间"},
           Case{current, tooLong, tooLong, "错误|密码必须介于 6-128 个字符之间"},
           Case{"wrong-pw", "newpass1", "newpass2", "错误|两次输入的新密码不一致，请重新输入"},
           Case{"wrong-pw", longest, longest, "错误|原密码输入错误，请重新输入"},
           Case{current, current, current, "错误|新密码与旧密码相同，请重新输入"},
       }) {
    SCOPED_TRACE(c.alert);
    change(c.current, c.chosen, c.repeated);
    EXPECT_EQ(alert(), c.alert);
    dismissAlert();
  }
  // A refusal on the phone must never reach the cloud, so all five cases together leave no
  // changepwd request.
  EXPECT_THAT(sim->requestsFor("changepwd"), IsEmpty());

  // The return key in the last field with a field left empty.
  screen()->theOldPassTextFiled->setText("");
  // With the old field emptied, a return typed into the repeat field gives the empty-field alert,
  // which has no title.
  driver.tap(*screen()->theRepeatPassTextField);
  driver.type("\n");
  EXPECT_EQ(alert(), "|密码不能为空！");
}

// Each case scripts one fault for the next changepwd request only. After every fault the
// new-password field is cleared and the kept password stays the old one.
TEST_F(ChangePasswordTest, RefusalsAndErrorsKeepThePassword) {
  struct Case {
    const char* name;
    cloudsim::SimFault fault;
    const char* alert;
  };
  for (const Case& c : {Case{"refused", cloudsim::SimFault::code(204, 1, {{"ID", 1}}), "|修改密码失败"},
                        Case{"deleted", cloudsim::SimFault::code(209), "该账户已被删除，请重新注册。|"},
                        Case{"unknown type", cloudsim::SimFault::code(100, 7), "警告|网络错误"}}) {
    SCOPED_TRACE(c.name);
    sim->script("changepwd", c.fault);
    change(shelltest::kHolderPassword, "brand-new-1", "brand-new-1");
    EXPECT_EQ(alert(), c.alert);
    EXPECT_EQ(screen()->theNewPassTextField->text(), "");
    EXPECT_EQ(holder->password(), shelltest::kHolderPassword);
    // The deleted-account alert is closed with button index -1 and no animation, not with its
    // first button.
    if (std::string(c.name) == "deleted") {
      auto shown = std::dynamic_pointer_cast<ui::AlertView>(driver.topAlert());
      shown->dismissWithClickedButtonIndex(-1, false);
      driver.settle();
    } else {
      dismissAlert();
    }
  }
}

// Before the success alert is dismissed, the new password is kept, remember-password is turned off
// and the old field is cleared. The checks after the dismissal show the sign-out: the current user
// is "0", the row is still there, the sign-in screen is on top, and the cloud holds the new
// digest.
TEST_F(ChangePasswordTest, AChangeKeepsTheNewPasswordAndSignsOutKeepingTheRow) {
  change(shelltest::kHolderPassword, "brand-new-1", "brand-new-1");
  auto request = sim->requestsFor("changepwd");
  ASSERT_EQ(request.size(), 1u);
  EXPECT_EQ(request[0].form["QueueNum"], "1002");
  EXPECT_EQ(request[0].form["Pw"], Cloud4CommonToolClass::md5Digest("brand-new-1"));
  EXPECT_EQ(alert(), "|密码修改成功，请重新登录。");
  EXPECT_EQ(holder->password(), "brand-new-1");
  EXPECT_EQ(defaultsText("RememberPasswordButton"), "NO");
  EXPECT_EQ(screen()->theOldPassTextFiled->text(), "");
  dismissAlert();

  EXPECT_EQ(defaultsText("CurrentUserKey"), "0");
  EXPECT_TRUE(NXUserDatabaseControllerYQ::getOneUser(shelltest::kHolderName));
  auto navigation = std::dynamic_pointer_cast<ui::NavigationController>(root());
  ASSERT_TRUE(navigation);
  EXPECT_TRUE(std::dynamic_pointer_cast<NXUserLogAndRegisterViewController>(navigation->topViewController()));
  EXPECT_EQ(sim->store().account(shelltest::kHolderName)->password,
            Cloud4CommonToolClass::md5Digest("brand-new-1"));
}

}  // namespace
