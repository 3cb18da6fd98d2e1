#include "tests/settings/StandInScreens.h"

#include "app/preferences/NXVoiceSettingViewController.h"

namespace settingstest {

StandInRegistrations registerStandInScreens() {
  StandInRegistrations registered;
  for (const char* name :
       {"NXUserEditViewController", "FamilyManagementViewController", "NXChangePasswordViewController",
        "DVXPhoneDoctorView2", "DVXPhoneDoctorViewController", "NXFeedbackViewController",
        "NXAboutUsViewController"}) {
    // A name that is already registered keeps its real screen.
    if (ScreenRegistry::has(name)) continue;
    registered.emplace_back(name,
                            [name](const ScreenArguments&) { return std::make_shared<StandInScreen>(name); });
  }
  return registered;
}

std::string screenName(const std::shared_ptr<ui::ViewController>& screen) {
  if (auto standIn = std::dynamic_pointer_cast<StandInScreen>(screen)) return standIn->name();
  // A null screen gives an empty name.
  return screen ? screen->interfaceName() : std::string();
}

}  // namespace settingstest
