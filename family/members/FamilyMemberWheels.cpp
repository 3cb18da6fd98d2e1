// The member editor's wheels, each the input view of its field under the toolbar and made once per
// screen: the birthday (1900-01-01 to now, in Shanghai), the sex, the height in whole centimetres (0 to
// 255) and the weight in tenths of a kilogram (0.0 to 160.0, its later columns' rows following the digits
// picked before them). Filling the form sets where each one starts.

#include "User/edit/ProfileEditorValues.h"
#include "User/edit/WeightWheel.h"
#include "common/dates/Birthdays.h"
#include "common/styling/InputWheels.h"
#include "family/members/FamilyMemberViewController.h"
#include "platform/foundation/LocalizedStrings.h"
#include "platform/foundation/RunLoop.h"
#include "platform/ui/pickers/DatePicker.h"
#include "platform/ui/views/Control.h"

namespace {

using platform::localized;
namespace form = family_form;
namespace wheels = profile_editor;

constexpr double kHeightColumnWidth = 70;
constexpr int kHeightRows = wheels::kTallest + 1;
const char* const kSexes[] = {"男", "女"};

}  // namespace

std::shared_ptr<ui::PickerView> FamilyMemberViewController::makeWheel(
    int tag, const std::shared_ptr<ui::TextField>& field) {
  auto wheel =
      input_wheels::makeWheel(tag, weakAs<ui::PickerViewDataSource>(), weakAs<ui::PickerViewDelegate>());
  input_wheels::attach(wheel, field, toolbar);
  return wheel;
}

void FamilyMemberViewController::fillWheels() {
  fillBirthdayWheel();
  fillHeightWheel();
  fillWeightWheel();
  if (!sexPickerView) sexPickerView = makeWheel(0, sexTextField);
  sexPickerView->selectRow(0, 0, false);
}

void FamilyMemberViewController::fillBirthdayWheel() {
  const platform::Date now = platform::RunLoop::main().wallNow();
  if (!birthdayPickerView) {
    birthdayPickerView = std::make_shared<ui::DatePicker>();
    birthdays::dressWheel(*birthdayPickerView);
    birthdayPickerView->setMinimumDate(birthdays::earliest());
    std::weak_ptr<FamilyMemberViewController> weak = weakAs<FamilyMemberViewController>();
    birthdayPickerView->addAction(ui::ControlEvent::ValueChanged, [weak](ui::Control&) {
      if (auto screen = weak.lock()) screen->datePickerChanged();
    });
    input_wheels::attach(birthdayPickerView, birthdayTextField, toolbar);
  }
  birthdayPickerView->setMaximumDate(now);
  // Without a birthday the wheel keeps its date (today for a new one).
  const Value& birthday = formValue("birthday");
  if (birthday.isDate()) birthdayPickerView->setDate(wheels::birthdayWheelDate(birthday.date(), now));
}

void FamilyMemberViewController::fillHeightWheel() {
  if (!heightPickerView) heightPickerView = makeWheel(kHeightWheelTag, heightTextField);
  myHeight1 = form::heightRow(formValue("height"));
  heightPickerView->reloadAllComponents();
  heightPickerView->selectRow(myHeight1, 0, false);
}

void FamilyMemberViewController::fillWeightWheel() {
  if (!weightPickerView) weightPickerView = makeWheel(kWeightWheelTag, weightTextField);
  const Value& weight = formValue("weight");
  // The wheel shows the stored digits (000.0 without a weight); the value kept is at least 1 kilogram.
  wheels::WeightRows rows = wheels::weightRowsFor(weight.isNumber() ? weight.doubleValue() : 0);
  myTransWeightYQ = form::startingWeight(weight);
  // The later columns' rows depend on the digits before them: each is set after reloading.
  for (int column : {wheels::kHundreds, wheels::kTens, wheels::kUnits, wheels::kTenths}) {
    weightPickerView->reloadAllComponents();
    weightPickerView->selectRow(rows[static_cast<std::size_t>(column)], column, false);
  }
  weightPickerView->reloadAllComponents();
}

void FamilyMemberViewController::datePickerChanged() {
  userInfoDic.set("birthday", birthdayPickerView->date());
  birthdayText_ = birthdays::text(birthdayPickerView->date());
  if (birthdayTextField) birthdayTextField->setText(birthdayText_);
}

// ---- The wheels' data ----

int FamilyMemberViewController::numberOfComponentsInPickerView(ui::PickerView& picker) {
  if (&picker == weightPickerView.get()) return wheels::kWeightColumns;
  if (&picker == heightPickerView.get()) return 2;
  return 1;
}

int FamilyMemberViewController::pickerViewNumberOfRowsInComponent(ui::PickerView& picker, int component) {
  if (&picker == weightPickerView.get()) return wheels::weightWheelRows(picker, component);
  if (&picker == heightPickerView.get()) return component == 0 ? kHeightRows : 1;
  return static_cast<int>(std::size(kSexes));
}

double FamilyMemberViewController::pickerViewWidthForComponent(ui::PickerView& picker, int component) {
  if (&picker == weightPickerView.get()) return wheels::weightWheelWidth(picker, component);
  if (&picker == heightPickerView.get()) return kHeightColumnWidth;
  return picker.bounds().width();
}

std::optional<std::string> FamilyMemberViewController::pickerViewTitleForRowForComponent(
    ui::PickerView& picker, int row, int component) {
  if (&picker == weightPickerView.get()) return wheels::weightWheelTitle(row, component);
  if (&picker == heightPickerView.get())
    return component == 0 ? std::to_string(row) : localized(wheels::kHeightUnit);
  if (row < 0 || row >= static_cast<int>(std::size(kSexes))) return std::nullopt;
  return localized(kSexes[row]);
}

void FamilyMemberViewController::pickerViewDidSelectRowInComponent(ui::PickerView& picker, int row,
                                                                   int component) {
  if (&picker == heightPickerView.get()) {
    if (component != 0) return;
    // The form takes the height when the field is left.
    myHeight1 = row;
    if (heightTextField) heightTextField->setText(std::to_string(row) + " " + localized(wheels::kHeightUnit));
  } else if (&picker == weightPickerView.get()) {
    if (component != wheels::kUnitName) {
      wheels::WeightChoice choice = wheels::weightChoice(wheels::selectedWeightRows(picker));
      myTransWeightYQ = choice.kilograms;
      selectedWeight = choice.text;
      if (weightTextField) weightTextField->setText(wheels::weightFieldText(selectedWeight));
    }
    userInfoDic.set("weight", myTransWeightYQ);
    picker.reloadAllComponents();
  } else if (&picker == sexPickerView.get()) {
    userInfoDic.set("sex", row == 0 ? 0 : 1);
    if (sexTextField) sexTextField->setText(localized(row == 0 ? kSexes[0] : kSexes[1]));
  }
}
