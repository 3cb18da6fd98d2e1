/*
 * Shows the birthday wheel as the first step of the wizard, which can be reached through its
 * interface name and also as the wizard start of the account screens. The birthday is written to
 * the shared wizard record when the screen loads and at every turn of the wheel. The next button
 * only pushes step 5 and relies on what is already in the record.
 */
#include "User/wizard/NXUserRegister4ViewController.h"

#include "User/common/AccountScreens.h"
#include "User/wizard/NXUserRegister5ViewController.h"
#include "User/wizard/ProfileWizard.h"
#include "common/dates/Birthdays.h"
#include "common/shell/ScreenRegistry.h"
#include "platform/foundation/RunLoop.h"
#include "platform/ui/bars/NavigationItem.h"
#include "platform/ui/interface/InterfaceOwners.h"
#include "platform/ui/pickers/DatePicker.h"

namespace {

constexpr int kFirstShownAge = 40;

const ui::InterfaceOwnerRegistration kInterface("NXUserRegister4ViewController", [] {
  return std::make_shared<NXUserRegister4ViewController>();
});

const ScreenRegistration kScreen(account_screens::kWizardStart, [](const ScreenArguments&) {
  return std::make_shared<NXUserRegister4ViewController>();
});

}  // namespace

NXUserRegister4ViewController::NXUserRegister4ViewController()
    : ViewController("NXUserRegister4ViewController", ui::ShortVariant::OffTheTallPhone) {
  outlet("datePicker", datePicker);
  action("datePick:", [this](ui::Object&) { datePick(); });
  action("nextButtonPressed:", [this](ui::Object&) { nextButtonPressed(); });
}

void NXUserRegister4ViewController::viewDidLoad() {
  platform::Date now = platform::RunLoop::main().wallNow();
  // The wheel starts at an adult's birthday, not at today; the record holds the date the wheel shows.
  platform::Date start = birthdays::calendar().addingYears(now, -kFirstShownAge);
  if (datePicker) {
    birthdays::dressWheel(*datePicker);
    datePicker->setMaximumDate(now);
    datePicker->setDate(start);
  }
  // This is written even when there is no picker, so a user who never turns the wheel still leaves
  // a birthday 40 years before now.
  account_screens::wizardRecord().set(profile_wizard::kBirthday, start);
  // The empty back action and the hidden back button leave no way out of the wizard from this
  // screen.
  account_screens::dressNavigation(*this, profile_wizard::kTitle, {});
  navigationItem()->setHidesBackButton(true);
}

void NXUserRegister4ViewController::datePick() {
  // Without a picker nothing is recorded, and the value written at load stays.
  if (datePicker) account_screens::wizardRecord().set(profile_wizard::kBirthday, datePicker->date());
}

void NXUserRegister4ViewController::nextButtonPressed() {
  account_screens::push(*this, std::make_shared<NXUserRegister5ViewController>());
}
