#pragma once
// The phone's side of remote notifications: registering the application for them (the system answers with a
// device token, or an error), and delivering them to the running application (local notifications are
// platform/notifications' matter). Here nothing arrives from outside: tests and the demo choose the token,
// deliver notifications and put a notification into the launch options themselves. Main thread only; answers
// come on the main queue.

#include <memory>
#include <optional>
#include <string>

#include "platform/foundation/Value.h"

namespace push {

// The launch options' key of the notification that the user opened to start the application.
inline constexpr char kLaunchOptionsRemoteNotificationKey[] =
    "UIApplicationLaunchOptionsRemoteNotificationKey";

// What the application answers; every operation has a default that does nothing.
class RemoteNotificationReceiver {
 public:
  virtual ~RemoteNotificationReceiver() = default;
  virtual void didRegisterForRemoteNotificationsWithDeviceToken(const platform::Data& /*token*/) {}
  virtual void didFailToRegisterForRemoteNotificationsWithError(const std::string& /*error*/) {}
  virtual void didRegisterUserNotificationSettings() {}
  virtual void didReceiveRemoteNotification(const platform::Value& /*userInfo*/) {}
};

class RemoteNotifications {
 public:
  static RemoteNotifications& shared();

  void setReceiver(std::weak_ptr<RemoteNotificationReceiver> receiver) { receiver_ = std::move(receiver); }

  // The application asks for notifications: the settings are answered, then the token (or the error set by
  // failRegistration).
  void registerForRemoteNotifications();
  bool isRegistered() const { return registered_; }

  // The token the system hands out: 32 random bytes made once per process unless a test sets its own.
  const platform::Data& deviceToken();
  void setDeviceToken(platform::Data token) { token_ = std::move(token); }
  void failRegistration(std::optional<std::string> error) { failure_ = std::move(error); }

  // A remote notification reaching the running application, on the main queue.
  void deliver(const platform::Value& userInfo);

 private:
  std::shared_ptr<RemoteNotificationReceiver> receiver() const { return receiver_.lock(); }

  std::weak_ptr<RemoteNotificationReceiver> receiver_;
  platform::Data token_;
  std::optional<std::string> failure_;
  bool registered_ = false;
};

}  // namespace push
