#include "common/shell/PushedPage.h"

#include "common/shell/HomeScreen.h"
#include "common/styling/NXCommUIClass.h"
#include "platform/ui/controllers/NavigationController.h"

namespace {

constexpr double kTitleMargin = 60;

}  // namespace

void showPageTitle(ui::ViewController& page, const std::string& title, std::function<void()> back) {
  NXCommUIClass::customNavigationTitle(title, page.navigationItem(), kTitleMargin);
  NXCommUIClass::customBackButton(page.navigationItem(), page.strongAs<ui::Object>(), std::move(back));
}

void setHomeCurrentPage(int page) {
  if (auto home = HomeScreen::existingHomePage()) home->setCurrentPage(page);
}

void popPage(ui::ViewController& page) {
  if (auto navigation = page.navigationController()) navigation->popViewController(true);
}

void pushPage(std::shared_ptr<ui::ViewController> page) {
  std::shared_ptr<HomeScreen> home = HomeScreen::existingHomePage();
  if (!page || !home) return;
  if (auto navigation = home->viewController()->navigationController())
    navigation->pushViewController(page, true);
}

void leavePushedPage(ui::ViewController& page) {
  setHomeCurrentPage(kHomeBackOnHome);
  popPage(page);
}
