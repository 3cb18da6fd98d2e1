#include "User/common/AccountScreens.h"

#include "common/shell/ScreenRegistry.h"
#include "platform/ui/bars/NavigationBar.h"
#include "platform/ui/controllers/NavigationController.h"

namespace account_screens {

void push(ui::ViewController& from, std::shared_ptr<ui::ViewController> next) {
  auto navigation = from.navigationController();
  if (!next || !navigation) return;
  navigation->navigationBar()->setBarTintColor(ui::Color::whiteColor());
  navigation->pushViewController(std::move(next), true);
}

std::shared_ptr<ui::ViewController> make(const char* name) {
  return ScreenRegistry::make(name);
}

}  // namespace account_screens
