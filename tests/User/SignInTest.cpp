// The sign-in screen against the loopback cloud: a password sign-in to the home screen, the checks before
// anything is sent, the cloud's refusals and network errors, the stored-account fill, the guest, and the
// profile download's roads.

#include <gmock/gmock.h>
#include <sqlite3.h>

#include "Cloud4Function/core/Cloud4CommonToolClass.h"
#include "Cloud4Function/facade/NXCloud4CoreClass.h"
#include "User/edit/NXUserEditViewController.h"
#include "User/wizard/NXUserRegister4ViewController.h"
#include "common/shell/ApplicationDelegateState.h"
#include "common/shell/ScreenRegistry.h"
#include "platform/foundation/DeviceFacts.h"
#include "platform/social/WeChatApi.h"
#include "platform/ui/alerts/ProgressOverlay.h"
#include "platform/ui/controllers/NavigationController.h"
#include "platform/ui/keyboard/KeyboardHost.h"
#include "platform/ui/keyboard/KeyboardView.h"
#include "platform/ui/views/ImageView.h"
#include "store/NXUserDatabaseControllerYQ.h"
#include "store/StoreStack.h"
#include "tests/User/AccountFixture.h"
#include "tools/cloud-sim/SimDemoAccount.h"

namespace {

using platform::Value;
using ::testing::ElementsAre;
using ::testing::IsEmpty;

constexpr char kPhone[] = "13912345678";
constexpr char kPassword[] = "  pass word";
// 1992-08-15 in seconds since 1970.
constexpr std::int64_t kBirthday = 713836800;

class SignInTest : public accounttest::AccountFixture {
 protected:
  std::int64_t makeAccount(const nlohmann::json& profile) {
    return sim->store().createAccount(kPhone, Cloud4CommonToolClass::md5Digest(kPassword), profile)->id;
  }
  std::int64_t makeCompleteAccount() {
    return makeAccount({{"Name", "王小明"}, {"Birthday", kBirthday}, {"Height", 172}, {"Weight", 68.5}});
  }
  std::size_t userRows() const {
    return NXUserDatabaseControllerYQ::getAllUser().value_or(std::vector<std::shared_ptr<User>>{}).size();
  }
  // The holder's kept account signs in at the start, then logs out: the sign-in screen is on top.
  void signInThenLogOut() {
    keepAccount(shelltest::kHolderName,
                {{"Name", "王小明"}, {"Birthday", kBirthday}, {"Height", 172}, {"Weight", 68.5}});
    launch();
    passSplash();
    answer();
    ASSERT_EQ(topScreen(), home());
    auto editor =
        std::dynamic_pointer_cast<NXUserEditViewController>(ScreenRegistry::make("NXUserEditViewController"));
    home()->viewController()->navigationController()->pushViewController(editor, false);
    driver.settle();
    tap(editor->logoutButton);
    ASSERT_TRUE(driver.pressAlertButton("退出当前账户"));
    driver.settle();
    ASSERT_TRUE(signInScreen());
  }
  // A tap on the field, then `text` typed on the keys it raises.
  void tapAndType(ui::TextField& field, const std::string& text) {
    ASSERT_TRUE(driver.tap(field));
    driver.settle();
    EXPECT_TRUE(driver.typeOnKeys(text));
  }
  // The number field tapped, its text erased on ⌫ and `number` typed on the keys in its place.
  void retypeNumber(const std::string& number) {
    auto screen = signInScreen();
    ASSERT_TRUE(driver.tap(*screen->NuvexaIDTextField));
    driver.settle();
    auto keys = std::dynamic_pointer_cast<ui::KeyboardView>(ui::KeyboardHost::shared().shownInputView());
    ASSERT_TRUE(keys);
    for (std::size_t left = screen->NuvexaIDTextField->text().size(); left > 0; --left)
      ASSERT_TRUE(driver.tap(*keys->keyFor("⌫")));
    ASSERT_EQ(screen->NuvexaIDTextField->text(), "");
    EXPECT_TRUE(driver.typeOnKeys(number));
  }
};

TEST_F(SignInTest, APhoneNumberAndPasswordLeadThroughTheProfileToTheHomeScreen) {
  std::int64_t number = makeCompleteAccount();
  auto screen = openSignIn();
  ASSERT_TRUE(screen);
  EXPECT_EQ(screen->myView->frame().height(), 568);
  render("sign-in");
  signIn(std::string("  ") + kPhone + "\t", kPassword);

  // The account trimmed, the password as typed, sent as its digest; then the profile.
  // (The cloud client signs the account in again once it is configured for it: queue -1.)
  EXPECT_EQ(requestCount("verify 0"), 1);
  EXPECT_EQ(sim->requestsFor("verify")[0].form["Un"], kPhone);
  EXPECT_EQ(sim->requestsFor("verify")[0].form["Pw"], Cloud4CommonToolClass::md5Digest(kPassword));
  EXPECT_EQ(sim->requestsFor("user_download").size(), 1u);

  auto user = NXUserDatabaseControllerYQ::getCurrentUser();
  ASSERT_TRUE(user);
  EXPECT_EQ(user->NuvexaCloud(), kPhone);
  EXPECT_EQ(user->password(), kPassword);
  EXPECT_EQ(user->cloudSerialNumber(), number);
  EXPECT_EQ(user->name(), "王小明");
  EXPECT_EQ(user->height(), 172);
  EXPECT_EQ(user->birthday()->secondsSince1970, kBirthday);
  EXPECT_TRUE(user->portraitImage());
  EXPECT_EQ(defaultsText("CurrentUserKey"), kPhone);
  EXPECT_EQ(defaultsText("myCurrentUN"), kPhone);
  EXPECT_EQ(defaultsText("CurrentMemberUserID"), std::to_string(number));
  EXPECT_EQ(NXCloud4CoreClass::getCloudCoreClassInstance()->getDataOwnerID(), std::to_string(number));
  EXPECT_EQ(topScreen(), home());
  EXPECT_EQ(home()->pageFrom(), "NormalUserLogin");
  EXPECT_THAT(alert(), IsEmpty());
  EXPECT_THAT(statisticsRecords(), ::testing::Contains(shelltest::event("注册", "登陆点击")));

  // Signing in again on the phone keeps one row for the account, and the age it holds.
  user->setAge(40);
  home()->viewController()->navigationController()->popToRootViewController(false);
  driver.settle();
  tap(signInScreen()->loginButton);
  answer();
  EXPECT_EQ(userRows(), 1u);
  EXPECT_EQ(NXUserDatabaseControllerYQ::getCurrentUser()->age(), 40);
}

TEST_F(SignInTest, TheSignInButtonIsAboveTheKeyboardWhileThePasswordIsTyped) {
  makeCompleteAccount();
  auto screen = openSignIn();
  ASSERT_TRUE(screen);
  typeInto(screen->NuvexaIDTextField, kPhone);
  typeInto(screen->passwordTextField, kPassword);
  ASSERT_TRUE(screen->passwordTextField->isFirstResponder());
  EXPECT_TRUE(driver.tap(*screen->loginButton)) << "the keyboard covers the sign-in button";
  answer();
  EXPECT_EQ(requestCount("verify 0"), 1);
  EXPECT_EQ(topScreen(), home());
}

// A person with only a pointer signs the demo's account in on the keys on the screen: the phone pad for the
// number, the letters with their digits and punctuation for the password.
TEST_F(SignInTest, TheDemoAccountSignsInByTapsOnTheOnScreenKeysAlone) {
  std::optional<cloudsim::SimDemoAccount> demo =
      cloudsim::demoAccountOf(platform::Configuration::defaultFile());
  ASSERT_TRUE(demo);
  cloudsim::seedDemoAccount(sim->store(), *demo);
  auto screen = openSignIn();
  ASSERT_TRUE(screen);
  ASSERT_TRUE(driver.tap(*screen->NuvexaIDTextField));
  driver.settle();
  EXPECT_TRUE(driver.typeOnKeys(demo->name));
  ASSERT_TRUE(driver.tap(*screen->passwordTextField));
  driver.settle();
  EXPECT_TRUE(driver.typeOnKeys(demo->password));
  render("sign-in-typed-on-keys");
  EXPECT_EQ(screen->NuvexaIDTextField->text(), demo->name);
  EXPECT_EQ(screen->passwordTextField->text(), demo->password);
  ASSERT_TRUE(driver.tap(*screen->loginButton));
  answer();
  EXPECT_THAT(alert(), IsEmpty());
  EXPECT_EQ(topScreen(), home());
  auto user = NXUserDatabaseControllerYQ::getCurrentUser();
  ASSERT_TRUE(user);
  EXPECT_EQ(user->NuvexaCloud(), demo->name);
  EXPECT_EQ(user->password(), demo->password);
}

TEST_F(SignInTest, AnAccountThePhoneCannotKeepLetsNobodyIn) {
  std::int64_t number = makeCompleteAccount();
  ASSERT_TRUE(openSignIn());
  sqlite3* database = StoreStack::shared().persistentStoreCoordinator()->database().handle();
  // Every commit of the store fails.
  sqlite3_commit_hook(
      database, [](void*) { return 1; }, nullptr);
  signIn(kPhone, kPassword);
  render("sign-in-not-kept");
  EXPECT_EQ(alert(), "错误|同步失败");
  dismissAlert();
  EXPECT_TRUE(signInScreen());
  EXPECT_FALSE(NXUserDatabaseControllerYQ::getCurrentUser());
  EXPECT_NE(NXCloud4CoreClass::getCloudCoreClassInstance()->getDataOwnerID(), std::to_string(number));
  EXPECT_TRUE(signInScreen()->loginButton->isEnabled());

  sqlite3_commit_hook(database, nullptr, nullptr);
  tap(signInScreen()->loginButton);
  answer();
  EXPECT_EQ(topScreen(), home());
  EXPECT_EQ(NXUserDatabaseControllerYQ::getCurrentUser()->cloudSerialNumber(), number);
}

struct CheckCase {
  const char* account;
  const char* password;
  const char* language;
  const char* alert;
};

TEST_F(SignInTest, EachCheckShowsItsAlertAndSendsNothing) {
  openSignIn();
  for (const CheckCase& c : {
           CheckCase{"", "secret1", "zh-Hans-CN", "提示|用户名不能为空"},
           CheckCase{"", "secret1", "en", "错误|用户名不能为空"},
           CheckCase{kPhone, "", "zh-Hans", "提示|密码不能为空"},
           CheckCase{kPhone, "12345", "zh-Hans", "错误|密码必须介于 6-128 个字符之间"},
           CheckCase{"12912345678", "12345", "zh-Hans", "错误|使用者名称必须为有效的手机号码"},
           CheckCase{"guest", "secret1", "zh-Hans", "错误|使用者名称必须为有效的手机号码"},
       }) {
    SCOPED_TRACE(std::string(c.account) + "/" + c.password + "/" + c.language);
    platform::DeviceFacts facts = platform::DeviceFacts::current();
    facts.preferredLanguages = {c.language};
    platform::DeviceFacts::set(facts);
    auto screen = signInScreen();
    screen->NuvexaIDTextField->setText(c.account);
    screen->passwordTextField->setText(c.password);
    tap(screen->loginButton);
    EXPECT_EQ(alert(), c.alert);
    dismissAlert();
    EXPECT_TRUE(screen->loginButton->isEnabled());
  }
  EXPECT_THAT(sim->requestsFor("verify"), IsEmpty());
}

TEST_F(SignInTest, TheReservedDemoNameIsSentAsItStandsAndGuestSignsInLocally) {
  auto screen = openSignIn();
  screen->NuvexaIDTextField->setText("Demo");
  tap(screen->loginButton);
  answer();
  ASSERT_EQ(sim->requestsFor("verify").size(), 1u);
  EXPECT_EQ(sim->requestsFor("verify")[0].form["Un"], "Demo");
  dismissAlert();

  screen->NuvexaIDTextField->setText(" Guest ");
  tap(screen->loginButton);
  EXPECT_EQ(defaultsText("CurrentUserKey"), "Guest");
  EXPECT_TRUE(NXUserDatabaseControllerYQ::isHaveGuestUser());
  EXPECT_EQ(topScreen(), home());
  EXPECT_EQ(home()->pageFrom(), "");
  EXPECT_EQ(sim->requestsFor("verify").size(), 1u);
}

TEST_F(SignInTest, FieldsStopAtTheirLengthButLetDeletionsThrough) {
  auto screen = openSignIn();
  typeInto(screen->NuvexaIDTextField, "13912345678");
  driver.type("9");
  EXPECT_EQ(alert(), "|手机号码不能超过11位数字");
  dismissAlert();
  EXPECT_EQ(screen->NuvexaIDTextField->text(), "13912345678");
  driver.tap(*screen->NuvexaIDTextField);
  driver.deleteBackward();
  EXPECT_EQ(screen->NuvexaIDTextField->text(), "1391234567");

  // The length counts the text as the change leaves it: a secure field's first key, which replaces a
  // remembered password of 128 characters, passes, and so does the first key after the alert of the 129th.
  screen->passwordTextField->setText(std::string(128, 'p'));
  driver.tap(*screen->passwordTextField);
  EXPECT_TRUE(driver.type("q"));
  EXPECT_EQ(screen->passwordTextField->text(), "q");
  EXPECT_TRUE(driver.type(std::string(127, 'q')));
  driver.type("r");
  EXPECT_EQ(alert(), "|密码不能超过128位字符");
  dismissAlert();
  EXPECT_EQ(screen->passwordTextField->text(), std::string(128, 'q'));
  EXPECT_TRUE(driver.type("s"));
  EXPECT_EQ(screen->passwordTextField->text(), "s");
  EXPECT_THAT(alert(), IsEmpty());
}

struct RefusalCase {
  const char* name;
  std::function<void(cloudsim::CloudSim&)> arrange;
  const char* password;
  const char* alert;
};

TEST_F(SignInTest, RefusalsAndNetworkErrorsEndTheBusyStateWithTheirMessage) {
  makeCompleteAccount();
  openSignIn();
  using cloudsim::SimFault;
  for (const RefusalCase& c : {
           RefusalCase{"wrong password", [](cloudsim::CloudSim&) {}, "wrong pass", "请重试|用户名或密码错误"},
           RefusalCase{"locked", [](cloudsim::CloudSim& s) { s.script("verify", SimFault::code(206)); },
                       kPassword, "|用户账户已锁定"},
           RefusalCase{"unknown code", [](cloudsim::CloudSim& s) { s.script("verify", SimFault::code(310)); },
                       kPassword, "|网站错误"},
           RefusalCase{"refused by Result",
                       [](cloudsim::CloudSim& s) { s.script("verify", SimFault::code(100, 4)); }, kPassword,
                       "警告|网络错误"},
           RefusalCase{"profile refused",
                       [](cloudsim::CloudSim& s) { s.script("user_download", SimFault::code(215)); },
                       kPassword, "错误|登录失败"},
           RefusalCase{"profile of another account",
                       [](cloudsim::CloudSim& s) {
                         s.script("user_download", SimFault::code(100, 1,
                                                                  {{"ID", 5},
                                                                   {"NuvexaID", "13700000000"},
                                                                   {"Name", "别人"},
                                                                   {"Birthday", kBirthday}}));
                       },
                       kPassword, "错误|登录失败"},
       }) {
    SCOPED_TRACE(c.name);
    c.arrange(*sim);
    signIn(kPhone, c.password);
    EXPECT_EQ(alert(), c.alert);
    dismissAlert();
    auto screen = signInScreen();
    ASSERT_TRUE(screen);
    EXPECT_TRUE(screen->animotionView->isHidden());
    EXPECT_TRUE(screen->passwordTextField->isEnabled());
    EXPECT_EQ(screen->NuvexaIDTextField->text(), kPhone);
    EXPECT_FALSE(NXUserDatabaseControllerYQ::getCurrentUser());
    screen->NuvexaIDTextField->setText("");
    screen->passwordTextField->setText("");
  }
  sim->stop();
  signIn(kPhone, kPassword);
  EXPECT_EQ(alert(), "警告|未连接网络");
}

TEST_F(SignInTest, LeavingTheAccountFieldFillsTheStoredPasswordWhenRemembered) {
  keepAccount();
  NXUserDatabaseControllerYQ::setCurrentUser("0");
  auto screen = openSignIn();
  ASSERT_TRUE(screen);
  ASSERT_EQ(defaultsText("RememberPasswordButton"), "YES");
  typeInto(screen->NuvexaIDTextField, shelltest::kHolderName);
  driver.tap(*screen->passwordTextField);
  EXPECT_EQ(screen->passwordTextField->text(), shelltest::kHolderPassword);

  screen->passwordTextField->setText("");
  platform::UserDefaults::standard().setString("RememberPasswordButton", "NO");
  driver.tap(*screen->NuvexaIDTextField);
  driver.tap(*screen->passwordTextField);
  EXPECT_EQ(screen->passwordTextField->text(), "");
}

// After a logout the phone remembers the password: leaving the number field fills it in, hidden. A person who
// taps the password field and types the password on the keys anyway types it afresh, in place of the hidden
// one, and signs in.
TEST_F(SignInTest, APasswordTypedOverTheRememberedOneAfterALogoutSignsIn) {
  ASSERT_NO_FATAL_FAILURE(signInThenLogOut());
  auto screen = signInScreen();
  ASSERT_TRUE(screen);
  ASSERT_TRUE(driver.tap(*screen->NuvexaIDTextField));
  driver.settle();
  EXPECT_TRUE(driver.typeOnKeys(shelltest::kHolderName));
  ASSERT_TRUE(driver.tap(*screen->passwordTextField));
  driver.settle();
  ASSERT_EQ(screen->passwordTextField->text(), shelltest::kHolderPassword) << "the remembered password";
  EXPECT_TRUE(driver.typeOnKeys(shelltest::kHolderPassword));
  render("sign-in-over-remembered-password");
  EXPECT_EQ(screen->passwordTextField->text(), shelltest::kHolderPassword);
  ASSERT_TRUE(driver.tap(*screen->loginButton));
  answer();
  EXPECT_THAT(alert(), IsEmpty());
  EXPECT_EQ(topScreen(), home());
  ASSERT_FALSE(sim->requestsFor("verify").empty());
  EXPECT_EQ(sim->requestsFor("verify").back().form["Pw"],
            Cloud4CommonToolClass::md5Digest(shelltest::kHolderPassword));
}

// A person who goes back to the number field after typing the password, and taps 登录 from there, signs in
// with the password typed: the busy state ends the number field's editing, which fills no remembered one.
TEST_F(SignInTest, ThePasswordTypedIsSentWhenTheNumberFieldIsEditedAtTheSignIn) {
  ASSERT_NO_FATAL_FAILURE(signInThenLogOut());
  auto screen = signInScreen();
  tapAndType(*screen->NuvexaIDTextField, shelltest::kHolderName);
  tapAndType(*screen->passwordTextField, "typed-password-9");
  ASSERT_TRUE(driver.tap(*screen->NuvexaIDTextField));
  driver.settle();
  ASSERT_TRUE(screen->NuvexaIDTextField->isEditing());
  ASSERT_TRUE(driver.tap(*screen->loginButton));
  answer();
  ASSERT_FALSE(sim->requestsFor("verify").empty());
  EXPECT_EQ(sim->requestsFor("verify").back().form["Pw"],
            Cloud4CommonToolClass::md5Digest("typed-password-9"));
  EXPECT_EQ(screen->passwordTextField->text(), "typed-password-9");
}

// After a logout a person types the number and a wrong password on the keys and taps 登录; the refusal's
// alert comes and 确定 closes it; the right password typed on the keys then takes the wrong one's place and
// signs in. The keys are down under the alert. Refused by the cloud, the password field stopped editing as
// the busy state disabled it, so the keys stay down after 确定 until the person taps the field. Refused on
// the phone (too short), the field stops editing only while the alert shows: after 确定 its keys are up again
// without a tap.
struct WrongPassword {
  const char* name;
  const char* typed;
  const char* alert;
  bool editedAgainAfterTheAlert;
};

class WrongPasswordTest : public SignInTest, public ::testing::WithParamInterface<WrongPassword> {};

TEST_P(WrongPasswordTest, TheRightPasswordTypedOnTheKeysAfterTheRefusalSignsIn) {
  const WrongPassword& wrong = GetParam();
  ASSERT_NO_FATAL_FAILURE(signInThenLogOut());
  auto screen = signInScreen();
  tapAndType(*screen->NuvexaIDTextField, shelltest::kHolderName);
  tapAndType(*screen->passwordTextField, wrong.typed);
  ASSERT_TRUE(driver.tap(*screen->loginButton));
  answer();
  EXPECT_EQ(alert(), wrong.alert);
  EXPECT_FALSE(ui::KeyboardHost::shared().isVisible()) << "the keys under the alert";
  ASSERT_TRUE(driver.pressAlertButton("确定"));
  driver.settle();

  EXPECT_EQ(screen->passwordTextField->isEditing(), wrong.editedAgainAfterTheAlert);
  EXPECT_EQ(ui::KeyboardHost::shared().isVisible(), wrong.editedAgainAfterTheAlert);
  if (!wrong.editedAgainAfterTheAlert) {
    ASSERT_TRUE(driver.tap(*screen->passwordTextField));
  }
  driver.settle();
  EXPECT_TRUE(driver.typeOnKeys(shelltest::kHolderPassword));
  EXPECT_EQ(screen->passwordTextField->text(), shelltest::kHolderPassword);
  ASSERT_TRUE(driver.tap(*screen->loginButton));
  answer();
  EXPECT_THAT(alert(), IsEmpty());
  EXPECT_EQ(topScreen(), home());
  EXPECT_EQ(sim->requestsFor("verify").back().form["Pw"],
            Cloud4CommonToolClass::md5Digest(shelltest::kHolderPassword));
}

INSTANTIATE_TEST_SUITE_P(
    Refusals, WrongPasswordTest,
    ::testing::Values(WrongPassword{"ByTheCloud", "wrongpass", "请重试|用户名或密码错误", false},
                      WrongPassword{"OnThePhone", "wrong", "错误|密码必须介于 6-128 个字符之间", true}),
    [](const ::testing::TestParamInfo<WrongPassword>& info) { return std::string(info.param.name); });

// After a logout the holder's number, left, fills the remembered password; the number then changed on the
// keys to another account's, and left, takes that filled password away when the phone keeps none for the
// other number (the holder's would be sent for it, and refused). A password the person typed stays, even
// over a filled one, and signs the other number in.
struct OtherNumber {
  const char* name;
  bool keptWithoutPassword;  // the other number is kept on the phone, its password not remembered
};

class OtherNumberTest : public SignInTest, public ::testing::WithParamInterface<OtherNumber> {
 protected:
  // The number retyped; then the password field tapped, which leaves the number field.
  void retypeNumberAndLeave(const std::string& number) {
    ASSERT_NO_FATAL_FAILURE(retypeNumber(number));
    ASSERT_TRUE(driver.tap(*signInScreen()->passwordTextField));
    driver.settle();
  }
};

TEST_P(OtherNumberTest, APasswordFilledForTheHolderGoesAndOneTypedStays) {
  makeCompleteAccount();
  ASSERT_NO_FATAL_FAILURE(signInThenLogOut());
  if (GetParam().keptWithoutPassword) {
    auto context = StoreStack::shared().managedObjectContext();
    auto other = context->insertNewObject<User>();
    other->setNuvexaCloud(std::string(kPhone));
    other->setPassword(std::string(kPassword));
    other->setIsRememberPassword(false);
    context->save();
  }
  auto screen = signInScreen();
  tapAndType(*screen->NuvexaIDTextField, shelltest::kHolderName);
  ASSERT_TRUE(driver.tap(*screen->passwordTextField));
  driver.settle();
  ASSERT_EQ(screen->passwordTextField->text(), shelltest::kHolderPassword) << "the remembered password";

  ASSERT_NO_FATAL_FAILURE(retypeNumberAndLeave(kPhone));
  EXPECT_EQ(screen->passwordTextField->text(), "")
      << "the holder's password, filled, stays for another number";

  ASSERT_NO_FATAL_FAILURE(retypeNumberAndLeave(shelltest::kHolderName));
  ASSERT_EQ(screen->passwordTextField->text(), shelltest::kHolderPassword) << "the remembered password";
  EXPECT_TRUE(driver.typeOnKeys(kPassword));
  ASSERT_NO_FATAL_FAILURE(retypeNumberAndLeave(kPhone));
  EXPECT_EQ(screen->passwordTextField->text(), kPassword) << "the password typed";
  ASSERT_TRUE(driver.tap(*screen->loginButton));
  answer();
  EXPECT_THAT(alert(), IsEmpty());
  EXPECT_EQ(topScreen(), home());
  EXPECT_EQ(sim->requestsFor("verify").back().form["Un"], kPhone);
  EXPECT_EQ(sim->requestsFor("verify").back().form["Pw"], Cloud4CommonToolClass::md5Digest(kPassword));
}

INSTANTIATE_TEST_SUITE_P(Kept, OtherNumberTest,
                         ::testing::Values(OtherNumber{"NotOnThePhone", false},
                                           OtherNumber{"OnThePhoneWithoutItsPassword", true}),
                         [](const ::testing::TestParamInfo<OtherNumber>& info) {
                           return std::string(info.param.name);
                         });

// After a logout the holder's number, left, fills the remembered password. A person who goes back to the
// number field, types another account's number in its place and taps 登录 at once, without leaving the field,
// sends the holder's password for no other number: the filled password went as the number changed. The
// other account's own password, typed, signs it in. The roads to the other number: erased and retyped, and
// the same after the alert of a 12th digit typed on the holder's.
struct NumberReplaced {
  const char* name;
  bool twelfthDigitFirst;
};

class NumberReplacedTest : public SignInTest, public ::testing::WithParamInterface<NumberReplaced> {};

TEST_P(NumberReplacedTest, TheHoldersFilledPasswordIsNotSentForTheNumberTypedInItsPlace) {
  makeCompleteAccount();
  ASSERT_NO_FATAL_FAILURE(signInThenLogOut());
  auto screen = signInScreen();
  tapAndType(*screen->NuvexaIDTextField, shelltest::kHolderName);
  ASSERT_TRUE(driver.tap(*screen->passwordTextField));
  driver.settle();
  ASSERT_EQ(screen->passwordTextField->text(), shelltest::kHolderPassword) << "the remembered password";
  if (GetParam().twelfthDigitFirst) {
    tapAndType(*screen->NuvexaIDTextField, "9");
    EXPECT_EQ(alert(), "|手机号码不能超过11位数字");
    ASSERT_TRUE(driver.pressAlertButton("确定"));
    driver.settle();
    EXPECT_EQ(screen->passwordTextField->text(), shelltest::kHolderPassword)
        << "the number stayed the holder's";
  }
  ASSERT_NO_FATAL_FAILURE(retypeNumber(kPhone));
  render(std::string("sign-in-number-replaced-") + GetParam().name);
  EXPECT_EQ(screen->passwordTextField->text(), "")
      << "the holder's password, filled, stays for another number";
  std::size_t verifies = sim->requestsFor("verify").size();
  ASSERT_TRUE(screen->NuvexaIDTextField->isEditing());
  ASSERT_TRUE(driver.tap(*screen->loginButton));
  answer();
  EXPECT_EQ(alert(), "提示|密码不能为空");
  EXPECT_EQ(sim->requestsFor("verify").size(), verifies) << "a password sent for " << kPhone;
  ASSERT_TRUE(driver.pressAlertButton("确定"));
  driver.settle();

  tapAndType(*screen->passwordTextField, kPassword);
  ASSERT_TRUE(driver.tap(*screen->loginButton));
  answer();
  EXPECT_THAT(alert(), IsEmpty());
  EXPECT_EQ(topScreen(), home());
  std::vector<std::string> sentForThePhone;
  for (auto& request : sim->requestsFor("verify"))
    if (request.form["Un"] == kPhone) sentForThePhone.push_back(request.form["Pw"]);
  EXPECT_THAT(sentForThePhone,
              ::testing::AllOf(::testing::Not(IsEmpty()),
                               ::testing::Each(Cloud4CommonToolClass::md5Digest(kPassword))));
}

INSTANTIATE_TEST_SUITE_P(Roads, NumberReplacedTest,
                         ::testing::Values(NumberReplaced{"Retyped", false},
                                           NumberReplaced{"RetypedAfterTheTwelfthDigit", true}),
                         [](const ::testing::TestParamInfo<NumberReplaced>& info) {
                           return std::string(info.param.name);
                         });

// The holder's password was changed elsewhere, so the one the phone remembers is stale. A person who types
// the new one and then taps the number field and leaves it again, the number as it was or changed to the
// holder's, keeps the password typed: the remembered one fills only an empty field or over its own fill.
// The password typed signs the holder in.
struct NumberLeftAgain {
  const char* name;
  const char* numberFirst;  // typed before the password; then, on the way back, retyped as the holder's
  bool retyped;
};

class NumberLeftAgainTest : public SignInTest, public ::testing::WithParamInterface<NumberLeftAgain> {};

TEST_P(NumberLeftAgainTest, ThePasswordTypedStaysAndSignsIn) {
  const NumberLeftAgain& road = GetParam();
  constexpr char kChanged[] = "changed-elsewhere-7";
  ASSERT_NO_FATAL_FAILURE(signInThenLogOut());
  sim->store().setPassword(sim->store().account(shelltest::kHolderName)->id,
                           Cloud4CommonToolClass::md5Digest(kChanged));
  auto screen = signInScreen();
  tapAndType(*screen->NuvexaIDTextField, road.numberFirst);
  tapAndType(*screen->passwordTextField, kChanged);
  ASSERT_EQ(screen->passwordTextField->text(), kChanged);

  if (road.retyped) {
    ASSERT_NO_FATAL_FAILURE(retypeNumber(shelltest::kHolderName));
  } else {
    ASSERT_TRUE(driver.tap(*screen->NuvexaIDTextField));
  }
  ASSERT_TRUE(driver.tap(*screen->passwordTextField));
  driver.settle();
  EXPECT_EQ(screen->passwordTextField->text(), kChanged) << "the password typed";

  ASSERT_TRUE(driver.tap(*screen->loginButton));
  answer();
  EXPECT_THAT(alert(), IsEmpty());
  EXPECT_EQ(topScreen(), home());
  ASSERT_FALSE(sim->requestsFor("verify").empty());
  EXPECT_EQ(sim->requestsFor("verify").back().form["Un"], shelltest::kHolderName);
  EXPECT_EQ(sim->requestsFor("verify").back().form["Pw"], Cloud4CommonToolClass::md5Digest(kChanged));
}

INSTANTIATE_TEST_SUITE_P(Roads, NumberLeftAgainTest,
                         ::testing::Values(NumberLeftAgain{"NumberUnchanged", shelltest::kHolderName, false},
                                           NumberLeftAgain{"NumberChangedToTheHolders", kPhone, true}),
                         [](const ::testing::TestParamInfo<NumberLeftAgain>& info) {
                           return std::string(info.param.name);
                         });

// An alert over the number field ends its editing, and begins it again as it goes, but the person never
// left the field: the holder's remembered password does not take the place of the one typed, which 登录
// checks and sends (a too short one it refuses again). The alerts: the 12th digit typed on the number, and
// 登录 with too short a password while the number field edits.
struct AlertOverNumber {
  const char* name;
  const char* typed;
  std::function<void(ui::testing::UiDriver&, NXUserLogAndRegisterViewController&)> raise;
  const char* alert;
  const char* alertAtSignIn;
  bool sent;  // the password typed goes to the cloud at 登录
};

class AlertOverNumberTest : public SignInTest, public ::testing::WithParamInterface<AlertOverNumber> {};

TEST_P(AlertOverNumberTest, ThePasswordTypedStaysAndIsTheOneSignedInWith) {
  const AlertOverNumber& over = GetParam();
  ASSERT_NO_FATAL_FAILURE(signInThenLogOut());
  auto screen = signInScreen();
  tapAndType(*screen->NuvexaIDTextField, shelltest::kHolderName);
  tapAndType(*screen->passwordTextField, over.typed);
  ASSERT_TRUE(driver.tap(*screen->NuvexaIDTextField));
  driver.settle();
  std::size_t verifies = sim->requestsFor("verify").size();

  over.raise(driver, *screen);
  driver.settle();
  EXPECT_EQ(alert(), over.alert);
  EXPECT_EQ(screen->passwordTextField->text(), over.typed);
  ASSERT_TRUE(driver.pressAlertButton("确定"));
  driver.settle();
  ASSERT_TRUE(screen->NuvexaIDTextField->isEditing());
  EXPECT_EQ(screen->passwordTextField->text(), over.typed);

  ASSERT_TRUE(driver.tap(*screen->loginButton));
  answer();
  EXPECT_EQ(alert(), over.alertAtSignIn);
  ASSERT_EQ(sim->requestsFor("verify").size(), verifies + (over.sent ? 1 : 0));
  if (over.sent) {
    EXPECT_EQ(sim->requestsFor("verify").back().form["Pw"], Cloud4CommonToolClass::md5Digest(over.typed));
  }
  EXPECT_TRUE(signInScreen());
}

INSTANTIATE_TEST_SUITE_P(
    Alerts, AlertOverNumberTest,
    ::testing::Values(AlertOverNumber{"TwelfthDigit", "typed-password-9",
                                      [](ui::testing::UiDriver& driver, NXUserLogAndRegisterViewController&) {
                                        EXPECT_TRUE(driver.typeOnKeys("9"));
                                      },
                                      "|手机号码不能超过11位数字", "请重试|用户名或密码错误", true},
                      AlertOverNumber{
                          "TooShortPassword", "wrong",
                          [](ui::testing::UiDriver& driver, NXUserLogAndRegisterViewController& screen) {
                            EXPECT_TRUE(driver.tap(*screen.loginButton));
                          },
                          "错误|密码必须介于 6-128 个字符之间", "错误|密码必须介于 6-128 个字符之间", false}),
    [](const ::testing::TestParamInfo<AlertOverNumber>& info) { return std::string(info.param.name); });

TEST_F(SignInTest, TheShortPhoneHasItsLayoutLiftsTheFormWhileEditingAndRaisesThePanel) {
  platform::DeviceFacts facts = platform::DeviceFacts::current();
  facts.screenHeight = 480;
  platform::DeviceFacts::set(facts);
  social::WeChatApi::shared().setWXAppInstalled(false);
  auto screen = openSignIn();
  ASSERT_TRUE(screen);
  // The short phone's layout: the view as high as its screen.
  EXPECT_EQ(screen->myView->frame().height(), 480);
  EXPECT_EQ(screen->xiaomiButton->frame(), (ui::Rect{75, 407, 44, 44}));
  EXPECT_EQ(screen->guestLabel->frame(), (ui::Rect{201, 455, 48, 21}));
  render("sign-in-3.5");

  driver.tap(*screen->NuvexaIDTextField);
  EXPECT_EQ(screen->view()->center(), (ui::Point{160, 210}));
  tapOutside();
  EXPECT_EQ(screen->view()->center(), (ui::Point{160, 240}));

  tap(screen->fogetPasswordButton);
  EXPECT_EQ(screen->forgetPView->frame().origin, (ui::Point{0, -50}));
  render("forgotten-password-3.5");
}

TEST_F(SignInTest, AnIncompleteProfileIsHandedToTheProfileCompletion) {
  std::int64_t number =
      makeAccount({{"Name", "No Name"}, {"Birthday", kBirthday}, {"Height", 172}, {"Weight", 68.5}});
  openSignIn();
  signIn(kPhone, kPassword);
  const Value& wizard = ApplicationDelegateState::shared().loginUserInfoDic;
  EXPECT_EQ(wizard["NuvexaCloud"], Value(kPhone));
  EXPECT_EQ(wizard["password"], Value(kPassword));
  EXPECT_EQ(wizard["name"], Value("No Name"));
  EXPECT_EQ(wizard["cloudSerialNumber"], Value(number));
  EXPECT_FALSE(NXUserDatabaseControllerYQ::getCurrentUser());
  EXPECT_NE(topScreen(), home());
}

// The profile's birthday as the cloud hands it out: its empty birthday (1900-01-01 00:00 UTC), and the
// same for a profile never given one, is no birthday, so the profile completion opens at its birthday step;
// any later instant is the account's birthday.
struct CloudBirthday {
  const char* name;
  std::optional<std::int64_t> sent;
  std::optional<std::int64_t> kept;
};

class CloudBirthdayTest : public SignInTest, public ::testing::WithParamInterface<CloudBirthday> {};

TEST_P(CloudBirthdayTest, OnlyABirthdayAfterTheCloudsEmptyOneIsKept) {
  nlohmann::json profile = {{"Name", "王小明"}, {"Height", 172}, {"Weight", 68.5}};
  if (GetParam().sent) profile["Birthday"] = *GetParam().sent;
  makeAccount(profile);
  openSignIn();
  signIn(kPhone, kPassword);

  auto user = NXUserDatabaseControllerYQ::getCurrentUser();
  if (!GetParam().kept) {
    EXPECT_TRUE(std::dynamic_pointer_cast<NXUserRegister4ViewController>(topScreen()))
        << "the profile completion is not at its birthday step";
    EXPECT_FALSE(user);
    return;
  }
  EXPECT_EQ(topScreen(), home());
  ASSERT_TRUE(user);
  ASSERT_TRUE(user->birthday());
  EXPECT_EQ(user->birthday()->secondsSince1970, *GetParam().kept);
}

INSTANTIATE_TEST_SUITE_P(Birthdays, CloudBirthdayTest,
                         ::testing::Values(CloudBirthday{"TheCloudsEmptyOne", -2208988800, std::nullopt},
                                           CloudBirthday{"NeverGiven", std::nullopt, std::nullopt},
                                           CloudBirthday{"JustAfterTheEmptyOne", -2208988799, -2208988799},
                                           CloudBirthday{"NoonOf1900January1stInChina", -2208974743,
                                                         -2208974743},
                                           CloudBirthday{"AnOrdinaryDay", kBirthday, kBirthday}),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
