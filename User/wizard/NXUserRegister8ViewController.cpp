/*
 * Collects the nickname as the wizard's last step, builds an upload dictionary from the shared
 * wizard record plus the field's text, and hands it to the cloud facade with this screen set as
 * its upload delegate. The facade answers through one of four delegate callbacks, which all hide
 * the progress overlay and turn touches back on (the network-error one hides the overlay on a
 * later run-loop turn). Only the success callback writes the local User row through editUserInfo,
 * makes it current and opens a fresh home screen. A keyboard notification slides the scroll view
 * up and taps slide it back; the observer is removed in the destructor.
 */
#include "User/wizard/NXUserRegister8ViewController.h"

#include "User/common/AccountAlerts.h"
#include "User/common/AccountCloud.h"
#include "User/common/AccountMessages.h"
#include "User/common/AccountScreens.h"
#include "User/common/AccountText.h"
#include "User/wizard/ProfileWizard.h"
#include "common/shell/HomeScreen.h"
#include "platform/foundation/NotificationCenter.h"
#include "platform/foundation/RunLoop.h"
#include "platform/foundation/UserDefaults.h"
#include "platform/ui/alerts/ProgressOverlay.h"
#include "platform/ui/bars/NavigationBar.h"
#include "platform/ui/controllers/NavigationController.h"
#include "platform/ui/geometry/Screen.h"
#include "platform/ui/interface/InterfaceOwners.h"
#include "platform/ui/keyboard/KeyboardHost.h"
#include "platform/ui/scroll/ScrollView.h"
#include "store/NXCommDataController.h"
#include "store/NXUserDatabaseControllerYQ.h"
#include "store/Portraits.h"
#include "store/StoreStack.h"

using account_cloud::facade;

namespace messages = account_messages;
using account_alerts::L;
using platform::Value;

namespace {

// Registers a factory under the interface name, so opening a screen by that name builds a new
// instance of this controller.
const ui::InterfaceOwnerRegistration kInterface("NXUserRegister8ViewController", [] {
  return std::make_shared<NXUserRegister8ViewController>();
});

// Push topic type used by enterApplication when the member id is stored for the first time.
constexpr int kPushServerType = 8;
// Failure codes that skip cloudUploadFail's error alert in cloudUserDataUploadFailed and only hide
// the overlay before the warning.
constexpr int kStalePassword = 204;
constexpr int kNoSuchAccount = 209;
// Resting frame of the form; moveForm keeps its height and changes only y.
const ui::Rect kFormFrame{0, 0, 320, 504};

}  // namespace

// Outlets and actions are bound by their interface names; the sender passed to each action is
// ignored.
NXUserRegister8ViewController::NXUserRegister8ViewController()
    : ViewController("NXUserRegister8ViewController", ui::ShortVariant::OffTheTallPhone) {
  outlet("nameTextField", nameTextField);
  outlet("myScrollView", myScrollView);
  action("nextButtonPressed:", [this](ui::Object&) { nextButtonPressed(); });
  action("TextField_DidEndOnExit:", [this](ui::Object&) { TextField_DidEndOnExit(); });
}

// Drops the keyboard observer added in viewDidLoad.
NXUserRegister8ViewController::~NXUserRegister8ViewController() {
  platform::NotificationCenter::defaultCenter().removeObserver(this);
}

void NXUserRegister8ViewController::viewDidLoad() {
  if (myScrollView) myScrollView->setFrame(kFormFrame);
  // Every closure below captures this weak pointer, so the navigation, tap and keyboard handlers
  // neither keep the screen alive nor run after it is gone.
  std::weak_ptr<NXUserRegister8ViewController> weak = weakAs<NXUserRegister8ViewController>();
  account_screens::dressNavigation(*this, profile_wizard::kTitle, [weak] {
    if (auto screen = weak.lock()) screen->back();
  });
  account_screens::onTapAnywhere(*this, [weak] {
    if (auto screen = weak.lock()) screen->viewTapped();
  });
  Value& wizard = account_screens::wizardRecord();
  auto field = nameTextField.lock();
  if (field) field->setDelegate(weakAs<ui::TextFieldDelegate>());
  // A name already in the record is shown as it is; otherwise the account name prefills the field
  // and is copied into "name", so a later load takes the first branch.
  if (wizard["name"].isString()) {
    if (field) field->setText(wizard["name"].string());
  } else {
    if (field) field->setText(wizard["NuvexaCloud"].stringValue());
    wizard.set("name", wizard["NuvexaCloud"]);
  }
  platform::NotificationCenter::defaultCenter().addObserver(
      this, ui::UIKeyboardWillShowNotification,
      [weak](const platform::Notification&) {
        if (auto screen = weak.lock()) screen->changeFrame();
      },
      nullptr, weak_from_this());
}

void NXUserRegister8ViewController::willMoveToParentViewController(
    const std::shared_ptr<ui::ViewController>& parent) {
  // A null parent means the screen is leaving its navigation, so the facade's delegate slots stop
  // pointing at it.
  if (!parent) facade()->releaseAccountDelegateSlots(*this);
}

void NXUserRegister8ViewController::back() {
  account_screens::pop(*this);
}

// ---- The nickname ----

bool NXUserRegister8ViewController::textFieldShouldChangeCharactersInRangeReplacementString(
    ui::TextField& field, platform::Utf16Range range, const std::string& replacement) {
  // Only the nickname field is limited; any other field accepts every edit.
  if (&field != nameTextField.lock().get()) return true;
  // The edit is checked against kLongestName; when it is refused, an alert appears and the field's
  // text stays as it was.
  if (account_text::typingAllowed(field.text(), range, replacement, kLongestName)) return true;
  account_alerts::show("", "用户昵称不能超过32个字符", L(messages::kOK));
  return false;
}

// Animates over kKeyboardSeconds to a new y; a negative y lifts the form above the keyboard, and 0
// puts it back at rest.
void NXUserRegister8ViewController::moveForm(double y) {
  if (!myScrollView) return;
  ui::View::animate(kKeyboardSeconds, [this, y] {
    myScrollView->setFrame({0, y, 320, kFormFrame.height()});
  });
}

void NXUserRegister8ViewController::changeFrame() {
  // Fixed lifts rather than the keyboard's height: -150 on a short phone, -100 otherwise.
  moveForm(ui::Screen::isShortPhone() ? -150 : -100);
}

void NXUserRegister8ViewController::viewTapped() {
  if (auto field = nameTextField.lock()) field->endEditing(true);
  moveForm(0);
}

void NXUserRegister8ViewController::TextField_DidEndOnExit() {
  viewTapped();
}

// A missing field counts as empty text. After trimming, the length must be 1 to 32: "  ab " gives
// 2 and passes, while "   " gives 0 and raises the alert.
bool NXUserRegister8ViewController::isnameRight() {
  auto field = nameTextField.lock();
  std::size_t length = account_text::length(account_text::trimmed(field ? field->text() : ""));
  if (length >= 1 && length <= kLongestName) return true;
  account_alerts::show(L(messages::kError), L("Username must be 1-32 characters"));
  return false;
}

// ---- The upload ----

Value NXUserRegister8ViewController::setAllUserDatasOfUpload() const {
  const Value& wizard = account_screens::wizardRecord();
  Value upload = Value::makeDictionary();
  // Keys whose wizard value is null are left out of the upload instead of being sent as null; some
  // keys are renamed, such as the gender key becoming "sex".
  auto copy = [&](const char* to, const char* from) {
    if (!wizard[from].isNull()) upload.set(to, wizard[from]);
  };
  copy("cloudSerialNumber", "cloudSerialNumber");
  copy("NuvexaCloud", "NuvexaCloud");
  copy("password", "password");
  // The nickname comes from the field, not from the record's "name", so an edit made without
  // leaving the field is still sent.
  if (auto field = nameTextField.lock()) upload.set("name", field->text());
  copy("sex", profile_wizard::kGender);
  copy("birthday", profile_wizard::kBirthday);
  copy("height", profile_wizard::kHeight);
  copy("weightCurrent", profile_wizard::kWeight);
  return upload;
}

// Disables the navigation bar as well, so back cannot be pressed while an upload is pending.
void NXUserRegister8ViewController::takeTouches(bool take) {
  view()->setUserInteractionEnabled(take);
  if (auto navigation = navigationController()) navigation->navigationBar()->setUserInteractionEnabled(take);
}

void NXUserRegister8ViewController::hideOverlay() {
  ui::ProgressOverlay::hideFrom(view(), true);
}

void NXUserRegister8ViewController::nextButtonPressed() {
  // Reachability is read first, but an invalid name is reported before any network error.
  bool reachable = facade()->cloudCommandNetWorkIsExistence();
  if (!isnameRight()) return;
  if (!reachable) {
    account_alerts::show(L(messages::kError), L(messages::kNetworkConnectionError));
    back();
    return;
  }
  // The overlay is shown and touches are turned off; every callback path turns touches back on.
  ui::ProgressOverlay::showOn(view(), true)->setLabelText(L(messages::kUploading));
  takeTouches(false);
  Value upload = setAllUserDatasOfUpload();
  // The facade holds a strong reference to this screen until a callback clears the slot.
  facade()->cloudUserDataUploadDelegate = strongAs<NXCloudUserDataUploadDelegate>();
  // Without the account's name or password the cloud client sends nothing and no answer comes; otherwise a
  // NO only means the request waits for the account's access token.
  bool startable = upload.contains("NuvexaCloud") && upload.contains("password");
  if (startable) facade()->cloudCommandUserUploadInfo(upload, Value(kQueueNub));
  // A request that cannot start goes straight through the network-error path, with an empty error
  // type and kUnknownReasons as its fallback, so the overlay clears and the screen pops.
  if (!startable) cloudUserDataUploadNetWorkError("", 0, Value(kQueueNub));
}

bool NXUserRegister8ViewController::editUserInfo() {
  const Value& wizard = account_screens::wizardRecord();
  auto context = StoreStack::shared().managedObjectContext();
  // One row per account: a row the account already has on the phone is brought up to date.
  myUser = NXUserDatabaseControllerYQ::getOneUserViaUserID(
      std::to_string(wizard["cloudSerialNumber"].integerValue()), context);
  // With no existing row, a new one is inserted into the same context.
  if (!myUser) myUser = context->insertNewObject<User>();
  // The trimmed account name is both stored on the row and used below to make it the current user.
  std::string name = account_text::trimmed(wizard["NuvexaCloud"].stringValue());
  myUser->setNuvexaCloud(name);
  myUser->setValue(wizard["password"], "password");
  myUser->setValue(wizard["cloudSerialNumber"], "cloudSerialNumber");
  if (auto field = nameTextField.lock()) myUser->setName(field->text());
  myUser->setValue(wizard[profile_wizard::kGender], "sex");
  myUser->setValue(wizard[profile_wizard::kBirthday], "birthday");
  myUser->setValue(wizard[profile_wizard::kHeight], "height");
  myUser->setValue(wizard[profile_wizard::kWeight], "weightCurrent");
  // The default portrait is set only when the row has none, so an existing portrait is kept.
  if (!myUser->portraitImage()) myUser->setPortraitImage(portraits::defaultPortraitPng(false));
  // If the save fails, the current user is left unchanged.
  if (!NXCommDataController::saveDataToCoredataLock(context)) return false;
  NXUserDatabaseControllerYQ::setCurrentUser(name);
  // The current user is read back from the database instead of keeping the inserted object.
  myUser = NXUserDatabaseControllerYQ::getCurrentUser();
  return true;
}

void NXUserRegister8ViewController::cloudUserDataUploadSuccess(const Value&, const Value&) {
  hideOverlay();
  facade()->cloudUserDataUploadDelegate = nullptr;
  // The delegate slot is already cleared here, so a later press sets it again and uploads again.
  if (!editUserInfo()) {
    // Nothing is entered on a profile the phone could not keep; the next press tries again.
    account_alerts::show(L(messages::kError), L(messages::kSyncingFailed));
    takeTouches(true);
    return;
  }
  // Touches come back only after the home screen has been pushed.
  enterApplication();
  takeTouches(true);
}

void NXUserRegister8ViewController::enterApplication() {
  std::shared_ptr<User> current = NXUserDatabaseControllerYQ::getCurrentUser();
  if (current) {
    // Missing values on the row are sent as empty strings or "0".
    facade()->setConfigureInfoWithUserName(current->NuvexaCloud().value_or(""),
                                           current->password().value_or(""),
                                           std::to_string(current->cloudSerialNumber().value_or(0)));
  }
  NXCommDataController::downloadBPKnowledgesData();
  platform::UserDefaults& defaults = platform::UserDefaults::standard();
  if (current) {
    defaults.setString("myCurrentUN", current->NuvexaCloud().value_or(""));
    defaults.synchronize();
    // Only the first time, while no member id is stored, the topic is unregistered before the id
    // is written and registered again after it.
    if (!defaults.has("CurrentMemberUserID")) {
      NXCommDataController::logoutPushTopic(kPushServerType);
      defaults.setString("CurrentMemberUserID", std::to_string(current->cloudSerialNumber().value_or(0)));
      NXCommDataController::registerPushTopic(kPushServerType);
      defaults.synchronize();
    }
  }
  // A home screen left from a guest's visit made its modules for the guest (a measuring screen that hides the
  // tab bar and searches only on its button): the new account starts a fresh one, as a sign-in does.
  HomeScreen::clearInstance();
  // After clearInstance, this call builds a new home screen; if none comes back, the screen stays
  // where it is.
  std::shared_ptr<HomeScreen> home = HomeScreen::sharedHomePage();
  if (!home) return;
  home->setPageFrom(kNormalUserLoginPageFrom);
  if (auto navigation = navigationController()) navigation->pushViewController(home->viewController(), true);
}

void NXUserRegister8ViewController::cloudUploadFail() {
  hideOverlay();
  account_alerts::show(L(messages::kError), L(messages::kSyncingFailed));
  takeTouches(true);
}

void NXUserRegister8ViewController::cloudUserDataUploadFailed(const std::string& code, const Value&) {
  facade()->cloudUserDataUploadDelegate = nullptr;
  // The code string is parsed as an integer: "204" gives 204, which matches kStalePassword, so
  // only the overlay is hidden before the warning.
  int number = Value(code).intValue();
  if (number != kStalePassword && number != kNoSuchAccount) {
    cloudUploadFail();
  } else {
    hideOverlay();
  }
  // The warning text is chosen from the number; both branches then pop and turn touches back on.
  account_alerts::show(L(messages::kWarning), L(messages::profileUploadFailureMessage(number)));
  back();
  takeTouches(true);
}

void NXUserRegister8ViewController::cloudUserDataUploadFailedUploadUserID(const std::string&, const Value&,
                                                                          const Value&, const Value&) {
  // The user ids are ignored; the screen pops without an alert.
  hideOverlay();
  back();
  takeTouches(true);
}

void NXUserRegister8ViewController::cloudUserDataUploadNetWorkError(const std::string& errorType, int,
                                                                    const Value&) {
  facade()->cloudUserDataUploadDelegate = nullptr;
  std::string message = messages::networkErrorMessage(errorType, messages::kUnknownReasons);
  takeTouches(true);
  std::weak_ptr<NXUserRegister8ViewController> weak = weakAs<NXUserRegister8ViewController>();
  // The alert, overlay and pop run on a later turn of the main run loop; if the screen is gone by
  // then, nothing happens.
  platform::RunLoop::main().post([weak, message] {
    auto screen = weak.lock();
    if (!screen) return;
    account_alerts::show(L(messages::kWarning), L(message));
    screen->hideOverlay();
    screen->back();
  });
}
