/*
 * Asks for the gender as step 7 of the wizard. Male is written to the wizard record when the
 * screen loads. Each button press sets isFamale, swaps the images of the two buttons so the
 * pressed one shows the chosen picture, and overwrites the record. The next button pushes step 8
 * without touching the record, and the back action pops this screen.
 */
#include "User/wizard/NXUserRegister7ViewController.h"

#include "User/common/AccountScreens.h"
#include "User/wizard/NXUserRegister8ViewController.h"
#include "User/wizard/ProfileWizard.h"
#include "platform/ui/interface/InterfaceOwners.h"
#include "platform/ui/views/Button.h"

namespace {

const ui::InterfaceOwnerRegistration kInterface("NXUserRegister7ViewController", [] {
  return std::make_shared<NXUserRegister7ViewController>();
});

constexpr char kChosen[] = "性别1.png";
constexpr char kNotChosen[] = "性别2.png";

}  // namespace

NXUserRegister7ViewController::NXUserRegister7ViewController()
    : ViewController("NXUserRegister7ViewController", ui::ShortVariant::OffTheTallPhone) {
  outlet("maleButton", maleButton);
  outlet("famaleButton", famaleButton);
  action("maleImageViewPressed:", [this](ui::Object&) { maleImageViewPressed(); });
  action("famaleImageViewPressed:", [this](ui::Object&) { famaleImageViewPressed(); });
  action("nextButtonPressed:", [this](ui::Object&) { nextButtonPressed(); });
}

void NXUserRegister7ViewController::viewDidLoad() {
  // Recording male at load means a user who presses nothing still leaves a gender for the later
  // steps.
  account_screens::wizardRecord().set(profile_wizard::kGender, kMale);
  isFamale = false;
  std::weak_ptr<NXUserRegister7ViewController> weak = weakAs<NXUserRegister7ViewController>();
  // The back action holds the screen weakly and does nothing once the screen is gone.
  account_screens::dressNavigation(*this, profile_wizard::kTitle, [weak] {
    if (auto screen = weak.lock()) screen->back();
  });
}

void NXUserRegister7ViewController::choose(bool female) {
  isFamale = female;
  // The buttons are weak references. A button that is already gone is skipped, but the record is
  // still written.
  if (auto male = maleButton.lock())
    male->setBackgroundImage(ui::Image::named(female ? kNotChosen : kChosen));
  if (auto woman = famaleButton.lock())
    woman->setBackgroundImage(ui::Image::named(female ? kChosen : kNotChosen));
  account_screens::wizardRecord().set(profile_wizard::kGender, female ? kFemale : kMale);
}

void NXUserRegister7ViewController::maleImageViewPressed() {
  choose(false);
}

void NXUserRegister7ViewController::famaleImageViewPressed() {
  choose(true);
}

void NXUserRegister7ViewController::nextButtonPressed() {
  account_screens::push(*this, std::make_shared<NXUserRegister8ViewController>());
}

void NXUserRegister7ViewController::back() {
  account_screens::pop(*this);
}
