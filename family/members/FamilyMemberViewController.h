#pragma once
// The screen of one family member: portrait, name, birthday, sex, height and weight. In add mode
// ("添加家人信息") an empty form whose complete button adds the member at the cloud and reloads the family;
// in view and edit mode ("个人信息") the member's form, refreshed from the member's cloud profile when the
// screen opens, whose "保存" sends the changes in the member's own name and keeps them.
//
// Split by concern: this file's .cpp (opening, the form and its fields, the toolbar, alerts, closing),
// FamilyMemberWheels.cpp (the birthday, sex, height and weight wheels), FamilyMemberPortrait.cpp (the
// photo), FamilyMemberAdd.cpp (adding) and FamilyMemberProfile.cpp (the profile refresh and the save).

#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <utility>

#include "family/members/FamilyMemberForm.h"
#include "family/support/CloudWait.h"
#include "platform/foundation/Value.h"
#include "platform/ui/alerts/ActionSheet.h"
#include "platform/ui/alerts/AlertView.h"
#include "platform/ui/controllers/ViewController.h"
#include "platform/ui/media/ImagePickerController.h"
#include "platform/ui/pickers/PickerView.h"
#include "platform/ui/text/TextField.h"

class MemberUser;
class NXCloud4CoreClass;
class NXCloudUserDataDownloadDelegate;

namespace ui {
class Button;
class DatePicker;
class ImageView;
class ScrollView;
class Toolbar;
}  // namespace ui

class FamilyMemberViewController : public ui::ViewController,
                                   public ui::TextFieldDelegate,
                                   public ui::PickerViewDataSource,
                                   public ui::PickerViewDelegate,
                                   public ui::ImagePickerControllerDelegate,
                                   public ui::ActionSheetDelegate,
                                   public ui::AlertViewDelegate {
 public:
  using Value = platform::Value;

  static constexpr int kHeightWheelTag = 200;
  static constexpr int kWeightWheelTag = 201;
  static constexpr int kLongNameAlertTag = 20000;
  static constexpr int kAddedAlertTag = 3000;
  static constexpr int kAddFailedAlertTag = 4000;
  static constexpr int kSavedAlertTag = 1000;
  static constexpr int kSaveFailedAlertTag = 2000;

  FamilyMemberViewController();
  ~FamilyMemberViewController() override;

  const std::string& pageFrome() const { return pageFrome_; }
  void setPageFrome(std::string pageFrome) { pageFrome_ = std::move(pageFrome); }
  const std::shared_ptr<MemberUser>& memberUser() const { return memberUser_; }
  void setMemberUser(std::shared_ptr<MemberUser> member) { memberUser_ = std::move(member); }
  bool isViewMode() const { return pageFrome_ == family_form::kViewMode; }

  void viewDidLoad() override;
  void back();

  // ---- The form ----
  void fillForm();
  void nameLengthdective();
  bool isnameRight();
  bool isLegalInformation();
  void textFieldDidBeginEditing(ui::TextField& field) override;
  void textFieldDidEndEditing(ui::TextField& field) override;
  bool textFieldShouldReturn(ui::TextField& field) override;
  void nextField();
  void doneEditing();
  void alertViewClickedButtonAtIndex(ui::AlertView& alert, int index) override;

  // ---- Wheels (FamilyMemberWheels.cpp) ----
  void datePickerChanged();
  int numberOfComponentsInPickerView(ui::PickerView& picker) override;
  int pickerViewNumberOfRowsInComponent(ui::PickerView& picker, int component) override;
  double pickerViewWidthForComponent(ui::PickerView& picker, int component) override;
  std::optional<std::string> pickerViewTitleForRowForComponent(ui::PickerView& picker, int row,
                                                               int component) override;
  void pickerViewDidSelectRowInComponent(ui::PickerView& picker, int row, int component) override;

  // ---- Portrait (FamilyMemberPortrait.cpp) ----
  void takePhoto();
  void takePhotoOrChoosePhoto(int index);
  void actionSheetClickedButtonAtIndex(ui::ActionSheet& sheet, int index) override;
  void imagePickerControllerDidFinishPickingMediaWithInfo(ui::ImagePickerController& picker,
                                                          const ui::ImagePickerMediaInfo& info) override;
  void imagePickerControllerDidCancel(ui::ImagePickerController& picker) override;

  // ---- Adding (FamilyMemberAdd.cpp) ----
  void completeButtonPressed();
  void creatMemberSuccess();

  // ---- Profile refresh and saving (FamilyMemberProfile.cpp) ----
  void downloadProfile();
  void profileDownloaded(const Value& profile);
  void profileRefused();
  void profileNotDelivered(const std::string& code);
  void modifyFamilyMemberInfoButton();
  Value setAllUserDatasOfUpload();

  // ---- State ----
  Value userInfoDic = Value::makeDictionary();
  int myHeight1 = family_form::kDefaultHeight;
  double myTransWeightYQ = family_form::kDefaultWeight;
  std::string selectedWeight;
  double ditals = 0;
  std::shared_ptr<ui::DatePicker> birthdayPickerView;
  std::shared_ptr<ui::PickerView> sexPickerView, heightPickerView, weightPickerView;
  std::shared_ptr<ui::Toolbar> toolbar;

  // ---- Outlets ----
  std::shared_ptr<ui::ScrollView> myScrollView;
  std::shared_ptr<ui::ImageView> portraitImageView;
  std::shared_ptr<ui::TextField> nameTextField, birthdayTextField, sexTextField, heightTextField,
      weightTextField;
  std::shared_ptr<ui::Button> completeButton;

 private:
  // The system's alerts and sheets are alert controllers from 8.0 on.
  static bool hasAlertControllers();
  void buildToolbar();
  void showTexts(const family_form::FormTexts& texts);
  void showPortrait();
  void scrollForm(double offset);
  std::shared_ptr<ui::TextField> editingField() const { return editingField_.lock(); }
  // The form's value of `key` (null when the form has none), read without adding the key.
  const Value& formValue(std::string_view key) const { return std::as_const(userInfoDic)[key]; }
  // An alert with one button ("OK" unless given); the screen answers it by its tag.
  void showAlert(const std::string& title, const std::string& message, int tag = 0,
                 const std::string& button = {});
  // The wheels, made once each and filled from the form.
  void fillWheels();
  void fillBirthdayWheel();
  void fillHeightWheel();
  void fillWeightWheel();
  std::shared_ptr<ui::PickerView> makeWheel(int tag, const std::shared_ptr<ui::TextField>& field);
  void leaveWeightField(const std::string& text);
  void presentPicker(ui::ImagePickerControllerSourceType source);
  void addAnswered();
  void addFailed();
  // Ends this opening's profile wait, at its first answer, its time limit or the screen's going: the overlay
  // goes and the cloud client lets go of the receiver, so a later answer reaches nobody. False when no wait
  // was on (a later answer is not taken).
  bool endProfileWait();
  void saveAnswered();
  void keepForm();

  std::string pageFrome_;
  std::shared_ptr<MemberUser> memberUser_;
  std::weak_ptr<ui::TextField> editingField_;
  std::string birthdayText_;
  // The family download after this screen's own add is awaited; no other one is taken for it.
  bool awaitingFamily_ = false;
  bool awaitingProfile_ = false;
  // The receiver given with this opening's profile download, and the cloud client that holds it.
  std::shared_ptr<NXCloudUserDataDownloadDelegate> profileReceiver_;
  std::weak_ptr<NXCloud4CoreClass> profileCloud_;
  CloudWait cloudWait_;
};
