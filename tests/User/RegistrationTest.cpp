// Registration from the sign-in screen against the loopback cloud: the number, the SMS code and its
// countdown on the virtual clock, the password, the account made at the cloud, then the profile completion
// (birthday, weight, height, sex, nickname) whose upload ends on the home screen with the account's row.

#include <gmock/gmock.h>

#include "platform/foundation/Calendar.h"

#include "Cloud4Function/core/Cloud4CommonToolClass.h"
#include "User/register/NXUserRegister1ViewController.h"
#include "User/register/NXUserRegister2ViewController.h"
#include "User/register/NXUserRegister3ViewController.h"
#include "User/wizard/NXUserRegister4ViewController.h"
#include "User/wizard/NXUserRegister5ViewController.h"
#include "User/wizard/NXUserRegister6ViewController.h"
#include "User/wizard/NXUserRegister7ViewController.h"
#include "User/wizard/NXUserRegister8ViewController.h"
#include "common/notifications/AccountNotifications.h"
#include "common/shell/ApplicationDelegateState.h"
#include "common/shell/NXNavigationViewController.h"
#include "platform/foundation/Calendar.h"
#include "platform/foundation/NotificationCenter.h"
#include "platform/ui/alerts/ProgressOverlay.h"
#include "platform/ui/pickers/DatePicker.h"
#include "platform/ui/views/Label.h"
#include "store/NXUserDatabaseControllerYQ.h"
#include "tests/User/AccountFixture.h"
#include "tests/User/HeldAccountAnswers.h"

namespace {

using platform::Value;
using ::testing::IsEmpty;

constexpr char kNewPhone[] = "15800001111";
constexpr char kNewPassword[] = "Secret 99";

// Fixture for walking the registration steps. Its helpers return null when the expected step is
// not on top, so tests ASSERT on what they return.
class RegistrationTest : public accounttest::AccountFixture {
 protected:
  template <class Screen>
  std::shared_ptr<Screen> top() const {
    // dynamic_pointer_cast yields null for any other screen type, so top<Step>() both fetches a
    // step and tells which step is showing.
    return std::dynamic_pointer_cast<Screen>(topScreen());
  }
  // From the sign-in screen to step 2 with `number`.
  std::shared_ptr<NXUserRegister2ViewController> toStep2(const std::string& number = kNewPhone) {
    // Needs the sign-in screen open, as after openSignIn(). Tapping its create button pushes step
    // 1.
    tap(signInScreen()->createButton);
    auto step1 = top<NXUserRegister1ViewController>();
    if (!step1) return nullptr;
    step1->phoneTextField->setText(number);
    driver.tapText("下一步");
    // This answer() delivers the reply to the number check that 下一步 sent. The full test reads that
    // check back as the userexist request's Un field.
    answer();
    // Step 2 asks for its code as it loads.
    answer();
    // Null when the number was refused and step 1 stayed on top.
    return top<NXUserRegister2ViewController>();
  }
  std::shared_ptr<NXUserRegister3ViewController> toStep3() {
    auto step2 = toStep2();
    if (!step2) return nullptr;
    // value_or("") types an empty code when the store holds none for the number. Step 2 refuses an
    // empty code with "验证码不能为空", so toStep3 then returns null.
    step2->verifyCodeTextField->setText(sim->store().verifyCode(kNewPhone).value_or(""));
    driver.tapText("下一步");
    answer();
    return top<NXUserRegister3ViewController>();
  }
  std::shared_ptr<NXUserRegister4ViewController> register3(const std::string& first,
                                                           const std::string& second) {
    // Expects step 3 on top. The result is not checked before use.
    auto step3 = top<NXUserRegister3ViewController>();
    step3->passwordTextField->setText(first);
    step3->passwordTextFieldCopy->setText(second);
    tap(step3->nextButton);
    answer();
    // This is null even on success while the "|注册成功" alert covers step 4, as the full test shows.
    // Dismiss the alert and call top again.
    return top<NXUserRegister4ViewController>();
  }
  void next() {
    // Used for wizard steps that send nothing. Callers add answer() themselves where a request is
    // out.
    driver.tapText("下一步");
    driver.settle();
  }
};

TEST_F(RegistrationTest, AFullRegistrationEndsOnTheHomeScreenWithTheAccountsRow) {
  int registrations = 0;
  platform::NotificationCenter::defaultCenter().addObserver(
      this, kUserRegisterSuccessNotification, [&](const platform::Notification&) { ++registrations; });
  openSignIn();
  tap(signInScreen()->createButton);
  render("register-1-number");
  // Pops step 1, unanimated, so that toStep2 can tap the create button from the sign-in screen
  // again.
  NXNavigationViewController::sharedNXNavigationWithRootViewController(nullptr)->popViewController(false);
  auto step2 = toStep2();
  ASSERT_TRUE(step2);
  EXPECT_EQ(sim->requestsFor("userexist")[0].form["Un"], kNewPhone);
  EXPECT_EQ(step2->phoneNumberStr->text(), std::string("+86 ") + kNewPhone);
  // The countdown starts at 90 seconds, and the resend button stays disabled while it counts.
  EXPECT_EQ(step2->secondLabel->text(), "90");
  EXPECT_FALSE(step2->verifyNumberButton->isEnabled());
  ASSERT_TRUE(sim->store().verifyCode(kNewPhone));
  render("register-2-code");

  // The countdown runs on the virtual clock; at 0 the button asks for a new code.
  advance(89);
  // After 89 of the 90 seconds, 90 − 89 = 1 is shown.
  EXPECT_EQ(step2->secondLabel->text(), "1");
  advance(1);
  EXPECT_TRUE(step2->secondLabel->isHidden());
  EXPECT_EQ(step2->verifyNumberButton->currentTitle(), "重新发送");
  EXPECT_TRUE(step2->verifyNumberButton->isEnabled());
  // The resend sends a second getverifycode request and restarts the label at 90.
  tap(step2->verifyNumberButton);
  answer();
  EXPECT_EQ(sim->requestsFor("getverifycode").size(), 2u);
  EXPECT_EQ(step2->secondLabel->text(), "90");

  step2->verifyCodeTextField->setText(*sim->store().verifyCode(kNewPhone));
  next();
  answer();
  auto step3 = top<NXUserRegister3ViewController>();
  ASSERT_TRUE(step3);
  // Moving from step 2 to step 3 drops step 2's countdown timer.
  ASSERT_FALSE(step2->countDownTimer);
  render("register-3-password");

  auto step4 = register3(kNewPassword, kNewPassword);
  EXPECT_EQ(alert(), "|注册成功");
  EXPECT_FALSE(step4);
  EXPECT_EQ(registrations, 0);
  auto made = sim->store().account(kNewPhone);
  ASSERT_TRUE(made);
  EXPECT_EQ(made->password, Cloud4CommonToolClass::md5Digest(kNewPassword));
  // A const reference, read again after each step, so it shows every later change the wizard
  // makes. Just after the account is made it holds 5 entries, one of them the account's id.
  const Value& wizard = ApplicationDelegateState::shared().loginUserInfoDic;
  EXPECT_EQ(wizard.size(), 5u);
  EXPECT_EQ(wizard["cloudSerialNumber"], Value(made->id));
  dismissAlert();
  EXPECT_EQ(registrations, 1);
  ASSERT_TRUE(top<NXUserRegister4ViewController>());
  // The birthday wheel starts at an adult's age, and that is the birthday kept unless the person turns it.
  auto birthdayStep = top<NXUserRegister4ViewController>();
  EXPECT_EQ(wizard["userBrithday"], Value(birthdayStep->datePicker->date()));
  // The picker's date plus 40 years lands within 60 seconds of the virtual clock's wall time, so
  // the wheel starts 40 years back.
  EXPECT_NEAR(platform::Calendar().addingYears(birthdayStep->datePicker->date(), 40).secondsSince1970,
              platform::RunLoop::main().wallNow().secondsSince1970, 60);
  render("wizard-4-birthday");

  next();
  // Weight is 70 before any pick.
  EXPECT_EQ(wizard["userWeight"], Value(70));
  auto step5 = top<NXUserRegister5ViewController>();
  // Picking row 63 of component 0 records 63 kilograms.
  driver.pick(*step5->weightPickerView.lock(), 63, 0);
  EXPECT_EQ(wizard["userWeight"], Value(63));
  render("wizard-5-weight");
  next();
  // Height is 170 with the picker left untouched.
  EXPECT_EQ(wizard["userHeight"], Value(170));
  render("wizard-6-height");
  next();
  // Gender is 0 by default, and the female button sets it to 1.
  EXPECT_EQ(wizard["userGender"], Value(0));
  auto step7 = top<NXUserRegister7ViewController>();
  tap(step7->famaleButton.lock());
  EXPECT_EQ(wizard["userGender"], Value(1));
  render("wizard-7-sex");
  next();
  auto step8 = top<NXUserRegister8ViewController>();
  ASSERT_TRUE(step8);
  // The nickname field is prefilled with the phone number.
  EXPECT_EQ(step8->nameTextField.lock()->text(), kNewPhone);
  step8->nameTextField.lock()->setText(" 小王 ");
  render("wizard-8-nickname");
  driver.tapText("进入应用");
  answer();

  ASSERT_EQ(sim->requestsFor("user_upload").size(), 1u);
  // The upload's form carries QueueNum "900".
  EXPECT_EQ(sim->requestsFor("user_upload")[0].form["QueueNum"], "900");
  auto user = NXUserDatabaseControllerYQ::getCurrentUser();
  ASSERT_TRUE(user);
  EXPECT_EQ(user->NuvexaCloud(), kNewPhone);
  EXPECT_EQ(user->password(), kNewPassword);
  EXPECT_EQ(user->cloudSerialNumber(), made->id);
  EXPECT_EQ(user->name(), " 小王 ");
  EXPECT_EQ(user->sex(), 1);
  EXPECT_EQ(user->weightCurrent(), 63);
  EXPECT_EQ(user->height(), 170);
  EXPECT_EQ(topScreen(), home());
  EXPECT_EQ(home()->pageFrom(), "NormalUserLogin");
  // The account's id is stored as decimal text.
  EXPECT_EQ(defaultsText("CurrentMemberUserID"), std::to_string(made->id));
  EXPECT_EQ(sim->store().account(kNewPhone)->profile["Gender"], 1);
  EXPECT_EQ(NXUserDatabaseControllerYQ::getAllUser()->size(), 1u);
}

// One refused input: name labels the SCOPED_TRACE, act fills the field, and alert is the text
// alert() reports, two parts joined by '|', the first possibly empty.
struct StepCase {
  const char* name;
  std::function<void()> act;
  const char* alert;
};

TEST_F(RegistrationTest, AfterAGuestVisitTheNewAccountGetsAHomeScreenOfItsOwn) {
  openSignIn();
  tap(signInScreen()->guestButton);
  std::shared_ptr<HomePageViewController> guestHome = home();
  ASSERT_EQ(topScreen(), guestHome);
  // The guest's home screen was not opened as NormalUserLogin.
  EXPECT_NE(guestHome->pageFrom(), "NormalUserLogin");
  NXNavigationViewController::sharedNXNavigationWithRootViewController(nullptr)->popToRootViewController(
      false);
  // Pops to the root so that toStep3 finds the sign-in screen to start from.
  driver.settle();

  ASSERT_TRUE(toStep3());
  register3(kNewPassword, kNewPassword);
  dismissAlert();
  ASSERT_TRUE(top<NXUserRegister4ViewController>());
  // Four taps pass steps 4 to 7 with their defaults and reach step 8.
  for (int step = 4; step <= 7; ++step) next();
  driver.tapText("进入应用");
  answer();
  // The guest's home screen made its modules for the guest (its measuring screen searches only on its
  // button and hides the tab bar): the account's is a new one.
  EXPECT_EQ(topScreen(), home());
  // The account's home screen is a different object from the guest's.
  EXPECT_NE(home(), guestHome);
  EXPECT_EQ(home()->pageFrom(), "NormalUserLogin");
}

TEST_F(RegistrationTest, EachStepRefusesWithItsMessageAndStays) {
  // This number makes the "taken" case's userexist check come back refused.
  sim->store().createAccount("13900000000", "digest");
  openSignIn();
  tap(signInScreen()->createButton);
  auto step1 = top<NXUserRegister1ViewController>();
  for (const StepCase& c : {
           StepCase{"empty", [] {}, "错误|手机号不能为空"},
           StepCase{"spaces only", [&] { step1->phoneTextField->setText("   "); }, "错误|不是有效的手机号"},
           StepCase{"taken", [&] { step1->phoneTextField->setText("13900000000"); }, "|用户已存在"},
       }) {
    SCOPED_TRACE(c.name);
    // Every case starts from an empty field, so the "empty" case needs no act.
    step1->phoneTextField->setText("");
    c.act();
    next();
    // Only the "taken" case has a request out. For the local refusals, answer() has nothing to
    // deliver.
    answer();
    EXPECT_EQ(alert(), c.alert);
    dismissAlert();
    EXPECT_EQ(topScreen(), step1);
  }

  step1->phoneTextField->setText(kNewPhone);
  next();
  answer();
  // Two answers are needed, as in toStep2: the number check, then the code request sent as step 2
  // loads.
  answer();
  auto step2 = top<NXUserRegister2ViewController>();
  ASSERT_TRUE(step2);
  for (const StepCase& c : {
           StepCase{"no code", [] {}, "错误|验证码不能为空"},
           StepCase{"wrong code", [&] { step2->verifyCodeTextField->setText("12345"); }, "警告|验证码不正确"},
           StepCase{"expired",
                    [&] {
                      // Scripts error code 228 on the code check, which the step shows as 验证码过期.
                      sim->script("verifycode", cloudsim::SimFault::code(228));
                      step2->verifyCodeTextField->setText("123456");
                    },
                    "警告|验证码过期"},
       }) {
    SCOPED_TRACE(c.name);
    step2->verifyCodeTextField->setText("");
    c.act();
    next();
    answer();
    EXPECT_EQ(alert(), c.alert);
    dismissAlert();
    EXPECT_EQ(topScreen(), step2);
    // No progress overlay is left over the step after a refusal.
    EXPECT_FALSE(ui::ProgressOverlay::findOn(step2->view()));
  }
  // The first code check carried "12345", so the empty-code case sent nothing to the cloud.
  EXPECT_EQ(sim->requestsFor("verifycode")[0].form["VerifyCode"], "12345");
  // A refused code request leaves the countdown running.
  sim->script("getverifycode", cloudsim::SimFault::code(227));
  advance(90);
  tap(step2->verifyNumberButton);
  answer();
  EXPECT_EQ(alert(), "警告|获取验证码操作频繁，请稍后再试");
  dismissAlert();
  advance(30);
  // The countdown restarted at the tap and kept running through the refusal: 90 − 30 = 60.
  EXPECT_EQ(step2->secondLabel->text(), "60");

  // The code from the earlier request is still in the store.
  step2->verifyCodeTextField->setText(*sim->store().verifyCode(kNewPhone));
  next();
  answer();
  ASSERT_TRUE(top<NXUserRegister3ViewController>());
  // 128 characters is the longest password accepted, and 129 is one over.
  std::string long128(128, 'x'), long129(129, 'x');
  // Emptiness is checked before length: "abcdef"/"" gives the empty message, but "abcdef"/"abc"
  // gives the length message. Spaces are not trimmed, so "abcdef " and "abcdef" differ.
  for (const auto& [first, second, message] : std::vector<std::tuple<std::string, std::string, std::string>>{
           {"", "", "错误|密码不能为空"},
           {"abcde", "abcde", "错误|密码必须介于 6-128 个字符之间"},
           {"abcdef", "", "错误|密码不能为空"},
           {"abcdef", "abc", "错误|密码必须介于 6-128 个字符之间"},
           {long129, long129, "错误|密码必须介于 6-128 个字符之间"},
           {"abcdef ", "abcdef", "错误|两次输入的密码不一致！"},
       }) {
    SCOPED_TRACE(first + "/" + second);
    register3(first, second);
    EXPECT_EQ(alert(), message);
    dismissAlert();
  }
  // None of the password refusals reached the cloud.
  EXPECT_TRUE(sim->requestsFor("register_with_detail").empty());
  // The number is taken only after step 3 is reached. The 128-character password then passes the
  // phone's checks, and the cloud refuses the account with 该账号已存在.
  sim->store().createAccount(kNewPhone, "digest");
  register3(long128, long128);
  EXPECT_EQ(alert(), "错误|该账号已存在");
  dismissAlert();
  // After the refusal the button is enabled again and the typed password is kept.
  EXPECT_TRUE(top<NXUserRegister3ViewController>()->nextButton->isEnabled());
  EXPECT_EQ(top<NXUserRegister3ViewController>()->passwordTextField->text(), long128);
}

TEST_F(RegistrationTest, ARefusedUploadGoesBackToTheSexStepStoringNothing) {
  // The account's profile carries only a Name of "No Name", so signing in hands it to the profile
  // completion at step 4.
  std::int64_t number =
      sim->store()
          .createAccount(kNewPhone, Cloud4CommonToolClass::md5Digest(kNewPassword), {{"Name", "No Name"}})
          ->id;
  openSignIn();
  auto screen = signInScreen();
  screen->NuvexaIDTextField->setText(kNewPhone);
  screen->passwordTextField->setText(kNewPassword);
  tap(screen->loginButton);
  answer();
  ASSERT_TRUE(top<NXUserRegister4ViewController>());
  // Back from step 7 to step 5 and on again: the later steps start afresh, the weight chosen stays.
  next();
  driver.pick(*top<NXUserRegister5ViewController>()->weightPickerView.lock(), 55, 0);
  next();
  driver.pick(*top<NXUserRegister6ViewController>()->weightPickerView.lock(), 180, 0);
  next();
  tap(top<NXUserRegister7ViewController>()->famaleButton.lock());
  // Two backs reach step 5, and the two next() calls after them return to step 7.
  top<NXUserRegister7ViewController>()->back();
  driver.settle();
  top<NXUserRegister6ViewController>()->back();
  driver.settle();
  next();
  next();
  const Value& wizard = ApplicationDelegateState::shared().loginUserInfoDic;
  EXPECT_EQ(wizard["userWeight"], Value(55));
  EXPECT_EQ(wizard["userHeight"], Value(170));
  EXPECT_EQ(wizard["userGender"], Value(0));
  next();
  auto step8 = top<NXUserRegister8ViewController>();
  ASSERT_TRUE(step8);
  // The nickname is prefilled with the profile's Name.
  EXPECT_EQ(step8->nameTextField.lock()->text(), "No Name");

  struct UploadCase {
    const char* name;
    std::function<void()> arrange;
    // Expected alerts, in the order they show. Empty means no alert at all.
    std::vector<std::string> alerts;
  };
  for (const UploadCase& c : {
           UploadCase{"nickname of spaces",
                      [&] { step8->nameTextField.lock()->setText("   "); },
                      {"错误|用户名称必须为1-32个字符"}},
           UploadCase{"refused 203",
                      [&] { sim->script("user_upload", cloudsim::SimFault::code(203)); },
                      {"警告|密码不符合要求", "错误|同步失败"}},
           UploadCase{"refused 204",
                      [&] {
                        // Error code 204, with the account's ID in the reply, shows no alert, yet
                        // nothing is stored.
                        sim->script("user_upload", cloudsim::SimFault::code(204, 1, {{"ID", number}}));
                      },
                      {}},
           UploadCase{"time-out type",
                      [&] { sim->script("user_upload", cloudsim::SimFault::code(100, 5)); },
                      {"警告|未知原因"}},
       }) {
    SCOPED_TRACE(c.name);
    // A refused upload returns the wizard to step 7, so next() brings step 8 back, and step8 is
    // fetched from the top again.
    if (topScreen() != step8) {
      next();
      step8 = top<NXUserRegister8ViewController>();
    }
    // Each case resets a valid nickname first. The spaces case overwrites it in arrange.
    step8->nameTextField.lock()->setText("小王");
    c.arrange();
    driver.tapText("进入应用");
    answer();
    for (const std::string& shown : c.alerts) {
      EXPECT_EQ(alert(), shown);
      dismissAlert();
    }
    // After the expected alerts, none is left.
    EXPECT_THAT(alert(), IsEmpty());
    EXPECT_TRUE(step8->view()->isUserInteractionEnabled());
    EXPECT_FALSE(NXUserDatabaseControllerYQ::getCurrentUser());
    // Only the "nickname of spaces" case skips this check: the phone refuses that nickname and
    // stays on step 8.
    if (c.alerts.size() != 1 || std::string(c.name) != "nickname of spaces") {
      EXPECT_TRUE(top<NXUserRegister7ViewController>());
    }
  }
  // No local row exists for the number after all the cases.
  EXPECT_FALSE(NXUserDatabaseControllerYQ::getOneUser(kNewPhone));
}

// The account is made at the cloud only after the person went back from the password step, busy as it was,
// and signed in with another account: the registration's answer shows nothing and keeps no token; the
// account exists at the cloud for a later sign-in.
TEST_F(RegistrationTest, ARegistrationAnsweredAfterThePersonLeftItIsForNobody) {
  constexpr char kOtherName[] = "13900000000";
  constexpr char kOtherPassword[] = "other-secret";
  auto held = std::make_shared<accounttest::HeldAccountAnswers>();
  // The installed transport keeps chosen replies back until handOn releases them.
  CloudTransport::install(held);
  auto other = sim->store().createAccount(
      kOtherName, Cloud4CommonToolClass::md5Digest(kOtherPassword),
      {{"Name", "王小明"}, {"Birthday", 713836800}, {"Height", 172}, {"Weight", 68.5}});
  ASSERT_TRUE(other);
  held->hold("register_with_detail", "0");
  openSignIn();
  ASSERT_TRUE(toStep3());
  auto step3 = top<NXUserRegister3ViewController>();
  step3->passwordTextField->setText(kNewPassword);
  step3->passwordTextFieldCopy->setText(kNewPassword);
  tap(step3->nextButton);
  answer();
  // The account request is out and held, with step 3 busy.
  ASSERT_TRUE(held->waiting("register_with_detail", "0"));

  // Taps back until none of steps 1 to 3 is on top.
  while (top<NXUserRegister3ViewController>() || top<NXUserRegister2ViewController>() ||
         top<NXUserRegister1ViewController>())
    tapBack();
  ASSERT_TRUE(signInScreen());
  // The other account signs in while the registration's reply is still held.
  signIn(kOtherName, kOtherPassword);
  ASSERT_EQ(topScreen(), home());

  held->handOn("register_with_detail", "0");
  answer();
  auto made = sim->store().account(kNewPhone);
  ASSERT_TRUE(made);
  EXPECT_EQ(alert(), "");
  EXPECT_EQ(topScreen(), home());
  EXPECT_EQ(defaultsText("CurrentUserKey"), kOtherName);
  EXPECT_THAT(CloudTokenStore::accessToken(std::to_string(made->id)), IsEmpty());
  EXPECT_THAT(CloudTokenStore::refreshToken(std::to_string(made->id)), IsEmpty());
  EXPECT_FALSE(CloudTokenStore::accessToken(std::to_string(other->id)).empty());
}

// The number step, left while the cloud checks its number, hears nothing of the answer: "用户已存在" does not
// show over the sign-in screen the person went back to.
TEST_F(RegistrationTest, TheNumberStepLeftWhileItsCheckIsOutHearsNothing) {
  auto held = std::make_shared<accounttest::HeldAccountAnswers>();
  CloudTransport::install(held);
  held->hold("userexist", "0");
  openSignIn();
  tap(signInScreen()->createButton);
  auto step1 = top<NXUserRegister1ViewController>();
  ASSERT_TRUE(step1);
  step1->phoneTextField->setText(shelltest::kHolderName);
  // The account is made after the number is typed but before 下一步, so the held check's reply would
  // be "用户已存在".
  sim->store().createAccount(shelltest::kHolderName, Cloud4CommonToolClass::md5Digest("any"), {});
  driver.tapText("下一步");
  answer();
  ASSERT_TRUE(held->waiting("userexist", "0"));
  // Goes back while the check is out.
  tapBack();
  ASSERT_TRUE(signInScreen());

  held->handOn("userexist", "0");
  answer();
  EXPECT_EQ(alert(), "");
  EXPECT_TRUE(signInScreen());
}

// The code step, left while its code request is out, hears nothing of the answer:
// "获取验证码操作频繁，请稍后再试" does not show over the sign-in screen the person went back to.
TEST_F(RegistrationTest, TheCodeStepLeftWhileItsCodeRequestIsOutHearsNothing) {
  auto held = std::make_shared<accounttest::HeldAccountAnswers>();
  CloudTransport::install(held);
  held->hold("getverifycode", "0");
  // Error code 227 is scripted so the held reply would be the frequent-request refusal.
  sim->script("getverifycode", cloudsim::SimFault::code(227));
  openSignIn();
  ASSERT_TRUE(toStep2());
  // toStep2's second answer() reached the code request, and it is still held.
  ASSERT_TRUE(held->waiting("getverifycode", "0"));
  while (top<NXUserRegister2ViewController>() || top<NXUserRegister1ViewController>()) tapBack();
  // Steps 2 and 1 were left by back taps while the request was out.
  ASSERT_TRUE(signInScreen());

  held->handOn("getverifycode", "0");
  answer();
  // The released refusal shows no alert over the sign-in screen.
  EXPECT_EQ(alert(), "");
  EXPECT_TRUE(signInScreen());
}

}  // namespace
