#pragma once
// What the account screens share in how they are built and opened: pushed on the navigation of the
// screen that opens them (the bar's tint white, animated); the centred title and the common back button;
// a tap anywhere ending the typing; and the profile-completion wizard's record, which the application
// delegate keeps. The registration's and the wizard's first steps are reached by name, so the sign-in
// screen does not depend on them.

#include <functional>
#include <memory>
#include <string>

#include "platform/foundation/Value.h"

namespace ui {
class ActivityIndicatorView;
class View;
class ViewController;
}  // namespace ui

namespace account_screens {

inline constexpr char kRegistrationStart[] = "NXUserRegister1ViewController";
inline constexpr char kWizardStart[] = "NXUserRegister4ViewController";
inline constexpr double kTitleMargin = 60;

// Nothing happens for a null screen or a screen outside a navigation.
void push(ui::ViewController& from, std::shared_ptr<ui::ViewController> next);
// Pops `screen` when it is on top of a navigation.
void pop(ui::ViewController& screen);
std::shared_ptr<ui::ViewController> make(const char* name);

// The title through the common style; with `back`, the common back button running it.
void dressNavigation(ui::ViewController& screen, const std::string& title, std::function<void()> back);
// A tap anywhere on the screen runs `tapped`; the tap still reaches the control under it.
void onTapAnywhere(ui::ViewController& screen, std::function<void()> tapped);

// The busy cover of an interface file (a view over the screen holding a spinner): shown with the spinner
// turning, or hidden with it stopped. Without a spinner the cover does not show.
void showBusyCover(const std::shared_ptr<ui::View>& cover,
                   const std::shared_ptr<ui::ActivityIndicatorView>& spinner, bool busy);

// The wizard's record (made empty when there is none).
platform::Value& wizardRecord();

}  // namespace account_screens
