#include "platform/ui/app/NotificationBanner.h"

#include "platform/foundation/DeviceFacts.h"
#include "platform/foundation/Lifetime.h"
#include "platform/foundation/NotificationCenter.h"
#include "platform/foundation/ProcessValue.h"
#include "platform/foundation/RunLoop.h"
#include "platform/notifications/LocalNotifications.h"
#include "platform/ui/app/Application.h"
#include "platform/ui/core/Display.h"

namespace ui {

namespace {

struct BannerState {
  bool presenting = false;
  std::optional<NotificationBanner::Content> shown;
  platform::TimerRef timer;
  platform::Lifetime lifetime;
};

BannerState& state() {
  static platform::ProcessValue<BannerState> state;
  return state.get();
}

}  // namespace

void NotificationBanner::presentDeliveredNotifications() {
  BannerState& banner = state();
  if (banner.presenting) return;
  banner.presenting = true;
  platform::NotificationCenter::defaultCenter().addObserver(
      &banner, notifications::kLocalNotificationDelivered,
      [](const platform::Notification& delivered) {
        std::optional<notifications::LocalNotification> notification =
            notifications::LocalNotification::fromValue(delivered.userInfo);
        if (!notification) return;
        Application::shared().setIconBadgeNumber(notification->applicationIconBadgeNumber);
        show({platform::DeviceFacts::current().appName, notification->alertBody});
      },
      nullptr, banner.lifetime.liveness());
}

void NotificationBanner::show(Content content) {
  BannerState& banner = state();
  if (banner.timer) banner.timer->invalidate();
  banner.shown = std::move(content);
  banner.timer = platform::RunLoop::main().scheduleTimer(
      kShownSeconds, false,
      [](platform::Timer&) {
        state().shown.reset();
        Display::setNeedsDisplay();
      },
      banner.lifetime.liveness());
  Display::setNeedsDisplay();
}

std::optional<NotificationBanner::Content> NotificationBanner::current() {
  return state().shown;
}

}  // namespace ui
