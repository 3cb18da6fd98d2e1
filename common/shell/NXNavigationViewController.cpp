#include "common/shell/NXNavigationViewController.h"

#include "platform/foundation/ProcessValue.h"

namespace {

std::shared_ptr<NXNavigationViewController>& held() {
  static platform::ProcessValue<std::shared_ptr<NXNavigationViewController>> instance;
  return instance.get();
}

}  // namespace

NXNavigationViewController::NXNavigationViewController(std::shared_ptr<ui::ViewController> root)
    : NavigationController(std::move(root)) {}

std::shared_ptr<NXNavigationViewController>
NXNavigationViewController::sharedNXNavigationWithRootViewController(
    std::shared_ptr<ui::ViewController> root) {
  if (!held()) held() = std::make_shared<NXNavigationViewController>(std::move(root));
  return held();
}

void NXNavigationViewController::clearInstance() {
  std::shared_ptr<NXNavigationViewController> released = std::move(held());
}
