/*
 * Runs the password change screen. The return key walks the three fields in order,
 * checkAllpasswordRight tests them on the phone, and updatePasswordButtonPressed sends the change
 * with this screen as the facade's change-password delegate. While the request is out, back is
 * disabled and a progress overlay covers the view, and each answer handler turns back on again.
 * Success keeps the new password and signs out once its message is read, while refusals and
 * network errors clear the fields. The home screen's page is 2 while this screen shows and 1
 * after.
 */
#include "User/password/NXChangePasswordViewController.h"

#include "User/common/AccountAlerts.h"
#include "User/common/AccountCloud.h"
#include "User/common/AccountMessages.h"
#include "User/common/AccountScreens.h"
#include "User/common/AccountText.h"
#include "User/prompts/NXPoPPasswordWrong.h"
#include "User/signout/AccountSignOut.h"
#include "common/shell/HomeScreen.h"
#include "common/shell/ScreenRegistry.h"
#include "platform/foundation/RunLoop.h"
#include "platform/foundation/UserDefaults.h"
#include "platform/ui/alerts/ProgressOverlay.h"
#include "platform/ui/bars/BarItem.h"
#include "platform/ui/bars/NavigationBar.h"
#include "platform/ui/bars/NavigationItem.h"
#include "platform/ui/controllers/NavigationController.h"
#include "platform/ui/geometry/Screen.h"
#include "platform/ui/interface/InterfaceOwners.h"
#include "platform/ui/scroll/ScrollView.h"
#include "platform/ui/views/Button.h"
#include "store/NXCommDataController.h"
#include "store/NXUserDatabaseControllerYQ.h"
#include "store/StoreStack.h"

using account_cloud::facade;

namespace messages = account_messages;
using account_alerts::L;

namespace {

// The same name is registered with the interface loader and the screen registry, and both make a
// fresh controller.
const ui::InterfaceOwnerRegistration kInterface("NXChangePasswordViewController", [] {
  return std::make_shared<NXChangePasswordViewController>();
});

const ScreenRegistration kScreen("NXChangePasswordViewController", [](const ScreenArguments&) {
  return std::make_shared<NXChangePasswordViewController>();
});

// Failure code treated as an account deleted at the cloud.
constexpr int kDeletedAccount = 209;

}  // namespace

NXChangePasswordViewController::NXChangePasswordViewController()
    : ViewController("NXChangePasswordViewController") {
  // Binds the named outlets and the button's action before the view loads.
  outlet("myScrollView", myScrollView);
  outlet("theOldPassTextFiled", theOldPassTextFiled);
  outlet("theNewPassTextField", theNewPassTextField);
  outlet("theRepeatPassTextField", theRepeatPassTextField);
  outlet("updatepasswordBtn", updatepasswordBtn);
  action("updatePasswordButtonPressed:", [this](ui::Object&) { updatePasswordButtonPressed(); });
}

void NXChangePasswordViewController::viewDidLoad() {
  if (auto home = HomeScreen::existingHomePage()) home->setCurrentPage(2);
  if (myScrollView)
    myScrollView->setFrame(ui::Screen::isShortPhone() ? ui::Rect{0, 0, 320, 480} : ui::Rect{0, 0, 320, 568});
  if (auto navigation = navigationController())
    navigation->navigationBar()->setBarTintColor(ui::Color::whiteColor());
  std::weak_ptr<NXChangePasswordViewController> weak = weakAs<NXChangePasswordViewController>();
  account_screens::dressNavigation(*this, "修改密码", [weak] {
    if (auto screen = weak.lock()) screen->back();
  });
  // The signed-in user is read once here; the checks and the change both use it.
  myUser = NXUserDatabaseControllerYQ::getCurrentUser();
  account_screens::onTapAnywhere(*this, [weak] {
    if (auto screen = weak.lock()) screen->viewTapped();
  });
  for (const auto& field : {theOldPassTextFiled, theNewPassTextField, theRepeatPassTextField})
    if (field) field->setDelegate(weakAs<ui::TextFieldDelegate>());
}

void NXChangePasswordViewController::willMoveToParentViewController(
    const std::shared_ptr<ui::ViewController>& parent) {
  if (!parent) facade()->releaseAccountDelegateSlots(*this);
}

void NXChangePasswordViewController::back() {
  if (auto home = HomeScreen::existingHomePage()) home->setCurrentPage(1);
  account_screens::pop(*this);
}

// ---- Keyboard and focus ----

void NXChangePasswordViewController::scrollTo(double y, bool animated) {
  if (!myScrollView) return;
  if (!animated) {
    myScrollView->setContentOffset({0, y}, true);
    return;
  }
  ui::View::animate(kScrollSeconds, [this, y] { myScrollView->setContentOffset({0, y}, false); });
}

void NXChangePasswordViewController::textFieldDidBeginEditing(ui::TextField& field) {
  // Kept weakly so the button can end this field's editing without keeping the field alive.
  beginingEditTextField = field.strongAs<ui::TextField>();
  if (ui::Screen::isShortPhone())
    scrollTo(&field == theOldPassTextFiled.get() ? 0 : kShortPhoneFieldOffset, false);
}

void NXChangePasswordViewController::viewTapped() {
  for (const auto& field : {theOldPassTextFiled, theNewPassTextField, theRepeatPassTextField})
    if (field) field->endEditing(true);
  scrollTo(0, true);
}

bool NXChangePasswordViewController::textFieldShouldReturn(ui::TextField& field) {
  // Return moves from the current password to the new one, then to the repeat. On the last field
  // it closes the keyboard and submits only when all three are filled.
  if (&field == theOldPassTextFiled.get()) {
    if (theNewPassTextField) theNewPassTextField->becomeFirstResponder();
  } else if (&field == theNewPassTextField.get()) {
    if (theRepeatPassTextField) theRepeatPassTextField->becomeFirstResponder();
  } else if (&field == theRepeatPassTextField.get()) {
    field.endEditing(true);
    scrollTo(0, true);
    bool filled = true;
    for (const auto& each : {theOldPassTextFiled, theNewPassTextField, theRepeatPassTextField})
      filled = filled && each && !each->text().empty();
    if (filled) {
      updatePasswordButtonPressed();
    } else {
      account_alerts::show("", "密码不能为空！");
    }
  }
  return true;
}

// ---- The change ----

bool NXChangePasswordViewController::checkAllpasswordRight() {
  std::string current = theOldPassTextFiled ? theOldPassTextFiled->text() : "";
  std::string chosen = theNewPassTextField ? theNewPassTextField->text() : "";
  std::string repeated = theRepeatPassTextField ? theRepeatPassTextField->text() : "";
  const char* refusal = nullptr;
  // The checks run in order and only the first failure is shown. With a five-character current
  // password and two different new ones, the length message wins.
  if (!account_text::isPasswordLengthAllowed(current) || !account_text::isPasswordLengthAllowed(chosen) ||
      !account_text::isPasswordLengthAllowed(repeated)) {
    refusal = "密码必须介于 6-128 个字符之间";
  } else if (chosen != repeated) {
    refusal = "两次输入的新密码不一致，请重新输入";
  } else if (!myUser || current != myUser->password().value_or("")) {
    refusal = "原密码输入错误，请重新输入";
  } else if (chosen == current) {
    refusal = "新密码与旧密码相同，请重新输入";
  }
  if (refusal) account_alerts::show(L(messages::kError), L(refusal));
  return refusal == nullptr;
}

void NXChangePasswordViewController::enableBack(bool enabled) {
  // Both the item and any custom view it shows are switched, so neither answers while the change
  // is out.
  if (auto left = navigationItem()->leftBarButtonItem()) {
    left->setEnabled(enabled);
    if (left->customView()) left->customView()->setUserInteractionEnabled(enabled);
  }
}

void NXChangePasswordViewController::updatePasswordButtonPressed() {
  if (auto editing = beginingEditTextField.lock()) editing->endEditing(true);
  beginingEditTextField.reset();
  // A failed check has already shown its alert. A passed check also means myUser is set, which the
  // send below relies on.
  if (!checkAllpasswordRight()) return;
  if (!facade()->cloudCommandNetWorkIsExistence()) {
    account_alerts::show(L(messages::kError), L(messages::kNetworkConnectionError));
    return;
  }
  ui::ProgressOverlay::showOn(view(), true)->setLabelText(L(messages::kUploading));
  // Back stays off until an answer arrives, so the screen is not popped while the request is
  // outstanding.
  enableBack(false);
  // Registered before the send, so an answer that comes back at once still reaches this screen.
  facade()->cloudUserModifyPassWordDelegate = strongAs<NXCloudUserModifyPassWordDelegate>();
  bool sent = facade()->cloudCommandUserModifyPassWord(myUser->NuvexaCloud().value_or(""),
                                                       theOldPassTextFiled->text(),
                                                       theNewPassTextField->text(), Value(kQueueNub));
  // A request that could not be sent goes through the network-error path, which turns back on and
  // hides the overlay.
  if (!sent) cloudUserModifyPassWordNetWorkError("", 0, Value(kQueueNub));
}

void NXChangePasswordViewController::stopBeingDelegate() {
  facade()->cloudUserModifyPassWordDelegate = nullptr;
}

void NXChangePasswordViewController::emptyFields() {
  for (const auto& field : {theOldPassTextFiled, theNewPassTextField, theRepeatPassTextField})
    if (field) field->setText("");
}

void NXChangePasswordViewController::cloudUserModifyPassWordSuccess(const Value& userID,
                                                                    const Value& queueNub) {
  // Back is turned on even for an answer that is then ignored.
  enableBack(true);
  // Answers for another user, or with a queue number other than kQueueNub, are ignored, and the
  // screen stays the delegate.
  if (!myUser || userID.integerValue() != myUser->cloudSerialNumber().value_or(0) ||
      queueNub.integerValue() != kQueueNub) {
    return;
  }
  stopBeingDelegate();
  myUser->setPassword(theNewPassTextField->text());
  platform::UserDefaults& defaults = platform::UserDefaults::standard();
  // Remembering the password is switched off only where that setting already exists.
  if (defaults.has("RememberPasswordButton")) defaults.setString("RememberPasswordButton", "NO");
  defaults.synchronize();
  NXCommDataController::saveDataToCoredataLock(StoreStack::shared().managedObjectContext());
  ui::ProgressOverlay::hideFrom(view(), true);
  emptyFields();
  std::weak_ptr<NXChangePasswordViewController> weak = weakAs<NXChangePasswordViewController>();
  // Sign-out waits for the person to press OK; the weak capture makes it do nothing if the screen
  // is gone.
  account_alerts::show("", "密码修改成功，请重新登录。", L(messages::kOK), [weak] {
    if (auto screen = weak.lock()) {
      if (auto home = HomeScreen::existingHomePage()) home->setCurrentPage(1);
      screen->processLogout();
    }
  });
}

void NXChangePasswordViewController::cloudUserModifyPassWordFailed(const std::string& code,
                                                                   const Value& userID, const Value&) {
  enableBack(true);
  stopBeingDelegate();
  ui::ProgressOverlay::hideFrom(view(), true);
  // A userID of -1 is treated as a deleted account and leaves the fields as typed.
  if (userID.integerValue() == -1) {
    NXPoPPasswordWrong::share()->popAlertForDeleteUser();
    return;
  }
  if (Value(code).intValue() == kDeletedAccount) {
    NXPoPPasswordWrong::share()->popAlertForDeleteUser();
  } else {
    account_alerts::show("", "修改密码失败");
  }
  emptyFields();
}

void NXChangePasswordViewController::cloudUserModifyPassWordNetWorkError(const std::string& errorType, int,
                                                                         const Value&) {
  enableBack(true);
  stopBeingDelegate();
  std::string message = messages::networkErrorMessage(errorType, messages::kUnknownReasons);
  std::weak_ptr<NXChangePasswordViewController> weak = weakAs<NXChangePasswordViewController>();
  // The overlay and alert are handled on the main run loop, and skipped if the screen has gone by
  // then.
  platform::RunLoop::main().post([weak, message] {
    auto screen = weak.lock();
    if (!screen) return;
    ui::ProgressOverlay::hideFrom(screen->view(), true);
    screen->emptyFields();
    account_alerts::show(L(messages::kWarning), L(message));
  });
}

void NXChangePasswordViewController::processLogout() {
  // Holds the screen alive to the end of this method, through the sign-out and the view's removal.
  auto keepAlive = strongAs<NXChangePasswordViewController>();
  account_sign_out::signOut(myUser, {.forgetFirstDownloads = true});
  view()->removeFromSuperview();
}
