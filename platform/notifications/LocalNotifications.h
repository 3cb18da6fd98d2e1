#pragma once
// The phone's side of local notifications: the application schedules them, and they fire at their time
// whether or not the application ran in between, until they are cancelled. They are kept in a file under
// the data directory (read at first use, rewritten whole on every change) and timed on the main run loop's
// clock, so tests fire them on the virtual clock. One that falls due is announced under
// kLocalNotificationDelivered (so that the screen can show it) and then handed to the application's
// receiver. Main thread only.
//
// A fire date that has passed when the notification is scheduled fires it at once when it does not repeat;
// a repeating one fires next at its following time. One that fell due while the application was not running
// is not delivered afterwards; a repeating one goes on at its next time.

#include <cstdint>
#include <filesystem>
#include <memory>
#include <vector>

#include "platform/foundation/Lifetime.h"
#include "platform/foundation/RunLoop.h"
#include "platform/notifications/LocalNotification.h"

namespace notifications {

// Posted with the delivered notification's dictionary (LocalNotification::toValue) as user information.
inline constexpr char kLocalNotificationDelivered[] = "LocalNotificationDelivered";

class LocalNotificationReceiver {
 public:
  virtual ~LocalNotificationReceiver() = default;
  virtual void didReceiveLocalNotification(const LocalNotification& notification) = 0;
};

class LocalNotifications {
 public:
  static LocalNotifications& shared();

  // The application that receives notifications as they fall due.
  void setReceiver(std::weak_ptr<LocalNotificationReceiver> receiver);

  void scheduleLocalNotification(const LocalNotification& notification);
  // Cancels the first scheduled notification equal to this one.
  void cancelLocalNotification(const LocalNotification& notification);
  void cancelAllLocalNotifications();
  // In the order they were scheduled.
  std::vector<LocalNotification> scheduledLocalNotifications();

  // Delivers the notification at once, on the main queue, as if it had fallen due.
  void presentLocalNotificationNow(const LocalNotification& notification);

 private:
  struct Scheduled {
    std::uint64_t id = 0;
    LocalNotification notification;
    platform::Date due;
    platform::TimerRef timer;
  };

  static std::filesystem::path file();
  void loadOnce();
  void save() const;
  // Times the notification's next firing after `after`; false when it has none left.
  bool arm(Scheduled& entry, platform::Date after);
  void fallDue(std::uint64_t id);
  void timeZoneChanged();
  void deliver(const LocalNotification& notification);

  bool loaded_ = false;
  std::vector<Scheduled> scheduled_;
  std::uint64_t nextId_ = 1;
  std::weak_ptr<LocalNotificationReceiver> receiver_;
  platform::Lifetime lifetime_;
};

}  // namespace notifications
