// The birthday is the day a person saw or picked, on a phone in any zone at any hour: the profile
// completion's wheel left as it starts (after a WeChat sign-in) or turned (after a registration), the
// profile editor that shows it afterwards and turns it again, and the cloud that receives it, whose
// profiles read a birthday's seconds in China's time.

#include <gmock/gmock.h>

#include "Cloud4Function/core/Cloud4CommonToolClass.h"
#include "User/edit/NXUserEditViewController.h"
#include "User/register/NXUserRegister1ViewController.h"
#include "User/register/NXUserRegister2ViewController.h"
#include "User/register/NXUserRegister3ViewController.h"
#include "User/wizard/NXUserRegister4ViewController.h"
#include "User/wizard/NXUserRegister8ViewController.h"
#include "common/shell/ScreenRegistry.h"
#include "platform/social/WeChatApi.h"
#include "platform/ui/controllers/NavigationController.h"
#include "tests/User/AccountFixture.h"
#include "tests/support/DateWheels.h"
#include "tests/support/PhoneClocks.h"

namespace {

const cloudsim::SimWeChatUser kWeChatUser{"oAbc123", "uXyz789", "微信小王", std::nullopt};
constexpr char kWeChatAccount[] = "oAbc123$*$uXyz789@weixin";
constexpr char kNewPhone[] = "15800001111";

class PickedBirthdayTest : public accounttest::AccountFixture,
                           public ::testing::WithParamInterface<nxtest::PhoneClock> {
 protected:
  void SetUp() override {
    AccountFixture::SetUp();
    nxtest::setPhoneClock(GetParam());
  }

  template <class Screen>
  std::shared_ptr<Screen> top() const {
    return std::dynamic_pointer_cast<Screen>(topScreen());
  }

  std::string cloudBirthday(const std::string& account) const {
    auto kept = sim->store().account(account);
    return kept && kept->profile.contains("Birthday")
               ? nxtest::dayTheCloudHolds(kept->profile["Birthday"].get<std::int64_t>())
               : "<none>";
  }

  // WeChat hands back a code for its user, as the phone returns from it.
  void signInWithWeChat() {
    tap(openSignIn()->wechartBtn);
    const std::string appId = platform::Configuration::shared().string("wechat.appId");
    social::WeChatResponse response{social::WeChatResponse::Kind::SignIn, 0,
                                    sim->weChat().grantCode(appId, kWeChatUser),
                                    social::WeChatApi::shared().requests().back().state};
    ui::Application::shared().moveToBackground();
    ui::Application::shared().handleURL(social::WeChatApi::handBackURL(appId, response), "com.tencent.xin");
    ui::Application::shared().returnToForeground();
    answer();
  }
  // A new account registered with its number, the SMS code and a password.
  void registerPhone() {
    tap(openSignIn()->createButton);
    typeInto(top<NXUserRegister1ViewController>()->phoneTextField, kNewPhone);
    next();
    // Step 2 asks for its code as it loads.
    answer();
    answer();
    typeInto(top<NXUserRegister2ViewController>()->verifyCodeTextField,
             sim->store().verifyCode(kNewPhone).value_or(""));
    next();
    answer();
    auto step3 = top<NXUserRegister3ViewController>();
    typeInto(step3->passwordTextField, "Secret 99");
    typeInto(step3->passwordTextFieldCopy, "Secret 99");
    tap(step3->nextButton);
    answer();
    dismissAlert();
  }
  void next() {
    tapOutside();
    driver.tapText("下一步");
    driver.settle();
  }
  // From the birthday step on: weight, height and sex as they start, then into the application.
  void finishWizard() {
    for (int step = 4; step <= 7; ++step) next();
    ASSERT_TRUE(top<NXUserRegister8ViewController>());
    driver.tapText("进入应用");
    answer();
  }
  // The profile editor, pushed over the home screen as the Me page's account row pushes it.
  std::shared_ptr<NXUserEditViewController> openEditor() {
    home()->viewController()->navigationController()->pushViewController(
        ScreenRegistry::make("NXUserEditViewController"), false);
    driver.settle();
    return top<NXUserEditViewController>();
  }
};

TEST_P(PickedBirthdayTest, TheWizardsFirstDayIsTheDayKeptShownAndSentAfterAWeChatSignIn) {
  signInWithWeChat();
  auto step4 = top<NXUserRegister4ViewController>();
  ASSERT_TRUE(step4);
  const std::string shown = nxtest::shownDay(*step4->datePicker);
  render("wizard-birthday-" + nxtest::phoneClockName(GetParam()));
  finishWizard();

  EXPECT_EQ(cloudBirthday(kWeChatAccount), shown);
  auto editor = openEditor();
  ASSERT_TRUE(editor);
  EXPECT_EQ(editor->birthdayTextField->text(), shown);
  EXPECT_EQ(nxtest::shownDay(*editor->birthdayPickerView), shown);
}

TEST_P(PickedBirthdayTest, ADayPickedInTheWizardAndThenInTheEditorIsTheDayKeptShownAndSent) {
  registerPhone();
  auto step4 = top<NXUserRegister4ViewController>();
  ASSERT_TRUE(step4);
  nxtest::turnDateWheel(driver, *step4->datePicker, "1986年", 12, 13);
  EXPECT_EQ(nxtest::shownDay(*step4->datePicker), "1986年12月13日");
  finishWizard();
  EXPECT_EQ(cloudBirthday(kNewPhone), "1986年12月13日");

  auto editor = openEditor();
  ASSERT_TRUE(editor);
  EXPECT_EQ(editor->birthdayTextField->text(), "1986年12月13日");
  driver.tap(*editor->birthdayTextField);
  driver.settle();
  nxtest::turnDateWheel(driver, *editor->birthdayPickerView, "1990年", 2, 28);
  EXPECT_EQ(editor->birthdayTextField->text(), "1990年2月28日");
  render("profile-editor-birthday-" + nxtest::phoneClockName(GetParam()));
  driver.tapText("更新");
  answer();
  EXPECT_EQ(alert(), "|更新成功");
  dismissAlert();
  EXPECT_EQ(cloudBirthday(kNewPhone), "1990年2月28日");

  editor = openEditor();
  ASSERT_TRUE(editor);
  EXPECT_EQ(editor->birthdayTextField->text(), "1990年2月28日");
  EXPECT_EQ(nxtest::shownDay(*editor->birthdayPickerView), "1990年2月28日");
}

// The wizard's wheel starts at 1900, as the editors' do (an earlier day would come back from the cloud as no
// birthday): the first day of that year, at the phone's hour, comes back from the cloud as picked when the
// account signs in again, and the profile stays complete.
TEST_P(PickedBirthdayTest, TheFirstDayOf1900PickedInTheWizardComesBackFromTheCloud) {
  registerPhone();
  auto step4 = top<NXUserRegister4ViewController>();
  ASSERT_TRUE(step4);
  ui::PickerView& rows = *step4->datePicker->pickerView();
  EXPECT_EQ(rows.delegate()->pickerViewTitleForRowForComponent(rows, 0, 0), "1900年");
  nxtest::turnDateWheel(driver, *step4->datePicker, "1900年", 1, 1);
  EXPECT_EQ(nxtest::shownDay(*step4->datePicker), "1900年1月1日");
  finishWizard();
  ASSERT_EQ(topScreen(), home());
  EXPECT_EQ(cloudBirthday(kNewPhone), "1900年1月1日");

  home()->viewController()->navigationController()->popToRootViewController(false);
  driver.settle();
  // The number typed; leaving its field fills the password the phone remembers for it.
  typeInto(signInScreen()->NuvexaIDTextField, kNewPhone);
  tapOutside();
  tap(signInScreen()->loginButton);
  answer();
  ASSERT_EQ(topScreen(), home()) << "the profile counted as incomplete";
  auto editor = openEditor();
  ASSERT_TRUE(editor);
  EXPECT_EQ(editor->birthdayTextField->text(), "1900年1月1日");
}

// Every day the editor's wheel offers, from its first on, is sent as picked and read back as picked when the
// account signs in again and its profile comes down from the cloud: the profile stays complete.
TEST_P(PickedBirthdayTest, EveryDayTheEditorOffersComesBackFromTheCloudAsPicked) {
  const std::string password = "Secret 99";
  sim->store().createAccount(
      kNewPhone, Cloud4CommonToolClass::md5Digest(password),
      {{"Name", "王小明"}, {"Birthday", 713836800}, {"Height", 172}, {"Weight", 68.5}});
  ASSERT_TRUE(openSignIn());
  signIn(kNewPhone, password);
  ASSERT_EQ(topScreen(), home());

  struct Day {
    const char* year;
    int month;
    int day;
    const char* shown;
  };
  for (const Day& day : {Day{"1900年", 1, 1, "1900年1月1日"}, Day{"1901年", 12, 13, "1901年12月13日"},
                         Day{"1901年", 12, 14, "1901年12月14日"}, Day{"1902年", 1, 1, "1902年1月1日"},
                         Day{"2015年", 6, 15, "2015年6月15日"}}) {
    SCOPED_TRACE(day.shown);
    auto editor = openEditor();
    ASSERT_TRUE(editor);
    driver.tap(*editor->birthdayTextField);
    driver.settle();
    nxtest::turnDateWheel(driver, *editor->birthdayPickerView, day.year, day.month, day.day);
    driver.tapText("更新");
    answer();
    EXPECT_EQ(alert(), "|更新成功");
    dismissAlert();
    EXPECT_EQ(cloudBirthday(kNewPhone), day.shown);
    const auto records = sim->requestsFor("familyMember_up_returnInfo");
    ASSERT_FALSE(records.empty());
    EXPECT_EQ(nxtest::dayTheCloudHolds(std::stoll(records.back().form.at("birthday"))), day.shown);

    // Signed in again from the sign-in screen: the profile downloaded is whole and holds the day.
    home()->viewController()->navigationController()->popToRootViewController(false);
    driver.settle();
    tap(signInScreen()->loginButton);
    answer();
    ASSERT_EQ(topScreen(), home()) << "the profile counted as incomplete";
    editor = openEditor();
    ASSERT_TRUE(editor);
    EXPECT_EQ(editor->birthdayTextField->text(), day.shown);
    EXPECT_EQ(nxtest::shownDay(*editor->birthdayPickerView), day.shown);
    editor->navigationController()->popViewController(false);
    driver.settle();
  }
}

INSTANTIATE_TEST_SUITE_P(PhoneClocks, PickedBirthdayTest, ::testing::ValuesIn(nxtest::kPhoneClocks),
                         [](const auto& info) { return nxtest::phoneClockName(info.param); });

}  // namespace
