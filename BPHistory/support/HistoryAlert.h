#pragma once
// An alert without a title over a screen of the history pages, in the form the system version calls for:
// an alert controller from 8.0 on, an alert view before. Buttons in order; the cancel title, when given,
// comes first and only closes the alert; `confirmed` runs after the other button closed it.

#include <functional>
#include <optional>
#include <string>

namespace ui {
class ViewController;
}

namespace history_alert {

void show(ui::ViewController& presenter, const std::string& message,
          const std::optional<std::string>& cancelTitle, const std::string& confirmTitle,
          std::function<void()> confirmed = {});

}  // namespace history_alert
