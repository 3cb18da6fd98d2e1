// The two number steps of the wizard, each the shared design with its own key, preset and next step.

#include "User/wizard/NXUserRegister5ViewController.h"
#include "User/wizard/NXUserRegister6ViewController.h"
#include "User/wizard/NXUserRegister7ViewController.h"
#include "User/wizard/ProfileWizard.h"
#include "platform/ui/interface/InterfaceLoader.h"

NXUserRegister5ViewController::NXUserRegister5ViewController()
    : WizardNumberStep({ui::InterfaceLoader::variantFor("NXUserRegister5ViewController"),
                        profile_wizard::kWeight, kPreset,
                        [] { return std::make_shared<NXUserRegister6ViewController>(); }}) {}

NXUserRegister6ViewController::NXUserRegister6ViewController()
    : WizardNumberStep({ui::InterfaceLoader::variantFor("NXUserRegister6ViewController"),
                        profile_wizard::kHeight, kPreset,
                        [] { return std::make_shared<NXUserRegister7ViewController>(); }}) {}
