// The profile editor's wheels: the birthday (1900-01-01 to the moment the editor loaded, in Shanghai), the
// height in whole centimetres, the weight in tenths of a kilogram up to 160.0, and the sex. Each is the input
// view of its field with the toolbar above it, built once per editor.

#include <cstdio>

#include "User/common/AccountAlerts.h"
#include "User/edit/NXUserEditViewController.h"
#include "User/edit/WeightWheel.h"
#include "common/dates/Birthdays.h"
#include "common/styling/InputWheels.h"
#include "common/units/NXCommUnitClass.h"
#include "platform/foundation/RunLoop.h"
#include "platform/ui/pickers/DatePicker.h"
#include "platform/ui/views/Control.h"

using account_alerts::L;
namespace values = profile_editor;

namespace {

constexpr double kHeightNumberWidth = 200;
constexpr double kHeightUnitWidth = 70;
constexpr double kSexWidth = 70;
const char* const kSexes[] = {"男", "女"};

}  // namespace

// ---- Wheels as input views ----

std::shared_ptr<ui::PickerView> NXUserEditViewController::makeWheel(
    int tag, const std::shared_ptr<ui::TextField>& field) {
  // Builds a wheel under the given tag whose rows and picks are answered by this controller, held
  // weakly so the wheel does not keep it alive. It then makes the wheel the field's input view,
  // with the shared toolbar above it.
  auto wheel =
      input_wheels::makeWheel(tag, weakAs<ui::PickerViewDataSource>(), weakAs<ui::PickerViewDelegate>());
  input_wheels::attach(wheel, field, toolbar);
  return wheel;
}

// ---- Birthday ----

void NXUserEditViewController::initBirthdayPickerView() {
  // Taken on every call, before the wheel is checked, so an empty birthday starts on the moment of
  // this call.
  latestBirthday_ = platform::RunLoop::main().wallNow();
  // The wheel is built and bounded once; later calls only move it to the stored birthday.
  if (!birthdayPickerView) {
    birthdayPickerView = std::make_shared<ui::DatePicker>();
    birthdays::dressWheel(*birthdayPickerView);
    birthdayPickerView->setMinimumDate(birthdays::earliest());
    birthdayPickerView->setMaximumDate(latestBirthday_);
    std::weak_ptr<NXUserEditViewController> weak = weakAs<NXUserEditViewController>();
    // The action holds the controller weakly because the controller owns the wheel, and a strong
    // capture would keep both alive.
    birthdayPickerView->addAction(ui::ControlEvent::ValueChanged, [weak](ui::Control&) {
      if (auto screen = weak.lock()) screen->datePickerChanged();
    });
    input_wheels::attach(birthdayPickerView, birthdayTextField, toolbar);
  }
  const Value& birthday = userInfoDic["birthday"];
  // A stored value that is not a date counts as no birthday, and the wheel opens on
  // latestBirthday_. A date outside the bounds is held to them.
  birthdayPickerView->setDate(values::birthdayWheelDate(
      birthday.isDate() ? std::optional(birthday.date()) : std::nullopt, latestBirthday_));
}

void NXUserEditViewController::datePickerChanged() {
  userInfoDic.set("birthday", birthdayPickerView->date());
  birthdateStr = birthdays::text(birthdayPickerView->date());
  if (birthdayTextField) birthdayTextField->setText(birthdateStr);
}

// ---- Height ----

void NXUserEditViewController::initWithHeightPickerView() {
  if (!heightPickView) heightPickView = makeWheel(kHeightWheelTag, heightTextField);
  // The row number is the centimetres: a stored 180.04 gives row 180, and no user or no height
  // gives row 0.
  myHeight1 = values::heightRowFor(myUser ? myUser->height() : std::nullopt);
  // Reloaded before selecting so the rows exist; column 1 holds only the unit, so it goes to row
  // 0.
  heightPickView->reloadAllComponents();
  heightPickView->selectRow(myHeight1, 0, true);
  heightPickView->selectRow(0, 1, true);
}

// ---- Weight ----

void NXUserEditViewController::initWithWeightPickerView() {
  if (!weightPickerView) weightPickerView = makeWheel(kWeightWheelTag, weightTextField);
  // No user or no current weight starts the wheel at 0.0 kilograms.
  myTransWeightYQ = myUser ? myUser->weightCurrent().value_or(0) : 0;
  setweightPickerViewValue();
}

void NXUserEditViewController::setweightPickerViewValue() {
  weightTextStr =
      NXCommUnitClass::translateWeightManualValue(values::kWeightUnit, static_cast<float>(myTransWeightYQ));
  if (weightTextField) weightTextField->setText(values::weightFieldText(weightTextStr));
  // The later columns' rows depend on the digits before them: each is set after reloading.
  values::WeightRows rows = values::weightRowsFor(myTransWeightYQ);
  // For 160.0 kg the rows are 1, 6, 0 and 0. Only once hundreds is row 1 does tens offer 7 rows,
  // and only once tens is 6 do units and tenths shrink to a single row.
  for (int column : {values::kHundreds, values::kTens, values::kUnits, values::kTenths}) {
    weightPickerView->reloadAllComponents();
    weightPickerView->selectRow(rows[static_cast<std::size_t>(column)], column, true);
  }
  // A last reload after the tenths pick, so every column's row count matches the complete
  // selection.
  weightPickerView->reloadAllComponents();
}

// ---- Sex ----

void NXUserEditViewController::initWithGenderPickerView() {
  if (!genderPickerView) genderPickerView = makeWheel(0, sexTextField);
  // Any nonzero stored sex selects row 1 ("女"), and no user or no sex selects row 0. Unlike the
  // height and weight wheels, this pick is not animated.
  genderPickerView->selectRow(myUser && myUser->sex().value_or(0) != 0 ? 1 : 0, 0, false);
}

// ---- The wheels' data ----

int NXUserEditViewController::numberOfComponentsInPickerView(ui::PickerView& picker) {
  // The wheels are told apart by identity; any other wheel is answered as the sex wheel.
  if (&picker == weightPickerView.get()) return values::kWeightColumns;
  if (&picker == heightPickView.get()) return 2;
  return 1;
}

int NXUserEditViewController::pickerViewNumberOfRowsInComponent(ui::PickerView& picker, int component) {
  if (&picker == weightPickerView.get()) return values::weightWheelRows(picker, component);
  // Height rows run 0 through kTallest, 256 in all. Its unit column has one row, and the sex wheel
  // has two.
  if (&picker == heightPickView.get()) return component == 0 ? values::kTallest + 1 : 1;
  return 2;
}

double NXUserEditViewController::pickerViewWidthForComponent(ui::PickerView& picker, int component) {
  if (&picker == weightPickerView.get()) return values::weightWheelWidth(picker, component);
  if (&picker == heightPickView.get()) return component == 0 ? kHeightNumberWidth : kHeightUnitWidth;
  return kSexWidth;
}

std::optional<std::string> NXUserEditViewController::pickerViewTitleForRowForComponent(ui::PickerView& picker,
                                                                                       int row,
                                                                                       int component) {
  if (&picker == weightPickerView.get()) return values::weightWheelTitle(row, component);
  if (&picker == heightPickView.get()) return component == 0 ? std::to_string(row) : L(values::kHeightUnit);
  if (row < 0 || row > 1) return std::nullopt;
  return L(kSexes[row]);
}

void NXUserEditViewController::pickerViewDidSelectRowInComponent(ui::PickerView& picker, int row,
                                                                 int component) {
  if (&picker == heightPickView.get()) {
    if (component != 0) return;
    myHeight1 = row;
    userInfoDic.set("height", static_cast<double>(row));
    if (heightTextField) heightTextField->setText(std::to_string(row) + " " + L(values::kHeightUnit));
  } else if (&picker == weightPickerView.get()) {
    // Picking the unit name changes no digits, so the weight is kept; it is still stored and the
    // wheel reloaded.
    if (component != values::kUnitName) {
      values::WeightChoice choice = values::weightChoice(values::selectedWeightRows(picker));
      // Kilograms are the wheel's own unit: the value needs no conversion.
      myTransWeightYQ = choice.kilograms;
      weightTextStr = choice.text;
      if (weightTextField) weightTextField->setText(values::weightFieldText(weightTextStr));
    }
    userInfoDic.set("weight", myTransWeightYQ);
    // Reloaded after every pick because later columns' row counts follow the digits before them:
    // picking hundreds 1 cuts tens to 7 rows.
    picker.reloadAllComponents();
  } else if (&picker == genderPickerView.get()) {
    // Row 0 stores sex 0 and shows "男", and row 1 stores 1 and shows "女", matching kSexes.
    userInfoDic.set("sex", row == 0 ? 0 : 1);
    if (sexTextField) sexTextField->setText(row == 0 ? "男" : "女");
  }
}
