#include "platform/push/RemoteNotifications.h"

#include "platform/foundation/Crypto.h"
#include "platform/foundation/ProcessReset.h"
#include "platform/foundation/RunLoop.h"

namespace push {

namespace {
constexpr std::size_t kTokenBytes = 32;
}

RemoteNotifications& RemoteNotifications::shared() {
  static RemoteNotifications notifications;
  return notifications;
}

RemoteNotifications::RemoteNotifications() {
  platform::registerProcessReset([this] { reset(); });
}

void RemoteNotifications::reset() {
  receiver_.reset();
  token_.clear();
  failure_.reset();
  registered_ = false;
}

const platform::Data& RemoteNotifications::deviceToken() {
  if (token_.empty()) token_ = platform::randomBytes(kTokenBytes);
  return token_;
}

void RemoteNotifications::registerForRemoteNotifications() {
  registered_ = true;
  platform::dispatchMain([this] {
    auto answer = receiver();
    if (!answer) return;
    answer->didRegisterUserNotificationSettings();
    if (failure_) {
      answer->didFailToRegisterForRemoteNotificationsWithError(*failure_);
    } else {
      answer->didRegisterForRemoteNotificationsWithDeviceToken(deviceToken());
    }
  });
}

void RemoteNotifications::deliver(const platform::Value& userInfo) {
  platform::dispatchMain([this, userInfo] {
    if (auto answer = receiver()) answer->didReceiveRemoteNotification(userInfo);
  });
}

void RemoteNotifications::deliverLocal(LocalNotification notification) {
  platform::dispatchMain([this, notification = std::move(notification)] {
    if (auto answer = receiver()) answer->didReceiveLocalNotification(notification);
  });
}

}  // namespace push
