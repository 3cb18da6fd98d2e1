/*
 * Registration step 3: the person types a password twice and the pair is checked on the device.
 * The cloud is then asked to register an account whose ID and name are the phone number, with a
 * timestamp and the default portrait. While it waits in the register-with-info slot, the screen is
 * covered and the next button dimmed. On success an alert is shown and the wizard record filled;
 * pressing the alert's button posts the registration notification and opens the wizard. A refusal
 * or network failure uncovers the screen and shows an alert.
 */
#include "User/register/NXUserRegister3ViewController.h"

#include "User/common/AccountAlerts.h"
#include "User/common/AccountCloud.h"
#include "User/common/AccountMessages.h"
#include "User/common/AccountScreens.h"
#include "User/common/AccountText.h"
#include "common/notifications/AccountNotifications.h"
#include "platform/foundation/NotificationCenter.h"
#include "platform/foundation/RunLoop.h"
#include "platform/ui/interface/InterfaceOwners.h"
#include "platform/ui/views/ActivityIndicatorView.h"
#include "platform/ui/views/Button.h"
#include "platform/ui/views/Label.h"
#include "store/Portraits.h"

using account_cloud::facade;

namespace messages = account_messages;
using account_alerts::L;

namespace {

const ui::InterfaceOwnerRegistration kInterface("NXUserRegister3ViewController", [] {
  return std::make_shared<NXUserRegister3ViewController>();
});

platform::Value now() {
  return platform::Value(platform::RunLoop::main().wallNow());
}

// thumbnail picks which default portrait PNG is used; with none available, the value is empty.
platform::Value portrait(bool thumbnail) {
  std::optional<platform::Data> png = portraits::defaultPortraitPng(thumbnail);
  return png ? platform::Value(*png) : platform::Value();
}

}  // namespace

NXUserRegister3ViewController::NXUserRegister3ViewController()
    : ViewController("NXUserRegister3ViewController", ui::ShortVariant::OffTheTallPhone) {
  outlet("phoneNumberStr", phoneNumberStr);
  outlet("passwordTextField", passwordTextField);
  outlet("passwordTextFieldCopy", passwordTextFieldCopy);
  outlet("nextButton", nextButton);
  outlet("animotionView", animotionView);
  outlet("myActivityView", myActivityView);
  action("nextButtonPressed:", [this](ui::Object&) { nextButtonPressed(); });
}

void NXUserRegister3ViewController::viewDidLoad() {
  if (auto cover = animotionView.lock()) cover->setHidden(true);
  if (phoneNumberStr) phoneNumberStr->setText("+86 " + phoneNumber);
  for (const auto& field : {passwordTextField, passwordTextFieldCopy})
    if (field) field->setDelegate(weakAs<ui::TextFieldDelegate>());
  std::weak_ptr<NXUserRegister3ViewController> weak = weakAs<NXUserRegister3ViewController>();
  account_screens::onTapAnywhere(*this, [weak] {
    auto screen = weak.lock();
    if (!screen) return;
    for (const auto& field : {screen->passwordTextField, screen->passwordTextFieldCopy})
      if (field) field->endEditing(true);
  });
  account_screens::dressNavigation(*this, "快速注册", [weak] {
    if (auto screen = weak.lock()) screen->back();
  });
}

void NXUserRegister3ViewController::willMoveToParentViewController(
    const std::shared_ptr<ui::ViewController>& parent) {
  if (!parent) facade()->releaseAccountDelegateSlots(*this);
}

void NXUserRegister3ViewController::back() {
  account_screens::pop(*this);
}

bool NXUserRegister3ViewController::textFieldShouldReturn(ui::TextField& field) {
  // Return in the first field moves on to the confirmation field; in any other field, or with no
  // confirmation field, the keyboard closes.
  if (&field == passwordTextField.get() && passwordTextFieldCopy) {
    passwordTextFieldCopy->becomeFirstResponder();
  } else {
    field.endEditing(true);
  }
  return true;
}

bool NXUserRegister3ViewController::isPasswordlegal() {
  std::string first = passwordTextField ? passwordTextField->text() : "";
  std::string second = passwordTextFieldCopy ? passwordTextFieldCopy->text() : "";
  const char* refusal = nullptr;
  // The checks run in this order, and the first failure picks the one alert: first empty, first
  // length, second empty, second length, mismatch. For example, a valid first password with an
  // empty second gives kPasswordBlank, and two allowed but different passwords give the mismatch
  // text.
  if (first.empty()) {
    refusal = messages::kPasswordBlank;
  } else if (!account_text::isPasswordLengthAllowed(first)) {
    refusal = messages::kPasswordLength;
  } else if (second.empty()) {
    refusal = messages::kPasswordBlank;
  } else if (!account_text::isPasswordLengthAllowed(second)) {
    refusal = messages::kPasswordLength;
  } else if (first != second) {
    refusal = "两次输入的密码不一致！";
  }
  if (refusal) account_alerts::show(L(messages::kError), L(refusal));
  // A missing field reads as empty and fails, so a true result means both fields exist and hold
  // the same text.
  return refusal == nullptr;
}

void NXUserRegister3ViewController::nextButtonPressed() {
  if (!isPasswordlegal()) return;
  // Step 2 stays in the code-check slot after its success; the slot is emptied here, once the
  // passwords pass.
  facade()->cloudUserVerifyCodeDelegate = nullptr;
  // "NuvexaCloud" and "name" both take the phone number as passed from step 2. The password is the
  // first field's, equal to the second after the check, and the portrait is the full-size default.
  platform::Value record = platform::Value::makeDictionary({{"NuvexaCloud", phoneNumber},
                                                            {"password", passwordTextField->text()},
                                                            {"portraitImageTS", now()},
                                                            {"portraitImage", portrait(false)},
                                                            {"name", phoneNumber}});
  startVerify();
  facade()->cloudUserRegisterWithInfoDelegate = strongAs<NXCloudUserRegisterWithInfoDelegate>();
  // An unsent request goes at once to the network-error handler with an empty error type, which
  // unlocks the screen.
  if (!facade()->cloudCommandUserRegisterWithInfo(record, platform::Value(kQueueNub)))
    cloudUserRegisterWithInfoNetWorkError("", 0, platform::Value(kQueueNub));
}

void NXUserRegister3ViewController::startVerify() {
  account_screens::showBusyCover(animotionView.lock(), myActivityView.lock(), true);
  if (nextButton) {
    nextButton->setEnabled(false);
    nextButton->setAlpha(kBusyAlpha);
  }
}

void NXUserRegister3ViewController::stopVerify() {
  account_screens::showBusyCover(animotionView.lock(), myActivityView.lock(), false);
  if (nextButton) {
    nextButton->setEnabled(true);
    nextButton->setAlpha(1.0);
  }
}

void NXUserRegister3ViewController::answered() {
  facade()->cloudUserRegisterWithInfoDelegate = nullptr;
  stopVerify();
}

void NXUserRegister3ViewController::cloudUserRegisterWithInfoSuccess(const Value& userID, const Value&) {
  // The slot is emptied directly rather than through answered(), since the cover stays up until
  // the end of this method.
  facade()->cloudUserRegisterWithInfoDelegate = nullptr;
  std::weak_ptr<NXUserRegister3ViewController> weak = weakAs<NXUserRegister3ViewController>();
  // The wizard opens only from the alert's button; through the weak capture, a screen gone by then
  // opens nothing.
  account_alerts::show("", L("Registration successful"), L(messages::kOK), [weak] {
    if (auto screen = weak.lock()) screen->openProfileCompletion();
  });
  platform::Value& wizard = account_screens::wizardRecord();
  // The shared wizard record is replaced whole in this call, not when the button is pressed.
  // Unlike the registration record, it holds the cloud's userID as cloudSerialNumber and the
  // thumbnail portrait.
  wizard = platform::Value::makeDictionary({{"NuvexaCloud", phoneNumber},
                                            {"password", passwordTextField->text()},
                                            {"cloudSerialNumber", userID},
                                            {"portraitImage", portrait(true)},
                                            {"portraitImageTS", now()}});
  stopVerify();
}

void NXUserRegister3ViewController::openProfileCompletion() {
  platform::NotificationCenter::defaultCenter().post(kUserRegisterSuccessNotification);
  account_screens::push(*this, account_screens::make(account_screens::kWizardStart));
}

void NXUserRegister3ViewController::cloudUserRegisterWithInfoFailed(const std::string& code, const Value&) {
  answered();
  // Only "201" gets its own message; any other code gets the generic registration failure.
  account_alerts::show(L(messages::kError),
                       L(code == "201" ? "Nuvexa ID already exists" : "Registration failed"));
}

void NXUserRegister3ViewController::cloudUserRegisterWithInfoNetWorkError(const std::string& errorType, int,
                                                                          const Value&) {
  answered();
  account_alerts::show(L(messages::kWarning),
                       L(messages::networkErrorMessage(errorType, messages::kUnknownReasons)));
}
