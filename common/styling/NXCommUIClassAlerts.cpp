#include "common/styling/NXCommUIClass.h"
#include "platform/ui/alerts/AlertView.h"
#include "platform/ui/app/Application.h"
#include "platform/ui/app/Window.h"

// Alerts nested deeper than a window's own subviews are left alone.
void NXCommUIClass::removeAllAlertView() {
  for (const auto& window : ui::Application::shared().windows()) {
    std::vector<std::shared_ptr<ui::View>> subviews = window->subviews();
    for (const auto& subview : subviews) {
      if (auto alert = std::dynamic_pointer_cast<ui::AlertView>(subview))
        alert->dismissWithClickedButtonIndex(0, true);
    }
  }
}
