#pragma once
// How the account screens open one another: pushed on the navigation of the screen that opens them, the
// bar's tint white, animated. The registration's first step and the profile-completion wizard's first
// step are reached by name, so the sign-in screen does not depend on them.

#include <memory>

namespace ui {
class ViewController;
}

namespace account_screens {

inline constexpr char kRegistrationStart[] = "NXUserRegister1ViewController";
inline constexpr char kWizardStart[] = "NXUserRegister4ViewController";

// Nothing happens for a null screen or a screen outside a navigation.
void push(ui::ViewController& from, std::shared_ptr<ui::ViewController> next);
std::shared_ptr<ui::ViewController> make(const char* name);

}  // namespace account_screens
