// The profile editor's update: the units (centimetres and kilograms) and the profile go to the cloud, the
// profile as a family member record of the account itself; once the cloud takes it the account's row is
// updated and saved. Every exit closes the editor.

#include "User/common/AccountAlerts.h"
#include "User/common/AccountCloud.h"
#include "User/common/AccountMessages.h"
#include "User/common/AccountScreens.h"
#include "User/edit/NXUserEditViewController.h"
#include "common/notifications/AccountNotifications.h"
#include "common/statistics/StatisticsData.h"
#include "common/statistics/StatisticsVocabulary.h"
#include "common/units/NXCommUnitClass.h"
#include "platform/foundation/NotificationCenter.h"
#include "platform/foundation/RunLoop.h"
#include "platform/ui/alerts/ProgressOverlay.h"
#include "platform/ui/pickers/DatePicker.h"
#include "store/NXCommDataController.h"
#include "store/NXLoginUserDatabaseControll.h"
#include "store/NXUserDatabaseControllerYQ.h"
#include "store/StoreStack.h"

using account_cloud::facade;

namespace messages = account_messages;
namespace values = profile_editor;
using account_alerts::L;
using platform::Value;

namespace {

// Units the unit operation leaves as they are.
constexpr int kUnchanged = 2;

}  // namespace

void NXUserEditViewController::updateButtonPressed() {
  StatisticsData::getRecordCalculateEvent(statistics_vocabulary::kCategoryMe,
                                          statistics_vocabulary::kEventUpdate);
  // A field still being edited puts its value into the record only as its editing ends.
  resignKeyBoard();
  // Reachability is read before the name check but acted on only after it. A bad name returns with
  // the back button still shown.
  bool reachable = facade()->cloudCommandNetWorkIsExistence();
  if (!isnameRight()) return;
  // The back button stays hidden while the update runs; every path through `leaveAfter` shows it
  // again.
  hidebackButton();
  if (!reachable) {
    leaveAfter(L(messages::kError), L(messages::kNetworkConnectionError), false);
    return;
  }
  // The row is read again so the upload and the later save use the current account.
  myUser = NXUserDatabaseControllerYQ::getCurrentUser();
  if (!myUser) return;
  ui::ProgressOverlay::showOn(view(), true)->setLabelText(L(messages::kUploading));
  // The account name and the cloud serial number, as a decimal string, identify the owner. A
  // missing serial number becomes "0".
  std::string name = myUser->NuvexaCloud().value_or("");
  std::string owner = std::to_string(myUser->cloudSerialNumber().value_or(0));
  // Only the height and weight slots carry units; the other slots pass `kUnchanged`. This call
  // takes no callbacks, and the profile upload is started without waiting for it.
  facade()->cloudCommandSyncBPUnit(kUnchanged, kUnchanged, values::heightUnitNumber(values::kHeightUnit),
                                   values::weightUnitNumber(values::kWeightUnit), kUnchanged, name,
                                   myUser->password().value_or(""), owner, Value(kUnitOperationQueueNub));
  Value record = setAllUserDatasOfUpload();
  std::weak_ptr<NXUserEditViewController> weak = weakAs<NXUserEditViewController>();
  facade()->cloudCommandFamilyMembersUploadWithUserName(
      name, owner, record,
      [weak](const Value&) {
        auto screen = weak.lock();
        if (!screen) return;
        ui::ProgressOverlay::hideFrom(screen->view(), true);
        facade()->cloudUserDataUploadDelegate = nullptr;
        if (!screen->editUserInfo()) {
          screen->leaveAfter(L(messages::kWarning), "更新失败", false);
          return;
        }
        platform::NotificationCenter::defaultCenter().post(kRefreshUserImageAndNameNotification);
        screen->leaveAfter("", L("Update Successful"), true);
      },
      [weak](const std::string&) {
        if (auto screen = weak.lock()) screen->leaveAfter(L(messages::kWarning), "更新失败", false);
      },
      Value(kProfileUploadQueueNub));
}

void NXUserEditViewController::leaveAfter(const std::string& title, const std::string& message,
                                          bool popOnButton) {
  // When `popOnButton` is true, the pop waits for the alert's button and goes through a weak
  // reference, so an editor that is already gone is not touched. Otherwise the editor is popped
  // right away and the alert outlives it.
  std::weak_ptr<NXUserEditViewController> weak = weakAs<NXUserEditViewController>();
  std::function<void()> onButton;
  if (popOnButton) {
    onButton = [weak] {
      if (auto screen = weak.lock()) account_screens::pop(*screen);
    };
  }
  account_alerts::show(title, message, L(messages::kOK), std::move(onButton));
  nothidebackButton();
  if (!popOnButton) account_screens::pop(*this);
}

// Builds the uploaded record from the row's ids, the edited dictionary, the birthday wheel and the
// photo in the login store.
platform::Value NXUserEditViewController::setAllUserDatasOfUpload() {
  std::shared_ptr<User> user = NXUserDatabaseControllerYQ::getCurrentUser();
  values::ProfileRecordFacts facts;
  facts.familyId = user ? user->valueForKey("fId") : Value();
  facts.cloudUserNumber = user ? user->valueForKey("cloudSerialNumber") : Value();
  facts.name = userInfoDic["name"];
  facts.sex = userInfoDic["sex"];
  facts.height = userInfoDic["height"];
  facts.weight = userInfoDic["weight"];
  facts.birthday = birthdayPickerView->date();
  std::optional<platform::Date> stored = user ? user->portraitImageTS() : std::nullopt;
  // The photo counts as changed unless both dates exist and are equal. Picking a photo sets
  // `editPhotoDate` to now, which differs from the stored stamp. Two missing dates also count as a
  // change.
  facts.photoChanged = !editPhotoDate || !stored || *editPhotoDate != *stored;
  facts.photo = NXLoginUserDatabaseControll::getUserPhoto();
  facts.now = platform::RunLoop::main().wallNow();
  return values::profileRecord(facts);
}

bool NXUserEditViewController::editUserInfo() {
  // A field still being edited is committed first, so the row gets its latest value.
  if (auto editing = beginingEditTextField.lock(); editing && editing->isEditing()) {
    setTextFieldValue(*editing);
    editing->endEditing(true);
  }
  if (!myUser) return false;
  myUser->setPortraitImage(NXLoginUserDatabaseControll::getUserPhoto());
  myUser->setPortraitImageTS(editPhotoDate);
  myUser->setValue(userInfoDic["name"], "name");
  myUser->setValue(userInfoDic["sex"], "sex");
  myUser->setBirthday(birthdayPickerView->date());
  // The age is reset to 0 whenever the birthday is written.
  myUser->setAge(0);
  myUser->setValue(userInfoDic["height"], "height");
  myUser->setValue(userInfoDic["weight"], "weightCurrent");
  const platform::Value* remember = userInfoDic.find("rememberPassword");
  // When the dictionary has no "rememberPassword" key, remembering the password is set to true.
  myUser->setIsRememberPassword(remember ? remember->boolValue() : true);
  // A failed save returns before the units change, so the unit settings change only together with
  // a saved profile.
  if (!NXCommDataController::saveDataToCoredataLock(StoreStack::shared().managedObjectContext()))
    return false;
  NXCommUnitClass::changHeightUnit(values::kHeightUnit);
  NXCommUnitClass::changWeightUnit(values::kWeightUnit);
  return true;
}
