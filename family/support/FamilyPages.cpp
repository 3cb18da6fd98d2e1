#include "family/support/FamilyPages.h"

#include "common/shell/HomeScreen.h"
#include "common/styling/NXCommUIClass.h"
#include "platform/foundation/LocalizedStrings.h"
#include "platform/ui/bars/BarItem.h"
#include "platform/ui/controllers/NavigationController.h"

namespace family_pages {

namespace {

constexpr double kTitleMargin = 60;
const ui::Color kRightButtonTint = ui::Color::rgb(255, 102, 51);

}  // namespace

void showTitle(ui::ViewController& page, const std::string& title, std::function<void()> back) {
  NXCommUIClass::customNavigationTitle(platform::localized(title), page.navigationItem(), kTitleMargin);
  NXCommUIClass::customBackButton(page.navigationItem(), page.strongAs<ui::Object>(), std::move(back));
}

void setRightButton(ui::ViewController& page, const std::string& key, std::function<void()> action) {
  platform::Liveness alive = page.weak_from_this();
  auto button = std::make_shared<ui::BarButtonItem>(platform::localized(key), ui::BarButtonItemStyle::Plain,
                                                    [alive, action = std::move(action)](ui::BarButtonItem&) {
                                                      if (!alive.expired()) action();
                                                    });
  button->setTintColor(kRightButtonTint);
  page.navigationItem()->setRightBarButtonItem(button);
}

void setHomeCurrentPage(int page) {
  if (auto home = HomeScreen::existingHomePage()) home->setCurrentPage(page);
}

void push(std::shared_ptr<ui::ViewController> page) {
  std::shared_ptr<HomeScreen> home = HomeScreen::sharedHomePage();
  if (!page || !home) return;
  if (auto navigation = home->viewController()->navigationController())
    navigation->pushViewController(std::move(page), true);
}

void pop(ui::ViewController& page) {
  if (auto navigation = page.navigationController()) navigation->popViewController(true);
}

}  // namespace family_pages
