/*
 * Runs the SMS-code step. Loading asks the cloud to send a code to the number and starts a
 * one-second countdown from kCountdownSeconds, during which the resend button stays disabled; at
 * zero it comes back as a resend button. The count lives in process-wide storage shared by every
 * screen of this kind, and the timer reaches the screen only through a weak pointer. Pressing next
 * covers the screen and asks the cloud to check the typed code. An accepted code opens step 3 with
 * the number, while a refusal or network failure uncovers the screen and leaves the code-check
 * slot.
 */
#include "User/register/NXUserRegister2ViewController.h"

#include "User/common/AccountAlerts.h"
#include "User/common/AccountCloud.h"
#include "User/common/AccountMessages.h"
#include "User/common/AccountScreens.h"
#include "User/common/AccountText.h"
#include "User/register/NXUserRegister3ViewController.h"
#include "User/validators/NXVerifyMethodsYQ.h"
#include "common/styling/NXCommUIClass.h"
#include "platform/foundation/ProcessValue.h"
#include "platform/ui/alerts/ProgressOverlay.h"
#include "platform/ui/interface/InterfaceOwners.h"
#include "platform/ui/views/Button.h"
#include "platform/ui/views/Label.h"

using account_cloud::facade;

namespace messages = account_messages;
using account_alerts::L;

namespace {

const ui::InterfaceOwnerRegistration kInterface("NXUserRegister2ViewController", [] {
  return std::make_shared<NXUserRegister2ViewController>();
});

// Every request from this screen carries queue number 0 and no answer compares it, so answers are
// told apart only by the delegate slot they arrive through.
const int kQueueNub = 0;
const ui::Color kCountingTitleColour = ui::Color::rgb(145, 145, 145);
const ui::Color kReadyTitleColour = ui::Color::orangeColor();

// ProcessValue keeps one int for the whole process and get() hands back a reference, so callers
// read and set the same count, and any screen of this kind that requests a code restarts it.
int& seconds() {
  static platform::ProcessValue<int> left;
  return left.get();
}

}  // namespace

int NXUserRegister2ViewController::secondsLeft() {
  return seconds();
}

NXUserRegister2ViewController::NXUserRegister2ViewController()
    : ViewController("NXUserRegister2ViewController", ui::ShortVariant::OffTheTallPhone) {
  outlet("phoneNumberStr", phoneNumberStr);
  outlet("secondLabel", secondLabel);
  outlet("sendVerifyLabel", sendVerifyLabel);
  outlet("verifyCodeTextField", verifyCodeTextField);
  outlet("verifyNumberButton", verifyNumberButton);
  action("nextButtonPressed:", [this](ui::Object&) { nextButtonPressed(); });
  action("verifyNumberButtonPressed:", [this](ui::Object&) { verifyNumberButtonPressed(); });
}

NXUserRegister2ViewController::~NXUserRegister2ViewController() {
  stopCountdown();
}

void NXUserRegister2ViewController::viewDidLoad() {
  if (phoneNumberStr) phoneNumberStr->setText("+86 " + phoneNumber);
  if (verifyCodeTextField) verifyCodeTextField->setDelegate(weakAs<ui::TextFieldDelegate>());
  // The code is requested as soon as the view loads, for the trimmed number; the label above shows
  // the number untrimmed.
  getVerifyNumber(account_text::trimmed(phoneNumber));
  std::weak_ptr<NXUserRegister2ViewController> weak = weakAs<NXUserRegister2ViewController>();
  account_screens::onTapAnywhere(*this, [weak] {
    if (auto screen = weak.lock(); screen && screen->verifyCodeTextField)
      screen->verifyCodeTextField->endEditing(true);
  });
  account_screens::dressNavigation(*this, "快速注册", [weak] {
    if (auto screen = weak.lock()) screen->back();
  });
}

void NXUserRegister2ViewController::willMoveToParentViewController(
    const std::shared_ptr<ui::ViewController>& parent) {
  if (!parent) facade()->releaseAccountDelegateSlots(*this);
}

void NXUserRegister2ViewController::viewWillDisappear(bool) {
  // Leaving the screen, onward to step 3 as well, stops the countdown where it stands without
  // resetting the button.
  stopCountdown();
}

void NXUserRegister2ViewController::back() {
  account_screens::pop(*this);
}

void NXUserRegister2ViewController::stopCountdown() {
  if (countDownTimer) countDownTimer->invalidate();
  countDownTimer.reset();
}

// ---- The SMS code and its countdown ----

void NXUserRegister2ViewController::getVerifyNumber(const std::string& number) {
  facade()->cloudUserGetVerifyCodeDelegate = strongAs<NXCloudUserGetVerifyCodeDelegate>();
  // The button is greyed and disabled whether or not the request went out, so a failed send still
  // waits out the countdown.
  bool sent = facade()->cloudCommandUserGetVerifyCode(number, Value(kQueueNub));
  if (verifyNumberButton) {
    verifyNumberButton->setTitleColor(kCountingTitleColour);
    verifyNumberButton->setEnabled(false);
  }
  seconds() = kCountdownSeconds;
  if (secondLabel) secondLabel->setText(std::to_string(seconds()));
  // The earlier timer is stopped before a new one starts, so this screen never runs two timers on
  // the count.
  stopCountdown();
  std::weak_ptr<NXUserRegister2ViewController> weak = weakAs<NXUserRegister2ViewController>();
  countDownTimer = platform::RunLoop::main().scheduleTimer(
      1.0, true,
      [weak](platform::Timer&) {
        if (auto screen = weak.lock()) screen->timeFireMethod();
      },
      weak_from_this());
  if (!sent) cloudUserGetVerifyCodeNetWorkError("", 0, Value(kQueueNub));
}

void NXUserRegister2ViewController::timeFireMethod() {
  if (--seconds() > 0) {
    std::weak_ptr<NXUserRegister2ViewController> weak = weakAs<NXUserRegister2ViewController>();
    // The label is set on a later turn of the main run loop and shows the count as it is at that
    // time.
    platform::RunLoop::main().post([weak] {
      if (auto screen = weak.lock(); screen && screen->secondLabel)
        screen->secondLabel->setText(std::to_string(seconds()));
    });
    return;
  }
  // At zero the timer stops for good, the countdown labels are hidden, and the button returns
  // enabled and centred, with the resend title and the ready colour.
  stopCountdown();
  if (secondLabel) {
    secondLabel->setText("0");
    secondLabel->setHidden(true);
  }
  if (sendVerifyLabel) sendVerifyLabel->setHidden(true);
  if (verifyNumberButton) {
    verifyNumberButton->setHidden(false);
    verifyNumberButton->setEnabled(true);
    verifyNumberButton->setTitle("重新发送");
    verifyNumberButton->setTitleColor(kReadyTitleColour);
    verifyNumberButton->setContentHorizontalAlignment(ui::ContentHorizontalAlignment::Center);
  }
}

void NXUserRegister2ViewController::verifyNumberButtonPressed() {
  std::string number = account_text::trimmed(phoneNumber);
  // A blank or invalid stored number only shows an alert; nothing is sent and the resend button
  // stays shown.
  if (number.empty()) {
    account_alerts::show(L(messages::kError), messages::kPhoneEmpty);
    return;
  }
  if (!NXVerifyMethodsYQ::isValidatePhoneNumber(number)) {
    account_alerts::show(L(messages::kError), messages::kPhoneInvalid);
    return;
  }
  if (secondLabel) secondLabel->setHidden(false);
  if (sendVerifyLabel) sendVerifyLabel->setHidden(false);
  if (verifyNumberButton) verifyNumberButton->setHidden(true);
  getVerifyNumber(number);
}

void NXUserRegister2ViewController::cloudUserGetVerifyCodeSuccess(const Value&, const Value&) {
  // Success only empties the slot; each failure also shows an alert.
  facade()->cloudUserGetVerifyCodeDelegate = nullptr;
}

void NXUserRegister2ViewController::cloudUserGetVerifyCodeFailed(const std::string& code, const Value&) {
  facade()->cloudUserGetVerifyCodeDelegate = nullptr;
  account_alerts::show(L(messages::kWarning), messages::verifyCodeRequestFailureMessage(code));
}

void NXUserRegister2ViewController::cloudUserGetVerifyCodeNetWorkError(const std::string& errorType, int,
                                                                       const Value&) {
  facade()->cloudUserGetVerifyCodeDelegate = nullptr;
  account_alerts::show(L(messages::kWarning),
                       L(messages::networkErrorMessage(errorType, messages::kUnknownReasons)));
}

// ---- The typed code ----

bool NXUserRegister2ViewController::textFieldShouldChangeCharactersInRangeReplacementString(
    ui::TextField& field, platform::Utf16Range range, const std::string& replacement) {
  if (account_text::typingAllowed(field.text(), range, replacement, kLongestCode)) return true;
  account_alerts::show("", "验证码不能超过6位数字");
  return false;
}

void NXUserRegister2ViewController::nextButtonPressed() {
  // A code of spaces alone is no code either: the cloud client would not send it.
  std::string code = verifyCodeTextField ? account_text::trimmed(verifyCodeTextField->text()) : "";
  if (code.empty()) {
    account_alerts::show(L(messages::kError), "验证码不能为空");
    return;
  }
  // The overlay goes up and the back button is hidden before the request, so the back button is
  // gone while the check is pending.
  setActivityYQ(false);
  facade()->cloudUserVerifyCodeDelegate = strongAs<NXCloudUserVerifyCodeDelegate>();
  if (!facade()->cloudCommandUserVerifyCode(account_text::trimmed(phoneNumber), code, Value(kQueueNub)))
    cloudUserVerifyCodeNetWorkError("", 0, Value(kQueueNub));
}

void NXUserRegister2ViewController::setActivityYQ(bool done) {
  if (done) {
    ui::ProgressOverlay::hideFrom(view(), true);
  } else {
    ui::ProgressOverlay::showOn(view(), true)->setLabelText(L("正在提交..."));
  }
  // The back button follows !done: it is hidden while the overlay shows and comes back when the
  // overlay hides.
  NXCommUIClass::customHideBackButton(!done, navigationItem());
}

void NXUserRegister2ViewController::detachFromCodeCheck() {
  std::shared_ptr<NXCloud4CoreClass> cloud = facade();
  // The slot is emptied only while it still holds this screen, compared as
  // NXCloudUserVerifyCodeDelegate pointers, so a receiver another screen has set since is kept.
  if (cloud->cloudUserVerifyCodeDelegate.get() == static_cast<NXCloudUserVerifyCodeDelegate*>(this))
    cloud->cloudUserVerifyCodeDelegate = nullptr;
}

void NXUserRegister2ViewController::cloudUserVerifyCodeSuccess(const Value&, const Value&) {
  // Success leaves this screen in the code-check slot; step 3 empties it once its passwords pass.
  setActivityYQ(true);
  auto step3 = std::make_shared<NXUserRegister3ViewController>();
  step3->phoneNumber = phoneNumber;
  account_screens::push(*this, step3);
}

void NXUserRegister2ViewController::cloudUserVerifyCodeFailed(const std::string& code, const Value&) {
  setActivityYQ(true);
  detachFromCodeCheck();
  account_alerts::show(L(messages::kWarning), messages::verifyCodeFailureMessage(code));
}

void NXUserRegister2ViewController::cloudUserVerifyCodeNetWorkError(const std::string& errorType, int,
                                                                    const Value&) {
  setActivityYQ(true);
  detachFromCodeCheck();
  account_alerts::show(L(messages::kWarning),
                       L(messages::networkErrorMessage(errorType, messages::kUnknownReasons)));
}
