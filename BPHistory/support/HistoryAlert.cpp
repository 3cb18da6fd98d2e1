/*
 * Shows a title-less alert in one of two forms, chosen by the system version. From 8.0 on, it
 * presents an alert controller on `presenter`: an optional cancel action with no handler, then a
 * default action that runs `confirmed`. Before 8.0, it shows an alert view whose delegate,
 * ButtonHandler, records the tapped index and decides only once the alert has been dismissed. The
 * handler keeps itself alive through a shared pointer to itself. On dismissal it clears the
 * delegate and drops that self-reference before it calls back.
 */
#include "BPHistory/support/HistoryAlert.h"

#include <memory>
#include <vector>

#include "platform/foundation/DeviceFacts.h"
#include "platform/ui/alerts/AlertController.h"
#include "platform/ui/alerts/AlertView.h"

namespace history_alert {

namespace {

constexpr double kAlertControllerSince = 8.0;

// The alert view's delegate lives as long as the alert it answers.
class ButtonHandler : public ui::AlertViewDelegate {
 public:
  ButtonHandler(bool hasCancel, std::function<void()> confirmed)
      : hasCancel_(hasCancel), confirmed_(std::move(confirmed)) {}
  // Only the index is recorded here; acting on it waits for the dismissal callback.
  void alertViewClickedButtonAtIndex(ui::AlertView&, int index) override { clicked_ = index; }
  void alertViewDidDismissWithButtonIndex(ui::AlertView& alert, int) override {
    // Confirms only when a button was tapped and it was not the cancel button, which is index 0
    // whenever a cancel title exists. With cancel and confirm, index 1 confirms; with confirm
    // alone, index 0 confirms.
    bool confirm = clicked_ && !(hasCancel_ && *clicked_ == 0);
    // The callback is moved to a local first, because self_.reset() may destroy this handler, and
    // no member may be read after that.
    std::function<void()> confirmed = std::move(confirmed_);
    // Detaches the handler so the alert no longer calls into a handler that is about to go away.
    alert.setDelegate({});
    self_.reset();
    if (confirm && confirmed) confirmed();
  }
  // Creates a reference cycle on purpose; alertViewDidDismissWithButtonIndex breaks it.
  void keepUntilDismissed(std::shared_ptr<ButtonHandler> self) { self_ = std::move(self); }

 private:
  bool hasCancel_;
  std::function<void()> confirmed_;
  std::optional<int> clicked_;
  std::shared_ptr<ButtonHandler> self_;
};

}  // namespace

void show(ui::ViewController& presenter, const std::string& message,
          const std::optional<std::string>& cancelTitle, const std::string& confirmTitle,
          std::function<void()> confirmed) {
  if (platform::DeviceFacts::current().systemVersionNumber() >= kAlertControllerSince) {
    auto alert = std::make_shared<ui::AlertController>("", message, ui::AlertControllerStyle::Alert);
    // The cancel action has no handler, so it only closes the alert.
    if (cancelTitle) alert->addAction({*cancelTitle, ui::AlertActionStyle::Cancel, {}});
    // The lambda captures a copy of `confirmed`; an empty function is skipped.
    alert->addAction({confirmTitle, ui::AlertActionStyle::Default, [confirmed](const ui::AlertAction&) {
                        if (confirmed) confirmed();
                      }});
    presenter.presentViewController(alert, true);
    return;
  }
  auto handler = std::make_shared<ButtonHandler>(cancelTitle.has_value(), std::move(confirmed));
  // After this call the handler outlives show() until the alert is dismissed.
  handler->keepUntilDismissed(handler);
  auto alert = std::make_shared<ui::AlertView>("", message, handler, cancelTitle,
                                               std::vector<std::string>{confirmTitle});
  alert->show();
}

}  // namespace history_alert
