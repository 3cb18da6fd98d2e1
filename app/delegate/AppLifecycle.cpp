// The lifecycle: the monitor's link survives 60 s in the background; a return by the person's own hand is
// announced 2 s later, one through WeChat's hand-back is not; termination lets go of the devices and saves
// the store.

#include "app/delegate/AppDelegate.h"
#include "common/defaults/BoundMonitorDefaults.h"
#include "common/notifications/ShellNotifications.h"
#include "common/shell/ThirdPartySignIn.h"
#include "device/hub/BasicCommunicationObject.h"
#include "device/transport/BleTransport.h"
#include "platform/foundation/Configuration.h"
#include "platform/foundation/LocalizedStrings.h"
#include "platform/foundation/NotificationCenter.h"
#include "platform/foundation/UserDefaults.h"
#include "platform/social/WeChatApi.h"
#include "platform/ui/alerts/AlertView.h"
#include "platform/ui/app/Application.h"
#include "store/NXCommDataController.h"
#include "store/StoreStack.h"

namespace {

// Zeroes both the icon badge and the store's badge count. willResignActive below zeroes only the
// icon badge.
void clearBadge() {
  ui::Application::shared().setIconBadgeNumber(0);
  NXCommDataController::clearBadgeNumber();
}

}  // namespace

void AppDelegate::willResignActive() {
  ui::Application::shared().setIconBadgeNumber(0);
}

// Arms the delayed release of the devices and asks for background time so that this timer can
// still fire. The task's expiry handler ends the task itself.
void AppDelegate::didEnterBackground() {
  timerCancelAllBtleDevices();
  ui::Application& application = ui::Application::shared();
  // The id lives in a shared cell because the expiry closure is made before beginBackgroundTask
  // returns the id. The closure reads the cell later, so it sees the assigned value.
  auto task = std::make_shared<ui::Application::BackgroundTaskId>(0);
  *task = application.beginBackgroundTask([task] { ui::Application::shared().endBackgroundTask(*task); });
  clearBadge();
  // Marks the next return as the person's own. openURL clears this when WeChat hands back.
  selfLaunchFlag = true;
}

void AppDelegate::willEnterForeground() {
  // Returning before the timer fires keeps the devices linked.
  stopTimerCancelAllBtleDevices();
  // didReceiveRemoteNotification reads this flag to treat the next push as opened by the person,
  // then clears it.
  LaunchEnterForegroundFlag = true;
  clearBadge();
  std::weak_ptr<AppDelegate> weak = weak_from_this();
  // The weak capture lets the delegate go during the delay. In that case nothing is posted.
  platform::RunLoop::main().postAfter(kSelfLaunchNoticeSeconds, [weak] {
    auto self = weak.lock();
    // The flag is cleared before posting. So two returns inside the delay give one notice, and a
    // WeChat hand-back within the delay gives none.
    if (!self || !self->selfLaunchFlag) return;
    self->selfLaunchFlag = false;
    platform::NotificationCenter::defaultCenter().post(kAppSelfLaunchNotification);
  });
}

// Lets go of the devices at once rather than by timer, and saves the store last.
void AppDelegate::willTerminate() {
  if (auto ble = BasicCommunicationObject::basicCommunicationObject()->btleController())
    ble->cancelAllDevice();
  platform::UserDefaults& defaults = platform::UserDefaults::standard();
  // An absent or empty flag is left as it is. Any other text, "NO" included, is written as "NO".
  if (!defaults.string(kBPConnectFlagKey).value_or("").empty()) {
    defaults.setString(kBPConnectFlagKey, "NO");
    defaults.synchronize();
  }
  StoreStack::shared().saveContext();
}

bool AppDelegate::openURL(const std::string& url, const std::string& sourceApplication) {
  platform::Configuration& configuration = platform::Configuration::shared();
  // With no configured appId the scheme is empty, and no URL counts as coming from WeChat.
  const std::string scheme = configuration.string("wechat.appId");
  // Only WeChat itself may hand back a WeChat answer, and only while a request to it waits for one.
  bool fromWeChat = !scheme.empty() && url.starts_with(scheme + "://") &&
                    sourceApplication == configuration.string("wechat.sourceApplication") &&
                    social::WeChatApi::shared().isRequestPending();
  // Any other URL is reported as handled without being looked at.
  if (!fromWeChat) return true;
  // Suppresses the self-launch notice that willEnterForeground scheduled.
  selfLaunchFlag = false;
  auto signIn = ThirdPartySignIn::installed();
  // With no third-party sign-in installed, the answer is handled with a null responder.
  return social::WeChatApi::shared().handleOpenURL(url, signIn ? signIn->weChatResponder() : nullptr);
}

void AppDelegate::didReceiveLocalNotification(const notifications::LocalNotification& notification) {
  clearBadge();
  auto alert = std::make_shared<ui::AlertView>(
      "", notification.alertBody, std::weak_ptr<ui::AlertViewDelegate>(), platform::localized("OK"));
  alert->show();
}

void AppDelegate::timerCancelAllBtleDevices() {
  // Invalidating the earlier timer first keeps at most one release pending. Repeated trips to the
  // background therefore restart the countdown.
  if (disConnectKA10LTimer) disConnectKA10LTimer->invalidate();
  std::weak_ptr<AppDelegate> weak = weak_from_this();
  disConnectKA10LTimer = platform::RunLoop::main().scheduleTimer(
      kBackgroundLinkSeconds, false,
      [weak](platform::Timer&) {
        if (auto self = weak.lock()) self->cancelAllBtleDevice();
      },
      weak_from_this());
}

// Does nothing when no timer is pending. Otherwise the timer is invalidated and dropped, so a
// later check finds none.
void AppDelegate::stopTimerCancelAllBtleDevices() {
  if (!disConnectKA10LTimer) return;
  disConnectKA10LTimer->invalidate();
  disConnectKA10LTimer.reset();
}

void AppDelegate::cancelAllBtleDevice() {
  BasicCommunicationObject::basicCommunicationObject()->cancelAllBtleDevice();
  // Drops the fired timer so the delegate holds no stale timer after the release.
  stopTimerCancelAllBtleDevices();
}
