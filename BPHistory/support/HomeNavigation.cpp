/*
 * Thin helpers over the shared home screen. Each looks up HomeScreen::sharedHomePage() afresh and
 * does nothing when it is null, so calls made before the shell built the home screen are dropped
 * silently. openResultScreen creates the result screen from the registry by name. It passes the
 * reading, the current member user and the page it came from.
 */
#include "BPHistory/support/HomeNavigation.h"

#include "common/shell/HomeScreen.h"
#include "common/shell/ScreenRegistry.h"
#include "platform/foundation/Log.h"
#include "platform/ui/controllers/NavigationController.h"
#include "store/NXCommDataController.h"
#include "store/model/BPMeasureResult.h"

namespace home_navigation {

std::shared_ptr<ui::NavigationController> navigationController() {
  std::shared_ptr<HomeScreen> home = HomeScreen::sharedHomePage();
  return home ? home->viewController()->navigationController() : nullptr;
}

void push(std::shared_ptr<ui::ViewController> screen) {
  // The push is animated; without a navigation controller the screen is simply released.
  if (auto navigation = navigationController()) navigation->pushViewController(std::move(screen), true);
}

void setCurrentPage(int page) {
  if (std::shared_ptr<HomeScreen> home = HomeScreen::sharedHomePage()) home->setCurrentPage(page);
}

void openResultScreen(const std::shared_ptr<BPMeasureResult>& reading, const std::string& pageFrom) {
  auto result = ScreenRegistry::make(kResultScreen, {{"measureResult", reading},
                                                     {"memberUser", NXCommDataController::getMemberUser()},
                                                     {"pageFrom", pageFrom}});
  // The registry gives null when nothing is registered under kResultScreen; that is logged, and
  // nothing is pushed.
  if (!result) {
    platform::logError("history: no result screen is registered");
    return;
  }
  push(std::move(result));
}

}  // namespace home_navigation
