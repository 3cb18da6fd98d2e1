/*
 * Helpers that content pages share for the home screen's navigation stack: a title and back button
 * through NXCommUIClass, the home page's current-page marker, and animated push and pop.
 */
#include "content/support/ContentPages.h"

#include "common/shell/HomeScreen.h"
#include "common/styling/NXCommUIClass.h"
#include "platform/ui/controllers/NavigationController.h"

namespace content_pages {
namespace {

constexpr double kTitleMargin = 60;

}  // namespace

void showTitleAndBackButton(ui::ViewController& page, const std::string& title, std::function<void()> back) {
  NXCommUIClass::customNavigationTitle(title, page.navigationItem(), kTitleMargin);
  NXCommUIClass::customBackButton(page.navigationItem(), page.strongAs<ui::Object>(), std::move(back));
}

void setHomeCurrentPage(int page) {
  if (std::shared_ptr<HomeScreen> home = HomeScreen::existingHomePage()) home->setCurrentPage(page);
}

void push(std::shared_ptr<ui::ViewController> page) {
  std::shared_ptr<HomeScreen> home = HomeScreen::sharedHomePage();
  // A null page, a missing home page, or a home page without a navigation controller pushes
  // nothing.
  if (!page || !home) return;
  if (auto navigation = home->viewController()->navigationController())
    navigation->pushViewController(std::move(page), true);
}

void pop(ui::ViewController& page) {
  if (auto navigation = page.navigationController()) navigation->popViewController(true);
}

}  // namespace content_pages
