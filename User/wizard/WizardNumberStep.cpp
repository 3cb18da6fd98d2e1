/*
 * Runs one numeric wizard step from its Setting: the picker is filled with the strings "0" to
 * "255", the preset row is selected, and the record is written at load time, so next stores a
 * value even if the wheel is never touched. Each selection parses the row's title back into an
 * integer, stores it under the setting's key and reloads the wheel so that row colours follow
 * selecnUM.
 */
#include "User/wizard/WizardNumberStep.h"

#include "User/common/AccountScreens.h"
#include "User/wizard/ProfileWizard.h"
#include "platform/ui/views/Label.h"

namespace {

const ui::Color kChosenRowColour = ui::Color::rgb(246, 81, 27);
const ui::Color kRowColour = ui::Color::withWhite(1.0 / 3);
constexpr double kRowFontSize = 30;

}  // namespace

WizardNumberStep::WizardNumberStep(Setting setting)
    : ViewController(setting.interfaceName, ui::ShortVariant::OffTheTallPhone), setting_(std::move(setting)) {
  outlet("weightPickerView", weightPickerView);
  action("nextButtonPressed:", [this](ui::Object&) { nextButtonPressed(); });
}

void WizardNumberStep::viewDidLoad() {
  initWithHeightPickerView();
  std::weak_ptr<WizardNumberStep> weak = weakAs<WizardNumberStep>();
  account_screens::dressNavigation(*this, profile_wizard::kTitle, [weak] {
    if (auto screen = weak.lock()) screen->back();
  });
}

void WizardNumberStep::initWithHeightPickerView() {
  // Clearing first keeps a repeated call from adding a second set of rows.
  fillingTypes.clear();
  for (int row = 0; row < kRows; ++row) fillingTypes.push_back(std::to_string(row));
  selecnUM = setting_.preset;
  if (auto picker = weightPickerView.lock()) {
    picker->setDataSource(weakAs<ui::PickerViewDataSource>());
    picker->setDelegate(weakAs<ui::PickerViewDelegate>());
    picker->selectRow(selecnUM, 0, true);
    picker->reloadAllComponents();
  }
  // Each time the view loads, the record is reset to the preset, replacing any earlier choice for
  // this key.
  account_screens::wizardRecord().set(setting_.key, setting_.preset);
}

void WizardNumberStep::nextButtonPressed() {
  // next is called on every press, so each press builds a new following screen.
  account_screens::push(*this, setting_.next());
}

void WizardNumberStep::back() {
  account_screens::pop(*this);
}

int WizardNumberStep::numberOfComponentsInPickerView(ui::PickerView&) {
  return 1;
}

int WizardNumberStep::pickerViewNumberOfRowsInComponent(ui::PickerView&, int) {
  return static_cast<int>(fillingTypes.size());
}

double WizardNumberStep::pickerViewRowHeightForComponent(ui::PickerView&, int) {
  return kRowHeight;
}

std::optional<std::string> WizardNumberStep::pickerViewTitleForRowForComponent(ui::PickerView&, int row,
                                                                               int) {
  // Rows outside 0..255 have no title; the row view then shows "" and the selection handler parses
  // "".
  if (row < 0 || row >= static_cast<int>(fillingTypes.size())) return std::nullopt;
  return fillingTypes[static_cast<std::size_t>(row)];
}

std::shared_ptr<ui::View> WizardNumberStep::pickerViewViewForRowForComponentReusingView(
    ui::PickerView& picker, int row, int component, std::shared_ptr<ui::View>) {
  auto label = std::make_shared<ui::Label>();
  label->setTextAlignment(ui::TextAlignment::Center);
  label->setAdjustsFontSizeToFitWidth(true);
  label->setBackgroundColor(ui::Color::clearColor());
  label->setFont(ui::Font::named("HelveticaNeue-Light", kRowFontSize));
  label->setText(pickerViewTitleForRowForComponent(picker, row, component).value_or(""));
  // Colour follows the last chosen row, which is why a selection reloads every component.
  label->setTextColor(row == selecnUM ? kChosenRowColour : kRowColour);
  return label;
}

void WizardNumberStep::pickerViewDidSelectRowInComponent(ui::PickerView& picker, int row, int component) {
  selecnUM = row;
  std::string text = pickerViewTitleForRowForComponent(picker, row, component).value_or("");
  // Titles are decimal digits, so row 70 gives "70" and is stored as the integer 70.
  account_screens::wizardRecord().set(setting_.key, platform::Value(std::stoll(text)));
  picker.reloadAllComponents();
}
