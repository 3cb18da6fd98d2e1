#include "platform/ui/app/ToolkitScreenServices.h"

#include "platform/ui/alerts/AlertView.h"
#include "platform/ui/app/Application.h"
#include "platform/ui/services/ScreenServices.h"

namespace ui {
namespace {

class ShownAlertView final : public PostedAlert {
 public:
  explicit ShownAlertView(std::shared_ptr<AlertView> alert) : alert_(std::move(alert)) {}
  void dismissWithClickedButtonIndex(int index, bool animated) override {
    alert_->dismissWithClickedButtonIndex(index, animated);
  }

 private:
  std::shared_ptr<AlertView> alert_;
};

class ToolkitScreenServices final : public ScreenServices {
 public:
  std::shared_ptr<PostedAlert> postAlert(const std::string& title, const std::string& message,
                                         const std::optional<std::string>& cancelButtonTitle) override {
    auto alert =
        std::make_shared<AlertView>(title, message, std::weak_ptr<AlertViewDelegate>(), cancelButtonTitle);
    alert->show();
    return std::make_shared<ShownAlertView>(std::move(alert));
  }
  void setIdleTimerDisabled(bool disabled) override { Application::shared().setIdleTimerDisabled(disabled); }
};

}  // namespace

void installToolkitScreenServices() {
  ScreenServices::install(std::make_shared<ToolkitScreenServices>());
}

}  // namespace ui
