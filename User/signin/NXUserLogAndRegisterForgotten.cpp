// The forgotten-password panel of the sign-in screen: a mobile number sent to the cloud, which sends the
// account's password; each outcome told in an alert, and the panel closed.

#include "User/common/AccountAlerts.h"
#include "User/common/AccountCloud.h"
#include "User/common/AccountMessages.h"
#include "User/common/AccountText.h"
#include "User/signin/NXUserLogAndRegisterViewController.h"
#include "User/validators/NXVerifyMethodsYQ.h"
#include "common/styling/NXCommUIClass.h"
#include "platform/foundation/UserDefaults.h"
#include "platform/ui/alerts/ProgressOverlay.h"
#include "platform/ui/geometry/Screen.h"

using account_cloud::facade;

namespace messages = account_messages;
using account_alerts::L;

// The number field is emptied so that an earlier number is not sent again. The panel is moved to
// the top-left corner with its size kept. On short phones it is raised by kShortPhonePanelRise.
void NXUserLogAndRegisterViewController::forgetPasswordButtonPressed() {
  if (!forgetPView) return;
  if (confirmPWTextfiled) confirmPWTextfiled->setText("");
  closeKeyboard();
  ui::Rect panel = forgetPView->frame();
  forgetPView->setFrame({0, 0, panel.width(), panel.height()});
  view()->addSubview(forgetPView);
  if (ui::Screen::isShortPhone()) NXCommUIClass::moveToViewY(-kShortPhonePanelRise, forgetPView);
}

// Only the panel view is taken off the screen; its field and its text stay as they are.
void NXUserLogAndRegisterViewController::removeForgetPV() {
  if (forgetPView) forgetPView->removeFromSuperview();
}

// Used by the early exits of confirmPasswordButtonpressed, which have already shown the overlay
// and must hide it again.
void NXUserLogAndRegisterViewController::closeForgottenPasswordPanel() {
  if (forgetPView) ui::ProgressOverlay::hideFrom(forgetPView, true);
  removeForgetPV();
}

// The trimmed number is refused when empty or when not a valid phone number. Each refusal shows
// its own alert and returns false.
bool NXUserLogAndRegisterViewController::isPhoneNumberlegal() {
  std::string number = confirmPWTextfiled ? account_text::trimmed(confirmPWTextfiled->text()) : "";
  if (number.empty()) {
    account_alerts::show(L(messages::kError), messages::kPhoneEmpty);
    return false;
  }
  if (!NXVerifyMethodsYQ::isValidatePhoneNumber(number)) {
    account_alerts::show(L(messages::kError), messages::kPhoneInvalid);
    return false;
  }
  return true;
}

void NXUserLogAndRegisterViewController::confirmPasswordButtonpressed() {
  if (!forgetPView) return;
  // Reachability is read first but only acted on after the number has passed its check.
  bool reachable = facade()->cloudCommandNetWorkIsExistence();
  std::string number = confirmPWTextfiled ? account_text::trimmed(confirmPWTextfiled->text()) : "";
  closeKeyboard();
  if (confirmPWTextfiled) confirmPWTextfiled->endEditing(true);
  // The overlay goes up before any check. Every exit below therefore has to hide it:
  // closeForgottenPasswordPanel does so on refusal, and the answers do so otherwise.
  auto overlay = ui::ProgressOverlay::showOn(forgetPView, true);
  overlay->setLabelText(L(messages::kUploading));
  if (!isPhoneNumberlegal()) {
    closeForgottenPasswordPanel();
    return;
  }
  if (!reachable) {
    account_alerts::show(L(messages::kError), L("Network Connection Failure"));
    closeForgottenPasswordPanel();
    return;
  }
  // The panel is brought back to the front, so it stays above anything added after it opened.
  view()->bringSubviewToFront(forgetPView.get());
  // The delegate is set before the request so that the answer reaches this screen. Each of the
  // three answers clears it again.
  facade()->cloudUserFindPassWordDelegate = strongAs<NXCloudUserFindPassWordDelegate>();
  // When the facade refuses to send, the network-error answer is called directly with the same
  // queue number. The overlay and panel then close exactly as they would for a real error.
  if (!facade()->cloudCommandUserFindPassWord(number, Value(kFindPasswordQueueNub)))
    cloudUserFindPassWordNetWorkError("", 0, Value(kFindPasswordQueueNub));
}

void NXUserLogAndRegisterViewController::cloudUserFindPassWordSuccess(const Value&, const Value&) {
  facade()->cloudUserFindPassWordDelegate = nullptr;
  if (forgetPView) ui::ProgressOverlay::hideFrom(forgetPView, true);
  account_alerts::show("", L("Password sent successfully"));
  platform::UserDefaults& defaults = platform::UserDefaults::standard();
  // The setting is turned to "NO" only if it already exists; a missing key is not created.
  if (defaults.has("RememberPasswordButton")) {
    defaults.setString("RememberPasswordButton", "NO");
    defaults.synchronize();
  }
  removeForgetPV();
}

void NXUserLogAndRegisterViewController::cloudUserFindPassWordFailed(const std::string& code, const Value&) {
  if (forgetPView) ui::ProgressOverlay::hideFrom(forgetPView, true);
  facade()->cloudUserFindPassWordDelegate = nullptr;
  // The cloud's code is turned into a message and shown as a warning. The panel closes whatever
  // the code.
  account_alerts::show(L(messages::kWarning), L(messages::findPasswordFailureMessage(code)));
  removeForgetPV();
}

void NXUserLogAndRegisterViewController::cloudUserFindPassWordNetWorkError(const std::string& errorType, int,
                                                                           const Value&) {
  if (forgetPView) ui::ProgressOverlay::hideFrom(forgetPView, true);
  facade()->cloudUserFindPassWordDelegate = nullptr;
  // A refused request arrives here with an empty errorType, and messages::kUnknownReasons supplies
  // the fallback message.
  showNetworkError(errorType, messages::kUnknownReasons);
  removeForgetPV();
}
