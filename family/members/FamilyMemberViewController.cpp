/*
 * The family member editor, in add mode or in view-and-edit mode, with pageFrome_ as both its
 * title and its mode. Its views come from the interface file through the outlets, and the screen
 * registry also builds it with the mode and member as arguments. On load it lays out the scrolling
 * form, fills userInfoDic and the fields from the member (or empty for an add), and in view mode
 * adds "保存" and asks for the member's profile. Editing a field scrolls the form up, and the end of
 * each edit writes the field's value into userInfoDic, which the add and save paths then send.
 * Leaving ends any wait before the screen is popped.
 */
#include "family/members/FamilyMemberViewController.h"

#include "Cloud4Function/facade/NXCloud4CoreClass.h"
#include "User/common/AccountText.h"
#include "User/edit/ProfileEditorValues.h"
#include "common/dates/Birthdays.h"
#include "common/shell/ScreenRegistry.h"
#include "common/styling/InputWheels.h"
#include "common/styling/NXCommUIClass.h"
#include "platform/foundation/DeviceFacts.h"
#include "platform/foundation/LocalizedStrings.h"
#include "platform/foundation/NotificationCenter.h"
#include "platform/foundation/RunLoop.h"
#include "platform/foundation/Utf16.h"
#include "platform/ui/bars/BarItem.h"
#include "platform/ui/bars/NavigationItem.h"
#include "platform/ui/bars/Toolbar.h"
#include "platform/ui/controllers/NavigationController.h"
#include "platform/ui/geometry/Screen.h"
#include "platform/ui/interface/InterfaceOwners.h"
#include "platform/ui/scroll/ScrollView.h"
#include "platform/ui/views/Button.h"
#include "platform/ui/views/ImageView.h"
#include "store/NXUserDatabaseControllerYQ.h"
#include "store/model/MemberUser.h"

namespace {

using platform::localized;
namespace form = family_form;
namespace wheels = profile_editor;

// Lets the interface file create the controller without arguments; pageFrome_ and the member are
// then left unset.
const ui::InterfaceOwnerRegistration kInterface("FamilyMemberViewController", [] {
  return std::make_shared<FamilyMemberViewController>();
});

// Screens opened by name pass "pageFrome" (the title and mode) and "memberUser".
const ScreenRegistration kScreen("FamilyMemberViewController", [](const ScreenArguments& arguments) {
  auto screen = std::make_shared<FamilyMemberViewController>();
  screen->setPageFrome(screenArgument<std::string>(arguments, "pageFrome"));
  screen->setMemberUser(screenArgument<std::shared_ptr<MemberUser>>(arguments, "memberUser"));
  return screen;
});

constexpr double kTitleMargin = 60;
constexpr double kPortraitCornerRadius = 33;
// The form rests under the navigation bar; editing scrolls it up to the offset of the screen's height.
constexpr double kFormTop = -64;
// The base scroll offset kept in ditals while a field is edited: 140 on a short phone, 20
// otherwise.
constexpr double kShortPhoneOffset = 140;
constexpr double kPhoneOffset = 20;
constexpr double kShortPhoneHeightExtra = 32;
// Extra scrolling for the lower fields on a short phone: editing the weight scrolls to 140 + 76 =
// 216.
constexpr double kShortPhoneWeightExtra = 76;
constexpr double kAlertControllerSince = 8.0;
const ui::Color kAccent = ui::Color::rgb(255, 102, 51);

}  // namespace

bool FamilyMemberViewController::hasAlertControllers() {
  // A system version of 7.1 gives false, and 8.0 or above gives true.
  return platform::DeviceFacts::current().systemVersionNumber() >= kAlertControllerSince;
}

FamilyMemberViewController::FamilyMemberViewController() : ViewController("FamilyMemberViewController") {
  outlet("myScrollView", myScrollView);
  outlet("portraitImageView", portraitImageView);
  outlet("nameTextField", nameTextField);
  outlet("birthdayTextField", birthdayTextField);
  outlet("sexTextField", sexTextField);
  outlet("heightTextField", heightTextField);
  outlet("weightTextField", weightTextField);
  outlet("completeButton", completeButton);
  action("completeButtonPressed:", [this](ui::Object&) { completeButtonPressed(); });
  action("takePhoto:", [this](ui::Object&) { takePhoto(); });
  action("nameLengthdective:", [this](ui::Object&) { nameLengthdective(); });
}

FamilyMemberViewController::~FamilyMemberViewController() {
  platform::NotificationCenter::defaultCenter().removeObserver(this);
  // Does nothing when no profile answer is awaited. Otherwise it cancels the receiver at the cloud
  // client, so a late answer finds no receiver.
  endProfileWait();
}

void FamilyMemberViewController::viewDidLoad() {
  const bool shortPhone = ui::Screen::isShortPhone();
  if (myScrollView && shortPhone) {
    // On a short phone the visible area is 484 points high over 568 of content, so the lower
    // fields can be scrolled to.
    myScrollView->setFrame({0, 0, 320, 484});
    myScrollView->setContentSize({320, 568});
  }
  if (myScrollView) myScrollView->setContentOffset({0, kFormTop});
  ditals = shortPhone ? kShortPhoneOffset : kPhoneOffset;

  std::weak_ptr<FamilyMemberViewController> weak = weakAs<FamilyMemberViewController>();
  NXCommUIClass::customNavigationTitle(localized(pageFrome_), navigationItem(), kTitleMargin);
  NXCommUIClass::customBackButton(navigationItem(), strongAs<ui::Object>(), [weak] {
    if (auto screen = weak.lock()) screen->back();
  });
  platform::NotificationCenter::defaultCenter().addObserver(
      this, "CreatMemberSuccess",
      [weak](const platform::Notification&) {
        // creatMemberSuccess ignores this notification unless an add has been taken by the cloud
        // and is waiting for the family download.
        if (auto screen = weak.lock()) screen->creatMemberSuccess();
      },
      nullptr, weak_from_this());

  buildToolbar();
  for (const auto& field : {nameTextField, birthdayTextField, sexTextField, heightTextField, weightTextField})
    if (field) field->setDelegate(weakAs<ui::TextFieldDelegate>());
  if (portraitImageView) {
    portraitImageView->layer().setCornerRadius(kPortraitCornerRadius);
    portraitImageView->setClipsToBounds(true);
  }
  // Filled before the mode split, so both modes show the form. In view mode the profile answer
  // fills it again, replacing what was shown.
  fillForm();

  if (!isViewMode()) {
    if (completeButton) {
      completeButton->setHidden(false);
      completeButton->setEnabled(true);
    }
    return;
  }
  if (completeButton) completeButton->setHidden(true);
  auto save = std::make_shared<ui::BarButtonItem>(localized("保存"), ui::BarButtonItemStyle::Plain,
                                                  [weak](ui::BarButtonItem&) {
                                                    if (auto screen = weak.lock())
                                                      screen->modifyFamilyMemberInfoButton();
                                                  });
  save->setTintColor(kAccent);
  navigationItem()->setRightBarButtonItem(save);
  // Called after the save button exists, and the progress overlay covers the form until the
  // profile answer, a refusal or the time limit.
  downloadProfile();
}

void FamilyMemberViewController::back() {
  // The observer is removed and both waits are ended before popping, so no answer still to come
  // acts on a screen that has left.
  platform::NotificationCenter::defaultCenter().removeObserver(this);
  endProfileWait();
  cloudWait_.end();
  if (auto navigation = navigationController()) navigation->popViewController(true);
}

// ---- The form ----

void FamilyMemberViewController::fillForm() {
  // Rebuilding the dictionary drops any edits and any picked portrait, so a profile answer that
  // arrives after editing replaces them.
  userInfoDic = isViewMode() && memberUser_ ? form::formOf(*memberUser_) : Value::makeDictionary();
  fillWheels();
  showPortrait();
  form::FormTexts texts = form::formTexts(userInfoDic, !isViewMode());
  // Kept so that the birthday field can show it again when its editing ends.
  birthdayText_ = texts.birthday;
  showTexts(texts);
}

void FamilyMemberViewController::showTexts(const form::FormTexts& texts) {
  for (const auto& [field, text] : {std::pair{nameTextField, texts.name},
                                    {sexTextField, texts.sex},
                                    {birthdayTextField, texts.birthday},
                                    {heightTextField, texts.height},
                                    {weightTextField, texts.weight}})
    if (field) field->setText(text);
}

void FamilyMemberViewController::showPortrait() {
  if (!portraitImageView) return;
  std::optional<platform::Data> portrait =
      isViewMode() && memberUser_ ? memberUser_->portraitImage() : std::optional<platform::Data>();
  portraitImageView->setImage(NXUserDatabaseControllerYQ::getPhotoOfUser(portrait, 0));
}

void FamilyMemberViewController::nameLengthdective() {
  if (!nameTextField) return;
  const std::string& text = nameTextField->text();
  // The check uses the trimmed text, but the cut uses the untrimmed one: a 40-character name is
  // cut to its first 32 UTF-16 units. Before 8.0 only the alert is shown.
  if (account_text::length(account_text::trimmed(text)) <= form::kLongestName) return;
  showAlert(localized("Error"), localized("用户昵称不能超过32个字符"), kLongNameAlertTag);
  if (hasAlertControllers()) nameTextField->setText(platform::utf16Substring(text, {0, form::kLongestName}));
}

bool FamilyMemberViewController::isnameRight() {
  // A name of only spaces counts as empty and fails.
  if (nameTextField && !account_text::trimmed(nameTextField->text()).empty()) return true;
  showAlert(localized("Error"), localized("用户名称必须为1-32个字符"));
  return false;
}

bool FamilyMemberViewController::isLegalInformation() {
  std::vector<form::Field> missing = form::missingFields(userInfoDic);
  // Every missing field is marked, not only the first, and a placeholder stays red after its field
  // is filled.
  for (form::Field field : missing) {
    std::shared_ptr<ui::TextField> shown = field == form::Field::Name       ? nameTextField
                                           : field == form::Field::Birthday ? birthdayTextField
                                           : field == form::Field::Sex      ? sexTextField
                                           : field == form::Field::Height   ? heightTextField
                                                                            : weightTextField;
    if (!shown) continue;
    ui::TextAttributes red;
    red.color = ui::Color::redColor();
    shown->setAttributedPlaceholder(ui::AttributedText(localized(form::placeholderFor(field)), red));
  }
  return missing.empty();
}

// ---- Fields, toolbar and scrolling ----

void FamilyMemberViewController::buildToolbar() {
  std::weak_ptr<FamilyMemberViewController> weak = weakAs<FamilyMemberViewController>();
  toolbar = input_wheels::makeToolbar(
      view()->bounds().width(),
      [weak] {
        if (auto screen = weak.lock()) screen->nextField();
      },
      [weak] {
        if (auto screen = weak.lock()) screen->doneEditing();
      });
  // Only the name field carries the toolbar.
  if (nameTextField) nameTextField->setInputAccessoryView(toolbar);
}

void FamilyMemberViewController::scrollForm(double offset) {
  if (myScrollView) myScrollView->setContentOffset({0, offset}, true);
}

void FamilyMemberViewController::nextField() {
  std::shared_ptr<ui::TextField> editing = editingField();
  const std::shared_ptr<ui::TextField> order[] = {nameTextField, birthdayTextField, sexTextField,
                                                  heightTextField, weightTextField};
  // Moves focus to the next field in the form's order. From the weight field, from an unknown
  // field, or when the next outlet is missing, editing ends instead.
  for (std::size_t i = 0; i + 1 < std::size(order); ++i) {
    if (editing && editing == order[i] && order[i + 1]) {
      order[i + 1]->becomeFirstResponder();
      return;
    }
  }
  doneEditing();
}

void FamilyMemberViewController::doneEditing() {
  // Ending the edit runs textFieldDidEndEditing, which writes the field's value into the form
  // before the form scrolls back.
  if (auto editing = editingField(); editing && editing->isEditing()) editing->endEditing(true);
  scrollForm(kFormTop);
}

void FamilyMemberViewController::textFieldDidBeginEditing(ui::TextField& field) {
  editingField_ = field.strongAs<ui::TextField>();
  double offset = ditals;
  if (ui::Screen::isShortPhone() && &field == heightTextField.get()) offset += kShortPhoneHeightExtra;
  if (ui::Screen::isShortPhone() && &field == weightTextField.get()) offset += kShortPhoneWeightExtra;
  scrollForm(offset);
}

bool FamilyMemberViewController::textFieldShouldReturn(ui::TextField&) {
  return true;
}

void FamilyMemberViewController::textFieldDidEndEditing(ui::TextField& field) {
  editingField_.reset();
  const std::string text = account_text::trimmed(field.text());
  // Each field stores its own value. Height and weight come from myHeight1 and myTransWeightYQ,
  // not from the typed text, which only decides whether the default is used.
  if (&field == nameTextField.get()) {
    userInfoDic.set("name", text);
  } else if (&field == heightTextField.get()) {
    const int height = text.empty() ? form::kDefaultHeight : myHeight1;
    userInfoDic.set("height", height);
    field.setText(std::to_string(height) + " " + localized(wheels::kHeightUnit));
  } else if (&field == weightTextField.get()) {
    leaveWeightField(text);
  } else if (&field == sexTextField.get()) {
    // Any text other than "女", "男" or empty leaves the stored sex as it was.
    if (text == localized("女")) {
      userInfoDic.set("sex", 1);
    } else if (text.empty() || text == localized("男")) {
      userInfoDic.set("sex", 0);
      field.setText(localized("男"));
    }
  } else if (&field == birthdayTextField.get()) {
    // An empty birthday becomes today. Otherwise the field shows birthdayText_ again, whatever was
    // typed.
    if (text.empty()) {
      platform::Date now = platform::RunLoop::main().wallNow();
      userInfoDic.set("birthday", now);
      birthdayText_ = birthdays::text(now);
    }
    field.setText(birthdayText_);
  }
}

void FamilyMemberViewController::leaveWeightField(const std::string& text) {
  // An empty field stores 70; any other text keeps the weight myTransWeightYQ already holds.
  if (text.empty()) myTransWeightYQ = form::kDefaultWeight;
  userInfoDic.set("weight", myTransWeightYQ);
  if (weightTextField) weightTextField->setText(wheels::weightFieldText(myTransWeightYQ));
}

// ---- Alerts ----

void FamilyMemberViewController::showAlert(const std::string& title, const std::string& message, int tag,
                                           const std::string& button) {
  auto alert = std::make_shared<ui::AlertView>(title, message, weakAs<ui::AlertViewDelegate>(),
                                               button.empty() ? localized("OK") : button);
  alert->setTag(tag);
  alert->show();
}

void FamilyMemberViewController::alertViewClickedButtonAtIndex(ui::AlertView& alert, int) {
  // Only success alerts leave the screen; after a failure alert the editor stays for another try.
  if (alert.tag() == kAddedAlertTag || alert.tag() == kSavedAlertTag) back();
}
