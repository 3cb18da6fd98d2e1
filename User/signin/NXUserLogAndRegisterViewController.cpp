/*
 * The sign-in screen's controller. It is registered under its name, binds its interface, and moves
 * the view on short phones while a field is edited. It fills a remembered password when a known
 * number is left, using passwordFilledFor_ to record which number that password belongs to. Its
 * buttons lead to the password sign-in, the guest account, registration, and the WeChat and Xiaomi
 * sign-ins. The results of WeChat and Xiaomi wait in external_ until the profile download answers.
 * Two separate busy covers exist, one for the password sign-in and one for the external sign-ins.
 */
#include "User/signin/NXUserLogAndRegisterViewController.h"

#include "User/common/AccountAlerts.h"
#include "User/common/AccountCloud.h"
#include "User/common/AccountScreens.h"
#include "User/common/AccountText.h"
#include "User/signin/SignInChecks.h"
#include "User/thirdparty/NXThirdUserLogin.h"
#include "common/shell/HomeScreen.h"
#include "common/shell/ScreenRegistry.h"
#include "common/statistics/StatisticsData.h"
#include "common/statistics/StatisticsVocabulary.h"
#include "platform/foundation/Configuration.h"
#include "platform/foundation/UserDefaults.h"
#include "platform/social/WeChatApi.h"
#include "platform/ui/bars/NavigationBar.h"
#include "platform/ui/controllers/NavigationController.h"
#include "platform/ui/geometry/Screen.h"
#include "platform/ui/interface/InterfaceOwners.h"
#include "platform/ui/views/ActivityIndicatorView.h"
#include "platform/ui/views/Button.h"
#include "platform/ui/views/ImageView.h"
#include "platform/ui/views/Label.h"
#include "store/NXCommDataController.h"
#include "store/NXUserDatabaseControllerYQ.h"
#include "store/StoreStack.h"

using account_cloud::facade;

namespace vocabulary = statistics_vocabulary;
using account_alerts::L;

namespace {

// Two registrations use the same name. One builds the screen when its interface is loaded, the
// other when the screen is opened by name; the arguments are ignored.
const ui::InterfaceOwnerRegistration kInterface("NXUserLogAndRegisterViewController", [] {
  return std::make_shared<NXUserLogAndRegisterViewController>();
});

const ScreenRegistration kScreen("NXUserLogAndRegisterViewController", [](const ScreenArguments&) {
  return std::make_shared<NXUserLogAndRegisterViewController>();
});

}  // namespace

NXUserLogAndRegisterViewController::NXUserLogAndRegisterViewController()
    : ViewController("NXUserLogAndRegisterViewController", ui::ShortVariant::OffTheTallPhone) {
  // Each outlet and action is bound by its string, so these strings, misspelled ones included,
  // change only together with the interface that names them.
  outlet("NuvexaIDTextField", NuvexaIDTextField);
  outlet("passwordTextField", passwordTextField);
  outlet("confirmPWTextfiled", confirmPWTextfiled);
  outlet("loginButton", loginButton);
  outlet("createButton", createButton);
  outlet("fogetPasswordButton", fogetPasswordButton);
  outlet("guestButton", guestButton);
  outlet("wechartBtn", wechartBtn);
  outlet("xiaomiButton", xiaomiButton);
  outlet("confirmPWBtn", confirmPWBtn);
  outlet("guestLabel", guestLabel);
  outlet("wechartLabel", wechartLabel);
  outlet("xiaomiLabel", xiaomiLabel);
  outlet("myView", myView);
  outlet("animotionView", animotionView);
  outlet("activeBackView", activeBackView);
  outlet("forgetPView", forgetPView);
  outlet("myActivityView", myActivityView);
  outlet("activeTirdPartyLoginView", activeTirdPartyLoginView);
  outlet("passwordBackground", passwordBackground);
  action("loginUserButtonPressed:", [this](ui::Object&) { loginUserButtonPressed(); });
  action("createNewUser:", [this](ui::Object&) { createNewUser(); });
  action("guestLogin", [this](ui::Object&) { guestLogin(); });
  action("wechartLogin:", [this](ui::Object&) { wechartLogin(); });
  action("xiaomiLogin:", [this](ui::Object&) { xiaomiLogin(); });
  action("forgetPasswordButtonPressed:", [this](ui::Object&) { forgetPasswordButtonPressed(); });
  action("confirmPasswordButtonpressed:", [this](ui::Object&) { confirmPasswordButtonpressed(); });
  action("removeForgetPV:", [this](ui::Object&) { removeForgetPV(); });
  action("closeKeyboard:", [this](ui::Object&) { closeKeyboard(); });
}

NXUserLogAndRegisterViewController::~NXUserLogAndRegisterViewController() = default;

// ---- Loading and appearance ----

void NXUserLogAndRegisterViewController::viewDidLoad() {
  // The bar is hidden here and in viewWillAppear, and shown again in viewWillDisappear so that the
  // screens pushed from here have it.
  if (auto navigation = navigationController()) navigation->setNavigationBarHidden(true, false);
  initUserinterface();
  // The tap handler and the field actions capture only a weak pointer, so they never keep the
  // screen alive.
  std::weak_ptr<NXUserLogAndRegisterViewController> weak = weakAs<NXUserLogAndRegisterViewController>();
  account_screens::onTapAnywhere(*this, [weak] {
    if (auto screen = weak.lock()) screen->viewTapped();
  });
  // All three fields share this screen as their delegate, and the delegate methods tell them apart
  // by pointer.
  for (const auto& field : {NuvexaIDTextField, passwordTextField, confirmPWTextfiled})
    if (field) field->setDelegate(weakAs<ui::TextFieldDelegate>());
  // What the person types in the password field is theirs: no fill takes it away.
  if (passwordTextField)
    passwordTextField->addAction(ui::ControlEvent::EditingChanged, [weak](ui::Control&) {
      // Once the mark is cleared, a non-empty typed password stops changeLoginUser from filling
      // over it.
      if (auto screen = weak.lock()) screen->passwordFilledFor_.reset();
    });
  // The password filled for a number goes as the number stops being it, before anything can send it.
  if (NuvexaIDTextField)
    NuvexaIDTextField->addAction(ui::ControlEvent::EditingChanged, [weak](ui::Control&) {
      if (auto screen = weak.lock()) screen->dropPasswordFilledForAnotherNumber();
    });

  social::WeChatApi& wechat = social::WeChatApi::shared();
  wechat.registerApp(platform::Configuration::shared().string("wechat.appId"));
  // Without WeChat installed, its button and label are hidden and the other two entries are moved
  // to close the gap.
  if (!wechat.isWXAppInstalled()) placeExternalSignInWithoutWeChat();
}

void NXUserLogAndRegisterViewController::initUserinterface() {
  view()->setBackgroundColor(ui::Color::whiteColor());
  for (const auto& hidden :
       {std::static_pointer_cast<ui::View>(passwordBackground), animotionView, activeBackView})
    if (hidden) hidden->setHidden(true);
}

void NXUserLogAndRegisterViewController::placeExternalSignInWithoutWeChat() {
  if (wechartBtn) wechartBtn->setHidden(true);
  if (wechartLabel) wechartLabel->setHidden(true);
  // Buttons sit at y 407 on short phones and 494 otherwise, with each label 48 points below its
  // button.
  double y = ui::Screen::isShortPhone() ? 407 : 494;
  if (xiaomiButton) xiaomiButton->setFrame({75, y, 44, 44});
  if (xiaomiLabel) xiaomiLabel->setFrame({76, y + 48, 42, 21});
  if (guestButton) guestButton->setFrame({203, y, 44, 44});
  if (guestLabel) guestLabel->setFrame({201, y + 48, 48, 21});
}

void NXUserLogAndRegisterViewController::viewWillAppear(bool) {
  if (auto navigation = navigationController()) navigation->setNavigationBarHidden(true, false);
}

void NXUserLogAndRegisterViewController::viewWillDisappear(bool) {
  if (auto navigation = navigationController()) navigation->setNavigationBarHidden(false, false);
}

void NXUserLogAndRegisterViewController::viewDidDisappear(bool) {
  // The login delegate is dropped when the screen disappears. A sign-in answer arriving later then
  // reaches no screen.
  stopBeingLoginDelegate();
}

// ---- Fields and keyboard ----

std::string NXUserLogAndRegisterViewController::typedAccount() const {
  // The account is trimmed but the password is not, so spaces in a password count.
  return NuvexaIDTextField ? account_text::trimmed(NuvexaIDTextField->text()) : "";
}

std::string NXUserLogAndRegisterViewController::typedPassword() const {
  return passwordTextField ? passwordTextField->text() : "";
}

void NXUserLogAndRegisterViewController::closeKeyboard() {
  // beginTextField is the field whose editing began last. It is reset so that a later close does
  // not reach a field no longer in use.
  if (auto field = beginTextField.lock()) field->endEditing(true);
  beginTextField.reset();
}

void NXUserLogAndRegisterViewController::viewTapped() {
  // A tap ends editing of the number and password fields only, not of the panel's number field.
  for (const auto& field : {NuvexaIDTextField, passwordTextField})
    if (field) field->endEditing(true);
}

void NXUserLogAndRegisterViewController::textFieldDidBeginEditing(ui::TextField& field) {
  beginTextField = field.strongAs<ui::TextField>();
  changView();
}

void NXUserLogAndRegisterViewController::textFieldDidEndEditing(ui::TextField& field) {
  changViewdone();
  // Only a person leaving the number field fills: an alert over it, or the busy state of a sign-in, ends
  // its editing too, and the password sent stays the one typed.
  if (&field != NuvexaIDTextField.get() || field.editingEnd() != ui::TextEntry::EditingEnd::Left) return;
  // Filling happens only for a non-empty number and only when the remembered-password setting is
  // exactly "YES".
  if (!field.text().empty() && platform::UserDefaults::standard().string("RememberPasswordButton") == "YES")
    changeLoginUser(field.text());
}

bool NXUserLogAndRegisterViewController::textFieldShouldReturn(ui::TextField& field) {
  // Return on the panel field closes the keyboard, and Return on the number field moves to the
  // password.
  if (&field == confirmPWTextfiled.get() && field.isEditing()) {
    field.endEditing(true);
  } else if (&field == NuvexaIDTextField.get() && field.isEditing()) {
    if (passwordTextField) passwordTextField->becomeFirstResponder();
  } else if (&field == passwordTextField.get() && field.isEditing()) {
    // Return on the password always starts the sign-in. When the account or password is missing,
    // the keyboard closes first and the checks' alert explains why.
    bool ready =
        typedAccount() == sign_in::kGuestAccount || (!typedAccount().empty() && !typedPassword().empty());
    if (!ready) closeKeyboard();
    loginUserButtonPressed();
  }
  return true;
}

bool NXUserLogAndRegisterViewController::textFieldShouldChangeCharactersInRangeReplacementString(
    ui::TextField& field, platform::Utf16Range range, const std::string& replacement) {
  // The number and panel fields are limited to kLongestPhoneNumber, the password to
  // kLongestPassword. A change that would exceed the limit is refused with an alert; other fields
  // have no limit.
  if (&field == NuvexaIDTextField.get() || &field == confirmPWTextfiled.get()) {
    if (account_text::typingAllowed(field.text(), range, replacement, kLongestPhoneNumber)) return true;
    account_alerts::show("", "手机号码不能超过11位数字");
    return false;
  }
  if (&field == passwordTextField.get()) {
    if (account_text::typingAllowed(field.text(), range, replacement, kLongestPassword)) return true;
    account_alerts::show("", "密码不能超过128位字符");
    return false;
  }
  return true;
}

void NXUserLogAndRegisterViewController::changeLoginUser(const std::string& typed) {
  // The stored user is looked up by the trimmed number. The number field then shows that user's
  // stored account name.
  myUser = NXUserDatabaseControllerYQ::getOneUserYQ(account_text::trimmed(typed));
  if (!myUser) return;
  if (NuvexaIDTextField) NuvexaIDTextField->setText(myUser->NuvexaCloud().value_or(""));
  std::optional<std::string> password = myUser->password();
  // A missing remember flag counts as remembered. A password is filled only when one is stored.
  if (!myUser->isRememberPassword().value_or(true) || !password || !passwordTextField) return;
  // A password the person typed, even the old one of a password changed elsewhere, is the one they mean.
  if (!passwordFilledFor_ && !typedPassword().empty()) return;
  passwordTextField->setText(*password);
  // The mark is the account as now shown, trimmed, so dropPasswordFilledForAnotherNumber compares
  // against the stored name.
  passwordFilledFor_ = typedAccount();
  if (loginButton) loginButton->setTitleColor(ui::Color::whiteColor());
}

void NXUserLogAndRegisterViewController::dropPasswordFilledForAnotherNumber() {
  // Only a fill made for another number is removed. If the password was filled for "12345" and the
  // person types "1234", the field empties, and typing "12345" again does not bring the password
  // back.
  if (!passwordFilledFor_ || *passwordFilledFor_ == typedAccount()) return;
  passwordFilledFor_.reset();
  if (passwordTextField) passwordTextField->setText("");
}

void NXUserLogAndRegisterViewController::changView() {
  // On short phones only, the view's centre moves to kShortPhoneEditingCentreY while a field is
  // edited. changViewdone puts it back at the screen's centre.
  if (!ui::Screen::isShortPhone()) return;
  ui::View::animate(kKeyboardMoveSeconds, [this] {
    view()->setCenter({ui::Screen::bounds().width() / 2, kShortPhoneEditingCentreY});
  });
}

void NXUserLogAndRegisterViewController::changViewdone() {
  if (!ui::Screen::isShortPhone()) return;
  ui::View::animate(kKeyboardMoveSeconds, [this] {
    ui::Rect screen = ui::Screen::bounds();
    view()->setCenter({screen.width() / 2, screen.height() / 2});
  });
}

// ---- Busy states ----

void NXUserLogAndRegisterViewController::startVerify() {
  // The cover, the disabled fields and sign-in button, and the frozen myView all go together.
  // stopVerify undoes each of them.
  account_screens::showBusyCover(animotionView, myActivityView, true);
  for (const auto& field : {NuvexaIDTextField, passwordTextField})
    if (field) field->setEnabled(false);
  if (loginButton) {
    loginButton->setEnabled(false);
    loginButton->setUserInteractionEnabled(false);
  }
  if (myView) myView->setUserInteractionEnabled(false);
}

void NXUserLogAndRegisterViewController::stopVerify() {
  account_screens::showBusyCover(animotionView, myActivityView, false);
  for (const auto& field : {NuvexaIDTextField, passwordTextField})
    if (field) field->setEnabled(true);
  if (loginButton) {
    loginButton->setEnabled(true);
    loginButton->setUserInteractionEnabled(true);
  }
  if (myView) myView->setUserInteractionEnabled(true);
}

void NXUserLogAndRegisterViewController::startThirdPartyLoginAnimation() {
  // The external sign-ins use their own cover views, so the two busy states never hide each other.
  account_screens::showBusyCover(activeBackView, activeTirdPartyLoginView, true);
}

void NXUserLogAndRegisterViewController::stopThirdPartyLoginAnimation() {
  account_screens::showBusyCover(activeBackView, activeTirdPartyLoginView, false);
}

// ---- Guest, registration, external sign-in ----

void NXUserLogAndRegisterViewController::guestLogin() {
  StatisticsData::getRecordCalculateEvent(vocabulary::kCategoryRegister, vocabulary::kEventTryAsGuest);
  // The guest user is created and saved only when none exists yet. Later guest sign-ins reuse it.
  if (!NXUserDatabaseControllerYQ::isHaveGuestUser()) {
    NXUserDatabaseControllerYQ::addGuestUser();
    NXCommDataController::saveDataToCoredataLock(StoreStack::shared().managedObjectContext());
  }
  // The guest becomes current and the cloud is configured before the home screen is fetched.
  // Without a home screen these two stay done but nothing is pushed.
  NXUserDatabaseControllerYQ::setCurrentUser(sign_in::kGuestAccount);
  facade()->setConfigureInfoWithGuestUser();
  std::shared_ptr<HomeScreen> home = HomeScreen::sharedHomePage();
  if (!home) return;
  if (auto homeNavigation = home->viewController()->navigationController())
    homeNavigation->navigationBar()->setBarTintColor(ui::Color::whiteColor());
  if (auto navigation = navigationController()) navigation->pushViewController(home->viewController(), true);
}

void NXUserLogAndRegisterViewController::createNewUser() {
  StatisticsData::getRecordCalculateEvent(vocabulary::kCategoryRegister, vocabulary::kEventQuickRegister);
  account_screens::push(*this, account_screens::make(account_screens::kRegistrationStart));
}

void NXUserLogAndRegisterViewController::wechartLogin() {
  StatisticsData::getRecordCalculateEvent(vocabulary::kCategoryRegister, vocabulary::kEventWeChatSignIn);
  startThirdPartyLoginAnimation();
  // The callbacks hold a strong pointer, so the screen lives until NXThirdUserLogin answers.
  auto self = strongAs<NXUserLogAndRegisterViewController>();
  NXThirdUserLogin::getInsnstance()->weChatLoginWithInfo(
      [self](const Value& result) { self->thirdPartyloginSucess(result); },
      [self](std::int32_t flag) { self->thirdPartyLoginfail(flag); });
}

void NXUserLogAndRegisterViewController::xiaomiLogin() {
  StatisticsData::getRecordCalculateEvent(vocabulary::kCategoryRegister, vocabulary::kEventXiaomiSignIn);
  startThirdPartyLoginAnimation();
  auto self = strongAs<NXUserLogAndRegisterViewController>();
  NXThirdUserLogin::getInsnstance()->XiaoMiWithInfo(
      [self](const Value& result) { self->thirdPartyloginSucess(result); },
      [self](std::int32_t flag) { self->thirdPartyLoginfail(flag); });
}

void NXUserLogAndRegisterViewController::thirdPartyloginSucess(const Value& result) {
  after_sign_in::ExternalAccount account;
  account.userName = result["UserName"].description();
  account.password = result["UserPassword"].description();
  account.serialNumber = result["ID"];
  // A nickname is kept only when the result has one; handOverToWizard later puts one space in its
  // place.
  if (!result["NickName"].isNull()) account.nickName = result["NickName"].description();
  // external_ holds the account until the profile's answer uses or drops it.
  external_ = account;
  platform::UserDefaults& defaults = platform::UserDefaults::standard();
  defaults.setString("myCurrentUN", account.userName);
  defaults.synchronize();
  // The external number's description serves as the user ID of the download.
  downloadProfile(account.userName, account.password, account.serialNumber.description());
}

void NXUserLogAndRegisterViewController::thirdPartyLoginfail(std::int32_t flag) {
  stopThirdPartyLoginAnimation();
  // Only kFailed shows an alert. Any other flag ends quietly once the cover is gone.
  if (flag == NXThirdUserLogin::kFailed) account_alerts::show(L("Error"), L("Login fail"));
}
