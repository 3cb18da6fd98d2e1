/*
 * Plays the system's side of remote notifications: registration answers and deliveries are queued
 * onto the main queue. They reach whichever receiver is alive when they run.
 */
#include "platform/push/RemoteNotifications.h"

#include "platform/foundation/Crypto.h"
#include "platform/foundation/ProcessValue.h"
#include "platform/foundation/RunLoop.h"

namespace push {

namespace {
constexpr std::size_t kTokenBytes = 32;
}

RemoteNotifications& RemoteNotifications::shared() {
  static platform::ProcessValue<RemoteNotifications> shared;
  return shared.get();
}

const platform::Data& RemoteNotifications::deviceToken() {
  // The token is made on first request. An empty token set through setDeviceToken is replaced by
  // random bytes here.
  if (token_.empty()) token_ = platform::randomBytes(kTokenBytes);
  return token_;
}

void RemoteNotifications::registerForRemoteNotifications() {
  registered_ = true;
  // The block reads shared(), the receiver and failure_ when it runs, not when it is queued, so
  // whatever is set in between counts. With no live receiver, the answer is dropped.
  platform::dispatchMain([] {
    RemoteNotifications& system = shared();
    auto answer = system.receiver();
    if (!answer) return;
    answer->didRegisterUserNotificationSettings();
    if (system.failure_) {
      answer->didFailToRegisterForRemoteNotificationsWithError(*system.failure_);
    } else {
      answer->didRegisterForRemoteNotificationsWithDeviceToken(system.deviceToken());
    }
  });
}

void RemoteNotifications::deliver(const platform::Value& userInfo) {
  platform::dispatchMain([userInfo] {
    if (auto answer = shared().receiver()) answer->didReceiveRemoteNotification(userInfo);
  });
}

}  // namespace push
