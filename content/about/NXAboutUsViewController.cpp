/*
 * Runs the about page. The interface file supplies its views, and the constructor binds the labels
 * and the contact button to them by name. Once loaded, the labels are moved to a height chosen by
 * screen size. Pressing the contact button hands the configured hotline to the phone-call helper,
 * which calls or explains.
 */
#include "content/about/NXAboutUsViewController.h"

#include "common/shell/PushedPage.h"
#include "common/shell/ScreenRegistry.h"
#include "common/telephone/PhoneCall.h"
#include "platform/foundation/Configuration.h"
#include "platform/foundation/LocalizedStrings.h"
#include "platform/ui/geometry/Screen.h"
#include "platform/ui/interface/InterfaceOwners.h"
#include "platform/ui/views/Button.h"
#include "platform/ui/views/Label.h"

namespace {

constexpr char kInterfaceName[] = "NXAboutUsViewController";

// The screen is registered twice under the same name, once as an interface owner and once as a
// navigable screen. Each registration builds a new controller.
const ui::InterfaceOwnerRegistration kInterface(kInterfaceName,
                                                [] { return std::make_shared<NXAboutUsViewController>(); });
const ScreenRegistration kScreen(kInterfaceName, [](const ScreenArguments&) {
  return std::make_shared<NXAboutUsViewController>();
});

constexpr char kTitle[] = "关于";
constexpr char kCustomerServiceSetting[] = "customerService.hotline";
constexpr double kShortPhoneLabelTop = 428;
constexpr double kLabelTop = 516;
constexpr double kSecondLabelBelow = 22;
constexpr ui::Size kLabelSize{320, 21};

}  // namespace

NXAboutUsViewController::NXAboutUsViewController() : ViewController(kInterfaceName) {
  // The outlet names must match those in the interface file, or the pointers stay empty and
  // viewDidLoad's setFrame calls have no label.
  outlet("infoLabel", infoLabel_);
  outlet("infoLabel2", infoLabel2_);
  outlet("contactUsButton", contactUsButton_);
  action("contactUsButtonPressed:", [this](ui::Object&) { contactUsButtonPressed(); });
}

void NXAboutUsViewController::viewDidLoad() {
  dressPushedPage(*this, platform::localized(kTitle));
  // Short phones raise both labels from 516 to 428 points. The second label always sits 22 points
  // below the first, at full 320-point width.
  const double top = ui::Screen::isShortPhone() ? kShortPhoneLabelTop : kLabelTop;
  infoLabel_->setFrame({{0, top}, kLabelSize});
  infoLabel2_->setFrame({{0, top + kSecondLabelBelow}, kLabelSize});
}

void NXAboutUsViewController::back() {
  leavePushedPage(*this);
}

void NXAboutUsViewController::contactUsButtonPressed() {
  // The hotline is read when the button is pressed, not when the page loads.
  phone_call::callOrExplain(*this, platform::Configuration::shared().string(kCustomerServiceSetting));
}
