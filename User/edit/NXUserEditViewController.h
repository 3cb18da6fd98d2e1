#pragma once
// The profile editor of the signed-in account: photo, nickname, sex, birthday, height (always centimetres)
// and weight (always kilograms), edited into a dictionary of the screen's own; the account name is shown.
// "更新" sends the units and the profile to the cloud and, once the cloud took the profile, keeps it in the
// account's row; going back drops the changes. It also carries the change of password and the logout.
//
// Its work is split by concern: this file's .cpp (loading, filling, nickname, sex buttons, photo, keyboard
// and toolbar), NXUserEditWheels.cpp (the birthday, height, weight and sex wheels), NXUserEditSave.cpp
// (the update) and NXUserEditLogout.cpp (the logout).

#include <memory>
#include <optional>
#include <string>

#include "User/edit/ProfileEditorValues.h"
#include "platform/foundation/Value.h"
#include "platform/ui/controllers/ViewController.h"
#include "platform/ui/media/ImagePickerController.h"
#include "platform/ui/pickers/PickerView.h"
#include "platform/ui/text/TextField.h"
#include "store/model/User.h"

namespace ui {
class Button;
class DatePicker;
class ImageView;
class Label;
class ScrollView;
class Toolbar;
}  // namespace ui

class NXUserEditViewController : public ui::ViewController,
                                 public ui::TextFieldDelegate,
                                 public ui::PickerViewDataSource,
                                 public ui::PickerViewDelegate,
                                 public ui::ImagePickerControllerDelegate {
 public:
  using Value = platform::Value;

  static constexpr std::size_t kLongestName = 32;
  static constexpr double kFormOffset = 140;
  static constexpr double kPhotoSide = 120;
  static constexpr int kHeightWheelTag = 200;
  static constexpr int kWeightWheelTag = 201;
  static constexpr int kUnitOperationQueueNub = 24;
  static constexpr int kProfileUploadQueueNub = 423;

  NXUserEditViewController();

  void viewDidLoad() override;
  void back();

  // ---- Filling and the fields ----
  void initUserInfo();
  void initAllUserInfo();
  void nameLengthdective();
  bool isnameRight();
  void sexChanged(bool female);
  void setTextFieldValue(ui::TextField& field);
  void textFieldDidBeginEditing(ui::TextField& field) override;
  void textFieldDidEndEditing(ui::TextField& field) override;
  bool textFieldShouldReturn(ui::TextField& field) override;
  void nextUserText();
  void resignKeyBoard();
  void hidebackButton();
  void nothidebackButton();

  // ---- Photo ----
  void takePhoto();
  void takePhotoOrChoosePhoto(int index);
  void imagePickerControllerDidFinishPickingMediaWithInfo(ui::ImagePickerController& picker,
                                                          const ui::ImagePickerMediaInfo& info) override;
  void imagePickerControllerDidCancel(ui::ImagePickerController& picker) override;

  // ---- Wheels (NXUserEditWheels.cpp) ----
  void initBirthdayPickerView();
  void initWithHeightPickerView();
  void initWithWeightPickerView();
  void setweightPickerViewValue();
  void initWithGenderPickerView();
  void datePickerChanged();
  int numberOfComponentsInPickerView(ui::PickerView& picker) override;
  int pickerViewNumberOfRowsInComponent(ui::PickerView& picker, int component) override;
  double pickerViewWidthForComponent(ui::PickerView& picker, int component) override;
  std::optional<std::string> pickerViewTitleForRowForComponent(ui::PickerView& picker, int row,
                                                               int component) override;
  void pickerViewDidSelectRowInComponent(ui::PickerView& picker, int row, int component) override;

  // ---- Update (NXUserEditSave.cpp) and logout (NXUserEditLogout.cpp) ----
  void updateButtonPressed();
  Value setAllUserDatasOfUpload();
  // False when the store could not keep the profile.
  bool editUserInfo();
  void logoutButtonPressed();
  void processLogout();

  // ---- State ----
  Value userInfoDic = Value::makeDictionary();
  std::shared_ptr<User> myUser;
  std::optional<platform::Date> editPhotoDate;
  std::weak_ptr<ui::TextField> beginingEditTextField;
  std::shared_ptr<ui::Toolbar> toolbar;
  int myHeight1 = 0;
  double myTransWeightYQ = 0;
  std::string weightTextStr;
  std::string birthdateStr;
  std::shared_ptr<ui::DatePicker> birthdayPickerView;
  std::shared_ptr<ui::PickerView> heightPickView, weightPickerView, genderPickerView;

  // ---- Outlets ----
  std::shared_ptr<ui::ImageView> photoImage;
  std::shared_ptr<ui::TextField> nameTextField, sexTextField, heightTextField, weightTextField,
      birthdayTextField, phoneNumberTextField;
  std::shared_ptr<ui::ScrollView> myScrollview;
  std::shared_ptr<ui::Button> maleButton, femaleButton, editPasswordBtn, updatepasswordBtn, logoutButton;
  std::shared_ptr<ui::Label> nameLabel, sexLabel, heightLabel, weightLabel, birthdayLabel, emailLabel,
      passwordLabel;

 private:
  void markSexButton(bool female);
  void showPhoto(const ui::ImagePtr& photo);
  void scrollForm(double offset);
  // Leaves after an update's answer without going back: the alert is up, then the editor goes.
  void leaveAfter(const std::string& title, const std::string& message, bool popOnButton);
  void presentPicker(ui::ImagePickerControllerSourceType source);
  // A wheel of this editor's, as the field's input view under the toolbar.
  std::shared_ptr<ui::PickerView> makeWheel(int tag, const std::shared_ptr<ui::TextField>& field);
  platform::Date latestBirthday_;
};
