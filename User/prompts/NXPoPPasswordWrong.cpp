/*
 * Shows, once per process, the prompts for an account whose password changed or that was deleted.
 * Cloud error codes arrive in disposeDeleteUserCallBackMessageErrorID and pick either the
 * deleted-account alert, whose OK signs out as deleted, or a secure-text prompt for the new
 * password. The prompt signs in with what was typed, then downloads the profile, while step_ moves
 * from Idle to SigningIn to Downloading and back to Idle; each cloud answer is ignored unless it
 * fits the current step. isPop keeps the prompt from showing twice until its round ends, and
 * deletedAlertShown_ does the same for the deleted alert until it is dismissed.
 */
#include "User/prompts/NXPoPPasswordWrong.h"

#include "User/common/AccountAlerts.h"
#include "User/common/AccountCloud.h"
#include "User/common/AccountMessages.h"
#include "User/signout/AccountSignOut.h"
#include "platform/foundation/NotificationCenter.h"
#include "platform/foundation/ProcessValue.h"
#include "platform/ui/alerts/AlertTextField.h"
#include "platform/ui/views/ActivityIndicatorView.h"
#include "store/NXCommDataController.h"
#include "store/NXUserDatabaseControllerYQ.h"
#include "store/StoreStack.h"

using account_cloud::facade;

namespace messages = account_messages;
using account_alerts::L;

namespace {

// Posted with the downloaded profile after the new password signs in.
constexpr char kRightPasswordNotification[] = "RIGHTPASSWORDSHOULDREFREASHEDITVIEW";

}  // namespace

std::shared_ptr<NXPoPPasswordWrong> NXPoPPasswordWrong::share() {
  static platform::ProcessValue<std::shared_ptr<NXPoPPasswordWrong>> instance;
  std::shared_ptr<NXPoPPasswordWrong>& held = instance.get();
  // Created on the first call and kept by the process value afterwards.
  if (!held) held.reset(new NXPoPPasswordWrong());
  return held;
}

void NXPoPPasswordWrong::disposeDeleteUserCallBackMessageErrorID(const std::string& errorID,
                                                                 const Value& appUserID,
                                                                 const Value& userID) {
  int code = Value(errorID).intValue();
  // Code 204 for the signed-in user asks for the new password. Code 204 for any other user, or
  // 209, shows the deleted alert, and other codes do nothing.
  if (code == 204 && appUserID.integerValue() == userID.integerValue()) {
    initPasswordwrongView();
  } else if (code == 204 || code == 209) {
    popAlertForDeleteUser();
  }
}

void NXPoPPasswordWrong::popAlertForDeleteUser() {
  // Cleared in alertViewDidDismissWithButtonIndex, so the alert can show again only after it
  // closes.
  if (deletedAlertShown_) return;
  deletedAlertShown_ = true;
  auto alert = std::make_shared<ui::AlertView>(L("User account deleted, please create a new one."), "",
                                               weak_from_this(), L(messages::kOK));
  alert->setTag(kDeletedAccountTag);
  alert->show();
}

void NXPoPPasswordWrong::initPasswordwrongView() {
  // Cleared when the round ends in success, refusal or error, so a second call meanwhile does
  // nothing.
  if (isPop) return;
  isPop = true;
  myUser = NXUserDatabaseControllerYQ::getCurrentUser();
  alertViewnew = std::make_shared<ui::AlertView>(L("Please log in using your new password"), "",
                                                 weak_from_this(), L(messages::kOK));
  alertViewnew->setAlertViewStyle(ui::AlertViewStyle::SecureTextInput);
  alertViewnew->setTag(kReentryTag);
  alertViewnew->show();
}

std::string NXPoPPasswordWrong::reentryText() const {
  // Empty when the prompt or its field is missing.
  auto field = alertViewnew ? alertViewnew->textFieldAtIndex(0) : nullptr;
  return field ? field->text() : "";
}

void NXPoPPasswordWrong::verfying() {
  newAlert1 = std::make_shared<ui::AlertView>(L("Verifying..."), "", std::weak_ptr<ui::AlertViewDelegate>(),
                                              std::nullopt);
  newAlert1->show();
  auto spinner = std::make_shared<ui::ActivityIndicatorView>(ui::ActivityIndicatorStyle::WhiteLarge);
  ui::Rect frame = spinner->frame();
  // Places the spinner at x 120, y 46 inside the alert, keeping its own size.
  spinner->setFrame({120, 46, frame.width(), frame.height()});
  newAlert1->addSubview(spinner);
  spinner->startAnimating();

  // The delegate and step are set before sending so answersOwnSignIn accepts the reply. A request
  // that is not sent runs the network-error handler, which then matches and closes the round.
  facade()->cloudUserLoginDelegate = shared_from_this();
  step_ = Step::SigningIn;
  std::string name = myUser ? myUser->NuvexaCloud().value_or("") : "";
  if (!facade()->cloudCommandUserLogin(name, reentryText(), Value(kSignInQueueNub)))
    cloudUserLoginNetWorkError("", 0, Value(kSignInQueueNub));
}

void NXPoPPasswordWrong::dismissVerifying() {
  if (newAlert1) newAlert1->dismissWithClickedButtonIndex(0, true);
  newAlert1.reset();
}

void NXPoPPasswordWrong::alertViewClickedButtonAtIndex(ui::AlertView& alert, int index) {
  if (alert.tag() == kDeletedAccountTag) {
    if (index == 0) initDeleteUser();
  } else if (alert.tag() == kWrongNewPasswordTag) {
    if (index == 0) signOutKeepingAccount();
  } else if (&alert == alertViewnew.get()) {
    verfying();
  }
}

void NXPoPPasswordWrong::alertViewDidDismissWithButtonIndex(ui::AlertView& alert, int) {
  if (alert.tag() == kDeletedAccountTag) deletedAlertShown_ = false;
}

// ---- The re-entered password's sign-in ----

bool NXPoPPasswordWrong::answersOwnSignIn(const Value& queueNub) {
  // Also drops this object as login delegate, but only while the facade still points at it, so a
  // later delegate is left in place.
  if (step_ != Step::SigningIn || queueNub.integerValue() != kSignInQueueNub) return false;
  std::shared_ptr<NXCloud4CoreClass> cloud = facade();
  if (cloud->cloudUserLoginDelegate.get() == static_cast<NXCloudUserLoginDelegate*>(this))
    cloud->cloudUserLoginDelegate = nullptr;
  return true;
}

void NXPoPPasswordWrong::cloudUserLoginSuccess(const Value& userID, const Value& queueNub) {
  if (!answersOwnSignIn(queueNub)) return;
  if (myUser) {
    // The typed password is stored and saved before the download, which then signs in with it.
    myUser->setPassword(reentryText());
    NXCommDataController::saveDataToCoredataLock(StoreStack::shared().managedObjectContext());
  }
  step_ = Step::Downloading;
  std::string name = myUser ? myUser->NuvexaCloud().value_or("") : "";
  std::string password = myUser ? myUser->password().value_or("") : "";
  // userID goes as its integer text, and this object receives the download's answers.
  if (!facade()->cloudCommandUserDownloadInfo(name, password, std::to_string(userID.integerValue()), Value(),
                                              shared_from_this()))
    cloudUserDataDownloadNetWorkError("", 0, Value());
}

void NXPoPPasswordWrong::refusedNewPassword() {
  step_ = Step::Idle;
  dismissVerifying();
  // Its OK (index 0) signs out while keeping the account. isPop is cleared so the prompt can be
  // raised again.
  auto alert = account_alerts::show("", L("Username or password is incorrect"));
  alert->setDelegate(weak_from_this());
  alert->setTag(kWrongNewPasswordTag);
  isPop = false;
}

void NXPoPPasswordWrong::cloudUserLoginFailed(const std::string&, const Value& queueNub) {
  if (answersOwnSignIn(queueNub)) refusedNewPassword();
}

void NXPoPPasswordWrong::cloudUserLoginFailedDownloadUserID(const std::string&, const Value&,
                                                            const Value& queueNub) {
  if (answersOwnSignIn(queueNub)) refusedNewPassword();
}

void NXPoPPasswordWrong::cloudUserLoginNetWorkError(const std::string& errorType, int,
                                                    const Value& queueNub) {
  if (!answersOwnSignIn(queueNub)) return;
  step_ = Step::Idle;
  dismissVerifying();
  // Only error type "102" is reported as a timeout; other network errors close the round silently.
  if (errorType == "102") account_alerts::show("", L(messages::kNetworkTimeout));
  isPop = false;
}

// ---- The profile download after it ----

void NXPoPPasswordWrong::cloudUserDataDownloadSuccess(const Value& profile, const Value&) {
  if (step_ != Step::Downloading) return;
  step_ = Step::Idle;
  dismissVerifying();
  platform::NotificationCenter::defaultCenter().post(kRightPasswordNotification, this, profile);
  account_alerts::show("", L("Success! "));
  isPop = false;
}

void NXPoPPasswordWrong::cloudUserDataDownloadFailed(const std::string&, const Value&) {
  if (step_ != Step::Downloading) return;
  step_ = Step::Idle;
  dismissVerifying();
  account_alerts::show("", L("Username or password is incorrect"));
  isPop = false;
}

void NXPoPPasswordWrong::cloudUserDataDownloadFailedUploadUserID(const std::string&, const Value&,
                                                                 const Value&, const Value&) {
  if (step_ != Step::Downloading) return;
  step_ = Step::Idle;
  dismissVerifying();
  isPop = false;
}

void NXPoPPasswordWrong::cloudUserDataDownloadNetWorkError(const std::string& errorType, int, const Value&) {
  if (step_ != Step::Downloading) return;
  step_ = Step::Idle;
  dismissVerifying();
  if (errorType == "102") {
    account_alerts::show("", L(messages::kNetworkTimeout));
  }
  isPop = false;
}

// ---- Signing out ----

void NXPoPPasswordWrong::initDeleteUser() {
  // The current user is read at the moment OK is pressed.
  myUser = NXUserDatabaseControllerYQ::getCurrentUser();
  account_sign_out::signOut(myUser, {.accountDeleted = true});
}

void NXPoPPasswordWrong::signOutKeepingAccount() {
  myUser = NXUserDatabaseControllerYQ::getCurrentUser();
  account_sign_out::signOut(myUser, {});
}
