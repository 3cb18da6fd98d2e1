/*
 * Takes a mobile number and checks it on the device: it must not be empty, it must be valid once
 * trimmed, and a network must be present. It then asks the cloud whether an account already holds
 * the number. While the cloud answers, the screen is covered and locked and sits in the cloud's
 * user-exist delegate slot. Each of the three answers empties that slot and unlocks the screen
 * through answered(). Only the answer that no account exists moves on, handing the trimmed number
 * to step 2.
 */
#include "User/register/NXUserRegister1ViewController.h"

#include "User/common/AccountAlerts.h"
#include "User/common/AccountCloud.h"
#include "User/common/AccountMessages.h"
#include "User/common/AccountScreens.h"
#include "User/common/AccountText.h"
#include "User/register/NXUserRegister2ViewController.h"
#include "User/validators/NXVerifyMethodsYQ.h"
#include "common/shell/ScreenRegistry.h"
#include "platform/ui/controllers/NavigationController.h"
#include "platform/ui/interface/InterfaceOwners.h"
#include "platform/ui/views/ActivityIndicatorView.h"
#include "platform/ui/views/Button.h"

using account_cloud::facade;

namespace messages = account_messages;
using account_alerts::L;

namespace {

const ui::InterfaceOwnerRegistration kInterface("NXUserRegister1ViewController", [] {
  return std::make_shared<NXUserRegister1ViewController>();
});

// The typing-limit button is shown as it stands; this screen's other alerts look theirs up.
constexpr char kFine[] = "好的";

const ScreenRegistration kScreen(account_screens::kRegistrationStart, [](const ScreenArguments&) {
  return std::make_shared<NXUserRegister1ViewController>();
});

}  // namespace

NXUserRegister1ViewController::NXUserRegister1ViewController()
    : ViewController("NXUserRegister1ViewController", ui::ShortVariant::OffTheTallPhone) {
  outlet("phoneTextField", phoneTextField);
  outlet("nextButton", nextButton);
  outlet("animotionView", animotionView);
  outlet("myActivityView", myActivityView);
  action("nextButtonPressed:", [this](ui::Object&) { nextButtonPressed(); });
}

void NXUserRegister1ViewController::viewDidLoad() {
  if (auto navigation = navigationController()) navigation->setNavigationBarHidden(false, false);
  std::weak_ptr<NXUserRegister1ViewController> weak = weakAs<NXUserRegister1ViewController>();
  // The closures hold the screen weakly, so they never keep it alive, and a tap or back press
  // after it is gone does nothing.
  account_screens::onTapAnywhere(*this, [weak] {
    if (auto screen = weak.lock(); screen && screen->phoneTextField) screen->phoneTextField->endEditing(true);
  });
  account_screens::dressNavigation(*this, "快速注册", [weak] {
    if (auto screen = weak.lock()) screen->back();
  });
  if (phoneTextField) phoneTextField->setDelegate(weakAs<ui::TextFieldDelegate>());
}

void NXUserRegister1ViewController::willMoveToParentViewController(
    const std::shared_ptr<ui::ViewController>& parent) {
  if (!parent) facade()->releaseAccountDelegateSlots(*this);
}

void NXUserRegister1ViewController::viewWillAppear(bool) {
  if (auto cover = animotionView.lock()) cover->setHidden(true);
}

void NXUserRegister1ViewController::viewWillDisappear(bool) {
  if (auto cover = animotionView.lock()) cover->setHidden(true);
}

void NXUserRegister1ViewController::back() {
  account_screens::pop(*this);
}

bool NXUserRegister1ViewController::textFieldShouldChangeCharactersInRangeReplacementString(
    ui::TextField& field, platform::Utf16Range range, const std::string& replacement) {
  // The edit goes through only when typingAllowed passes it with kLongestPhoneNumber (11) as the
  // limit; otherwise the alert is shown and returning false drops the edit.
  if (account_text::typingAllowed(field.text(), range, replacement, kLongestPhoneNumber)) return true;
  account_alerts::show("", messages::kPhoneTooLong, kFine);
  return false;
}

void NXUserRegister1ViewController::nextButtonPressed() {
  std::string typed = phoneTextField ? phoneTextField->text() : "";
  // Emptiness is tested on the raw text, before trimming, so a field of only spaces gets past this
  // check and is left to the validity check.
  if (typed.empty()) {
    account_alerts::show(L(messages::kError), messages::kPhoneEmpty, L(kFine));
    return;
  }
  number_ = account_text::trimmed(typed);
  if (!NXVerifyMethodsYQ::isValidatePhoneNumber(number_)) {
    account_alerts::show(L(messages::kError), messages::kPhoneInvalid, L(kFine));
    return;
  }
  // All three checks run before the screen is locked, so a refusal here leaves the screen usable.
  if (!facade()->cloudCommandNetWorkIsExistence()) {
    account_alerts::show("", L(messages::kNotConnected), L(kFine));
    return;
  }
  // Locking first keeps a second press from sending a second request, and the delegate is set
  // before the request so its answer has a receiver. A request that is not sent is handled at once
  // as a network error with an empty error type, which unlocks the screen.
  startVerify();
  facade()->cloudUserExistDelegate = strongAs<NXCloudUserExistDelegate>();
  // The number as checked, so that the cloud takes what the screen accepted.
  if (!facade()->cloudCommandUserIsExist(number_, Value())) cloudUserExistNetWorkError("", 0, Value());
}

void NXUserRegister1ViewController::startVerify() {
  account_screens::showBusyCover(animotionView.lock(), myActivityView.lock(), true);
  if (phoneTextField) phoneTextField->setEnabled(false);
  if (nextButton) nextButton->setEnabled(false);
  // The whole view stops taking touches too, until stopVerify gives them back.
  view()->setUserInteractionEnabled(false);
}

void NXUserRegister1ViewController::stopVerify() {
  account_screens::showBusyCover(animotionView.lock(), myActivityView.lock(), false);
  if (phoneTextField) phoneTextField->setEnabled(true);
  if (nextButton) nextButton->setEnabled(true);
  view()->setUserInteractionEnabled(true);
}

void NXUserRegister1ViewController::answered() {
  // Emptying the slot before unlocking means no later answer reaches this screen until the next
  // request sets it again.
  facade()->cloudUserExistDelegate = nullptr;
  stopVerify();
}

void NXUserRegister1ViewController::cloudUserIsExistForQueueNub(const Value&) {
  answered();
  account_alerts::show("", "用户已存在", L(kFine));
}

void NXUserRegister1ViewController::cloudUserIsNotExistForQueueNub(const Value&) {
  answered();
  auto step2 = std::make_shared<NXUserRegister2ViewController>();
  // number_ is the trimmed number that passed validation, not the raw field text.
  step2->phoneNumber = number_;
  account_screens::push(*this, step2);
}

void NXUserRegister1ViewController::cloudUserExistNetWorkError(const std::string& errorType, int,
                                                               const Value&) {
  answered();
  account_alerts::show(L(messages::kWarning),
                       L(messages::networkErrorMessage(errorType, messages::kWebsiteError)), L(kFine));
}
