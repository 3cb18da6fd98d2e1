// The two number steps of the wizard, each the shared design with its own key, preset and next step.

#include "User/wizard/NXUserRegister5ViewController.h"
#include "User/wizard/NXUserRegister6ViewController.h"
#include "User/wizard/NXUserRegister7ViewController.h"
#include "User/wizard/ProfileWizard.h"
#include "platform/ui/interface/InterfaceOwners.h"

namespace {

// Both steps register under their class names so that interface files can build them.
const ui::InterfaceOwnerRegistration kStep5("NXUserRegister5ViewController",
                                            [] { return std::make_shared<NXUserRegister5ViewController>(); });
const ui::InterfaceOwnerRegistration kStep6("NXUserRegister6ViewController",
                                            [] { return std::make_shared<NXUserRegister6ViewController>(); });

}  // namespace

// The weight step: its interface name, the record key, the preset of 70, and a factory that makes
// a new step 6 each time it is called.
NXUserRegister5ViewController::NXUserRegister5ViewController()
    : WizardNumberStep({"NXUserRegister5ViewController", profile_wizard::kWeight, kPreset,
                        [] { return std::make_shared<NXUserRegister6ViewController>(); }}) {}

// The height step follows the same pattern and leads on to the gender step, step 7.
NXUserRegister6ViewController::NXUserRegister6ViewController()
    : WizardNumberStep({"NXUserRegister6ViewController", profile_wizard::kHeight, kPreset,
                        [] { return std::make_shared<NXUserRegister7ViewController>(); }}) {}
