/*
 * Shows one-button alerts. A handler that is given is kept in a process-wide list from show until
 * its alert is dismissed, and runs at most once.
 */
#include "User/common/AccountAlerts.h"

#include <vector>

#include "platform/foundation/LocalizedStrings.h"
#include "platform/foundation/ProcessValue.h"
#include "platform/ui/alerts/AlertView.h"

namespace account_alerts {
namespace {

// Keeps itself until its alert is gone (alerts hold their delegates weakly).
class ButtonHandler : public ui::AlertViewDelegate {
 public:
  explicit ButtonHandler(std::function<void()> onButton) : onButton_(std::move(onButton)) {}
  void alertViewClickedButtonAtIndex(ui::AlertView&, int) override {
    // The callback is exchanged for an empty one before it runs, so a second click does nothing.
    if (auto run = std::exchange(onButton_, {})) run();
  }
  // Dismissal drops the list's reference, which may be the last one, ending the handler's life.
  void alertViewDidDismissWithButtonIndex(ui::AlertView&, int) override { release(this); }

  static void keep(std::shared_ptr<ButtonHandler> handler) { held().push_back(std::move(handler)); }

 private:
  static std::vector<std::shared_ptr<ButtonHandler>>& held() {
    static platform::ProcessValue<std::vector<std::shared_ptr<ButtonHandler>>> handlers;
    return handlers.get();
  }
  static void release(const ButtonHandler* handler) {
    // Matched by address, so only this handler's entry is removed.
    std::erase_if(held(), [handler](const auto& kept) { return kept.get() == handler; });
  }
  std::function<void()> onButton_;
};

}  // namespace

std::string L(const std::string& key) {
  return platform::localized(key);
}

std::shared_ptr<ui::AlertView> show(const std::string& title, const std::string& message,
                                    const std::string& button, std::function<void()> onButton) {
  std::shared_ptr<ButtonHandler> handler;
  // Without a callback no handler is made, and the alert gets a null delegate.
  if (onButton) {
    handler = std::make_shared<ButtonHandler>(std::move(onButton));
    ButtonHandler::keep(handler);
  }
  auto alert = std::make_shared<ui::AlertView>(title, message, handler, button);
  alert->show();
  return alert;
}

}  // namespace account_alerts
