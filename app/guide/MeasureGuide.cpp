/*
 * Holds the helpers shared by the new and the older measuring guides. Picture names depend on the
 * screen height, and the button title depends on the page. goToMeasureModule looks for the home
 * screen's controller in the navigation stack, pops back to it, adds the Measure module and
 * selects it.
 */
#include "app/guide/MeasureGuide.h"

#include "app/me/PhoneScreen.h"
#include "common/shell/HomeScreen.h"
#include "platform/ui/controllers/NavigationController.h"

std::string measureGuidePicture(int page) {
  // For example, page 2 on the 480-point phone gives "测量指导3.5-2.png", and on any other screen
  // "测量指导4-2.png".
  const char* series = isPhoneScreenHigh(480) ? "测量指导3.5-" : "测量指导4-";
  return series + std::to_string(page) + ".png";
}

std::string measureGuideButtonTitle(int page) {
  return page >= kMeasureGuidePages ? "开始测量" : "下一步";
}

void goToMeasureModule() {
  std::shared_ptr<HomeScreen> home = HomeScreen::existingHomePage();
  if (!home) return;
  std::shared_ptr<ui::ViewController> homeScreen = home->viewController();
  std::shared_ptr<ui::NavigationController> navigation = homeScreen->navigationController();
  if (!navigation) return;
  for (const auto& screen : navigation->viewControllers()) {
    // Pops back only when the home controller is actually in the stack. If it is not found, the
    // loop ends and nothing changes.
    if (screen != homeScreen) continue;
    navigation->popToViewController(screen.get(), true);
    home->addMeasureModule();
    home->selectItem(HomePageModuleMeasure);
    return;
  }
}
