/*
 * A profile editor loaded from an interface file and registered by name, both as that file's owner
 * and as a screen built without arguments. The constructor binds outlets and actions.
 * `viewDidLoad` sets up the bar, labels, toolbar and field delegates, then fills `userInfoDic`
 * from the current account's row and shows it in the fields. Field edits, the sex buttons and the
 * photo picker write into `userInfoDic`, `editPhotoDate` and the login store's photo. The update
 * and logout read those later; going back leaves the row untouched.
 */
#include "User/edit/NXUserEditViewController.h"

#include "User/common/AccountAlerts.h"
#include "User/common/AccountScreens.h"
#include "User/common/AccountText.h"
#include "User/password/NXChangePasswordViewController.h"
#include "User/validators/NXVerifyMethodsYQ.h"
#include "common/dates/Birthdays.h"
#include "common/shell/HomeScreen.h"
#include "common/shell/ScreenRegistry.h"
#include "common/statistics/StatisticsData.h"
#include "common/statistics/StatisticsVocabulary.h"
#include "common/styling/InputWheels.h"
#include "common/styling/NXCommUIClass.h"
#include "platform/foundation/NotificationCenter.h"
#include "platform/foundation/RunLoop.h"
#include "platform/foundation/Utf16.h"
#include "platform/ui/alerts/AlertController.h"
#include "platform/ui/bars/BarItem.h"
#include "platform/ui/bars/NavigationItem.h"
#include "platform/ui/bars/Toolbar.h"
#include "platform/ui/geometry/Screen.h"
#include "platform/ui/interface/InterfaceOwners.h"
#include "platform/ui/scroll/ScrollView.h"
#include "platform/ui/views/Button.h"
#include "platform/ui/views/ImageView.h"
#include "platform/ui/views/Label.h"
#include "store/NXLoginUserDatabaseControll.h"
#include "store/NXUserDatabaseControllerYQ.h"

namespace vocabulary = statistics_vocabulary;
using account_alerts::L;

namespace {

const ui::InterfaceOwnerRegistration kInterface("NXUserEditViewController",
                                                [] { return std::make_shared<NXUserEditViewController>(); });

// Registered without arguments, so `account_screens::make` can build the editor from its name
// alone.
const ScreenRegistration kScreen("NXUserEditViewController", [](const ScreenArguments&) {
  return std::make_shared<NXUserEditViewController>();
});

// Posted on every back.
constexpr char kStartFlurryTimerNotification[] = "startFlurryTimer";
constexpr double kPhotoCornerRadius = 38.5;
const ui::Color kAccent = ui::Color::rgb(255, 102, 51);
const ui::Color kMarkedTitle = ui::Color::rgb(65, 181, 232);
const ui::Color kUnmarkedTitle = ui::Color::withWhite(0.6);

}  // namespace

// Outlet and action names must match the interface file, including the trailing colons of action
// names.
NXUserEditViewController::NXUserEditViewController() : ViewController("NXUserEditViewController") {
  outlet("photoImage", photoImage);
  outlet("nameTextField", nameTextField);
  outlet("sexTextField", sexTextField);
  outlet("heightTextField", heightTextField);
  outlet("weightTextField", weightTextField);
  outlet("birthdayTextField", birthdayTextField);
  outlet("phoneNumberTextField", phoneNumberTextField);
  outlet("myScrollview", myScrollview);
  outlet("maleButton", maleButton);
  outlet("femaleButton", femaleButton);
  outlet("editPasswordBtn", editPasswordBtn);
  outlet("updatepasswordBtn", updatepasswordBtn);
  outlet("logoutButton", logoutButton);
  outlet("nameLabel", nameLabel);
  outlet("sexLabel", sexLabel);
  outlet("heightLabel", heightLabel);
  outlet("weightLabel", weightLabel);
  outlet("birthdayLabel", birthdayLabel);
  outlet("emailLabel", emailLabel);
  outlet("passwordLabel", passwordLabel);
  action("takePhoto:", [this](ui::Object&) { takePhoto(); });
  action("nameLengthdective:", [this](ui::Object&) { nameLengthdective(); });
  // Only the female button picks female; any other sender counts as male.
  action("sexChanged:", [this](ui::Object& sender) { sexChanged(&sender == femaleButton.get()); });
  action("logoutButtonPressed:", [this](ui::Object&) { logoutButtonPressed(); });
  action("editPasswordButtonPressed:", [this](ui::Object&) {
    account_screens::push(*this, std::make_shared<NXChangePasswordViewController>());
  });
}

void NXUserEditViewController::viewDidLoad() {
  StatisticsData::getRecordPage(vocabulary::kPageProfile);
  // The home page index is set to 2 while the editor is open; `back` sets it to 1.
  if (auto home = HomeScreen::existingHomePage()) home->setCurrentPage(2);
  if (ui::Screen::isShortPhone() && myScrollview) {
    // On short phones the scroll view gets a fixed 320×484 frame with a 568 content height, so the
    // whole form can be scrolled to.
    myScrollview->setFrame({0, 0, 320, 484});
    myScrollview->setContentSize({320, 568});
  }
  std::weak_ptr<NXUserEditViewController> weak = weakAs<NXUserEditViewController>();
  // The bar items hold the editor weakly, so the editor does not keep itself alive through its own
  // bar.
  account_screens::dressNavigation(*this, "个人信息", [weak] {
    if (auto screen = weak.lock()) screen->back();
  });
  auto update = std::make_shared<ui::BarButtonItem>(L("更新"), ui::BarButtonItemStyle::Plain,
                                                    [weak](ui::BarButtonItem&) {
                                                      if (auto screen = weak.lock())
                                                        screen->updateButtonPressed();
                                                    });
  update->setTintColor(kAccent);
  navigationItem()->setRightBarButtonItem(update);
  if (photoImage) {
    photoImage->layer().setCornerRadius(kPhotoCornerRadius);
    photoImage->setClipsToBounds(true);
  }
  myUser = NXUserDatabaseControllerYQ::getCurrentUser();
  // The phone field shows the account name read from the row.
  if (phoneNumberTextField && myUser) phoneNumberTextField->setText(myUser->NuvexaCloud().value_or(""));
  for (const auto& [label, text] : {std::pair{nameLabel, "昵称"},
                                    {sexLabel, "性别"},
                                    {heightLabel, "身高"},
                                    {weightLabel, "体重"},
                                    {birthdayLabel, "生日"},
                                    {emailLabel, "Email"},
                                    {passwordLabel, "绑定手机号"}}) {
    if (label) label->setText(L(text));
  }
  if (logoutButton) logoutButton->setTitle(L("退出当前账户"));
  if (editPasswordBtn) {
    editPasswordBtn->titleLabel()->setAdjustsFontSizeToFitWidth(true);
    editPasswordBtn->titleLabel()->setMinimumScaleFactor(0.1);
  }
  if (updatepasswordBtn) updatepasswordBtn->setTitle(L("更新"));

  // The toolbar must exist before `initUserInfo`, which sets it as the name field's accessory
  // view. Its buttons move to the next field and end typing.
  toolbar = input_wheels::makeToolbar(
      view()->bounds().width(),
      [weak] {
        if (auto screen = weak.lock()) screen->nextUserText();
      },
      [weak] {
        if (auto screen = weak.lock()) screen->resignKeyBoard();
      });
  // The phone number field gets no delegate, so it is not tracked, committed or part of the
  // next-field order.
  for (const auto& field : {nameTextField, sexTextField, heightTextField, weightTextField, birthdayTextField})
    if (field) field->setDelegate(weakAs<ui::TextFieldDelegate>());
  // `initUserInfo` fills the dictionary and builds the wheels. `initAllUserInfo` then reads that
  // dictionary into the fields, so this order is needed.
  initUserInfo();
  initAllUserInfo();
}

void NXUserEditViewController::back() {
  // Changes are dropped because only `editUserInfo` writes to the row, and it runs only on an
  // update.
  if (auto home = HomeScreen::existingHomePage()) home->setCurrentPage(1);
  platform::NotificationCenter::defaultCenter().post(kStartFlurryTimerNotification);
  account_screens::pop(*this);
}

// ---- Filling ----

void NXUserEditViewController::initUserInfo() {
  myUser = NXUserDatabaseControllerYQ::getCurrentUser();
  if (!myUser) return;
  // For an account whose name passes the third-user format check, the change of password is
  // disabled and greyed.
  if (NXVerifyMethodsYQ::isValidateThirdUserFormatter(myUser->NuvexaCloud()) && editPasswordBtn) {
    editPasswordBtn->setEnabled(false);
    editPasswordBtn->setTitleColor(ui::Color::grayColor());
  }
  userInfoDic = Value::makeDictionary();
  // Starting from the stored stamp makes the upload report the photo unchanged unless a new one is
  // picked.
  editPhotoDate = myUser->portraitImageTS();
  for (const auto& [key, attribute] : {std::pair{"name", "name"},
                                       {"sex", "sex"},
                                       {"birthday", "birthday"},
                                       {"height", "height"},
                                       {"weight", "weightCurrent"}}) {
    Value value = myUser->valueForKey(attribute);
    // Null attributes are left out, so `userInfoDic` holds only keys the row has values for. The
    // weight comes from "weightCurrent".
    if (!value.isNull()) userInfoDic.set(key, value);
  }
  if (nameTextField) nameTextField->setInputAccessoryView(toolbar);
  initBirthdayPickerView();
  initWithHeightPickerView();
  initWithWeightPickerView();
  initWithGenderPickerView();
}

void NXUserEditViewController::initAllUserInfo() {
  if (!myUser) return;
  ui::ImagePtr photo = NXUserDatabaseControllerYQ::getPhotoOfUser(myUser->portraitImage(), 0);
  // The row's photo is copied into the login store, so the upload and the save read it unless a
  // new one is picked. With no photo, the store receives nullopt.
  NXLoginUserDatabaseControll::SavePhoto(photo ? photo->pngData() : std::nullopt);
  showPhoto(photo);
  if (nameTextField) nameTextField->setText(userInfoDic["name"].stringValue());
  if (maleButton) maleButton->setTitle("男");
  if (femaleButton) femaleButton->setTitle("女");
  // Any nonzero sex marks the female button, matching the 1 or 0 that `sexChanged` stores.
  markSexButton(userInfoDic["sex"].integerValue() != 0);
  // The birthday text is empty when the row has no birthday.
  birthdateStr = myUser->birthday() ? birthdays::text(*myUser->birthday()) : "";
  if (birthdayTextField) birthdayTextField->setText(birthdateStr);
  if (heightTextField) heightTextField->setText(profile_editor::heightFieldText(myUser->height()));
  // A missing sex shows as male.
  if (sexTextField) sexTextField->setText(myUser->sex().value_or(0) == 0 ? "男" : "女");
}

void NXUserEditViewController::showPhoto(const ui::ImagePtr& photo) {
  if (photoImage) photoImage->setImage(photo);
}

// ---- Nickname and sex ----

void NXUserEditViewController::nameLengthdective() {
  if (!nameTextField) return;
  const std::string& text = nameTextField->text();
  // The length is measured after trimming, but the untrimmed text is cut to its first 32 UTF-16
  // units. Two spaces plus 32 letters measure 32 and stay whole; 33 letters are cut to 32.
  if (account_text::length(account_text::trimmed(text)) > kLongestName)
    nameTextField->setText(platform::utf16Substring(text, {0, kLongestName}));
}

bool NXUserEditViewController::isnameRight() {
  // Passes for any name that is not blank after trimming; its length is held down as it is typed,
  // by `nameLengthdective`.
  if (nameTextField && !account_text::trimmed(nameTextField->text()).empty()) return true;
  account_alerts::show(L("Error"), L("用户名称必须为1-32个字符"));
  return false;
}

void NXUserEditViewController::markSexButton(bool female) {
  for (const auto& [button, marked] : {std::pair{maleButton, !female}, {femaleButton, female}}) {
    if (!button) continue;
    // The marked button gets the blue title and the background image. The other gets the grey
    // title and no background.
    button->setTitleColor(marked ? kMarkedTitle : kUnmarkedTitle);
    button->setBackgroundImage(marked ? ui::Image::named("kovaProfile-2") : nullptr);
  }
}

void NXUserEditViewController::sexChanged(bool female) {
  markSexButton(female);
  userInfoDic.set("sex", female ? 1 : 0);
}

// ---- Keyboard, toolbar and committing ----

void NXUserEditViewController::scrollForm(double offset) {
  if (myScrollview) myScrollview->setContentOffset({0, offset}, true);
}

// The field is remembered weakly for `nextUserText`, `resignKeyBoard` and `editUserInfo`. The form
// scrolls to 140, or on short phones to 172 for height and 216 for weight.
void NXUserEditViewController::textFieldDidBeginEditing(ui::TextField& field) {
  beginingEditTextField = field.strongAs<ui::TextField>();
  double offset = kFormOffset;
  if (ui::Screen::isShortPhone() && &field == heightTextField.get()) offset += 32;
  if (ui::Screen::isShortPhone() && &field == weightTextField.get()) offset += 76;
  scrollForm(offset);
}

void NXUserEditViewController::textFieldDidEndEditing(ui::TextField& field) {
  setTextFieldValue(field);
  // The value is committed before the field is forgotten, so ending by any route keeps it.
  beginingEditTextField.reset();
}

bool NXUserEditViewController::textFieldShouldReturn(ui::TextField&) {
  return true;
}

void NXUserEditViewController::setTextFieldValue(ui::TextField& field) {
  if (&field == heightTextField.get()) {
    // The height comes from `myHeight1`, which the wheels keep, not from the field's text. The
    // name is stored trimmed, and other fields are not written here.
    userInfoDic.set("height", static_cast<double>(myHeight1));
  } else if (&field == nameTextField.get()) {
    userInfoDic.set("name", account_text::trimmed(field.text()));
  }
}

void NXUserEditViewController::nextUserText() {
  auto editing = beginingEditTextField.lock();
  const std::shared_ptr<ui::TextField> order[] = {nameTextField, birthdayTextField, sexTextField,
                                                  heightTextField, weightTextField};
  // The weight field is the last in the order, so next ends the typing.
  if (editing && editing == weightTextField) {
    resignKeyBoard();
    return;
  }
  // The order is name, birthday, sex, height, weight. A field outside it, no field being edited or
  // a missing next outlet does nothing.
  for (std::size_t i = 0; i + 1 < std::size(order); ++i) {
    if (editing && editing == order[i] && order[i + 1]) {
      order[i + 1]->becomeFirstResponder();
      return;
    }
  }
}

void NXUserEditViewController::resignKeyBoard() {
  // Ending the edit runs `textFieldDidEndEditing`, which commits the value. The form then scrolls
  // back to the top.
  if (auto editing = beginingEditTextField.lock(); editing && editing->isEditing()) editing->endEditing(true);
  scrollForm(0);
}

void NXUserEditViewController::hidebackButton() {
  NXCommUIClass::customHideBackButton(true, navigationItem());
}

void NXUserEditViewController::nothidebackButton() {
  NXCommUIClass::customHideBackButton(false, navigationItem());
}

// ---- Photo ----

void NXUserEditViewController::takePhoto() {
  StatisticsData::getRecordCalculateEvent(vocabulary::kCategoryMe, vocabulary::kEventProfilePhoto);
  auto sheet = std::make_shared<ui::AlertController>("", "", ui::AlertControllerStyle::ActionSheet);
  std::weak_ptr<NXUserEditViewController> weak = weakAs<NXUserEditViewController>();
  sheet->addAction({L("取消"), ui::AlertActionStyle::Cancel, nullptr});
  // Index 0 is the camera and index 1 is the photo library. `takePhotoOrChoosePhoto` ignores any
  // other index.
  sheet->addAction({L("拍照"), ui::AlertActionStyle::Default, [weak](const ui::AlertAction&) {
                      if (auto screen = weak.lock()) screen->takePhotoOrChoosePhoto(0);
                    }});
  sheet->addAction({L("选择现有照片"), ui::AlertActionStyle::Default, [weak](const ui::AlertAction&) {
                      if (auto screen = weak.lock()) screen->takePhotoOrChoosePhoto(1);
                    }});
  presentViewController(sheet, true);
}

void NXUserEditViewController::takePhotoOrChoosePhoto(int index) {
  using Source = ui::ImagePickerControllerSourceType;
  if (index == 0) {
    if (ui::ImagePickerController::isSourceTypeAvailable(Source::Camera)) {
      presentPicker(Source::Camera);
    } else {
      // A missing camera shows an alert instead of a picker.
      account_alerts::show(L("抱歉"), L("设备不支持相机功能"), L("I Know"));
    }
  } else if (index == 1) {
    if (ui::ImagePickerController::isSourceTypeAvailable(Source::PhotoLibrary)) {
      presentPicker(Source::SavedPhotosAlbum);
    } else {
      account_alerts::show("", L("存取照片错误"), L("关闭"));
    }
  }
}

void NXUserEditViewController::presentPicker(ui::ImagePickerControllerSourceType source) {
  auto picker = std::make_shared<ui::ImagePickerController>();
  picker->setSourceType(source);
  // Editing is allowed, so the picker can hand back the cropped `editedImage` that the finish
  // handler uses.
  picker->setAllowsEditing(true);
  picker->setDelegate(weakAs<ui::ImagePickerControllerDelegate>());
  presentViewController(picker, true);
}

void NXUserEditViewController::imagePickerControllerDidFinishPickingMediaWithInfo(
    ui::ImagePickerController& picker, const ui::ImagePickerMediaInfo& info) {
  if (info.editedImage) {
    ui::Size size = info.editedImage->size();
    // The longer side is scaled to 120. For 600×400 the scale is 0.2, giving 120×80.
    double scale = kPhotoSide / (size.width > size.height ? size.width : size.height);
    ui::ImagePtr thumbnail = NXUserDatabaseControllerYQ::getThumbnails(
        info.editedImage, {size.width * scale, size.height * scale});
    NXLoginUserDatabaseControll::SavePhoto(thumbnail ? thumbnail->pngData() : std::nullopt);
    // A new stamp marks the photo as changed for the upload and is saved to the row by
    // `editUserInfo`.
    editPhotoDate = platform::RunLoop::main().wallNow();
    showPhoto(thumbnail);
  }
  // The picker is dismissed even when there is no edited image, and then nothing else changes.
  picker.dismissViewController(true);
}

void NXUserEditViewController::imagePickerControllerDidCancel(ui::ImagePickerController& picker) {
  picker.dismissViewController(true);
}
