/*
 * Keeps the process's scheduled local notifications, each paired with an id, its next due date and
 * a one-shot timer on the main run loop. The first public call, or setReceiver, runs loadOnce: it
 * reads the property-list file, rearms each entry and drops the ones with no firing left. Every
 * change to the set then rewrites the whole file through save. arm works out the next fire date in
 * the device time zone and sets a timer that calls fallDue with the entry's id. fallDue rearms or
 * removes the entry, then deliver posts kLocalNotificationDelivered and hands the notification to
 * the receiver.
 */
#include "platform/notifications/LocalNotifications.h"

#include <algorithm>

#include "platform/foundation/AppDirectories.h"
#include "platform/foundation/Files.h"
#include "platform/foundation/Log.h"
#include "platform/foundation/NotificationCenter.h"
#include "platform/foundation/ProcessValue.h"
#include "platform/foundation/PropertyList.h"
#include "platform/foundation/TimeZone.h"
#include "platform/notifications/FireDates.h"

namespace notifications {

namespace {

constexpr char kFileName[] = "LocalNotifications.plist";

// Due dates are compared with this clock, the same run loop's clock the timers use, so a virtual
// clock in tests moves both together.
platform::Date wallNow() {
  return platform::RunLoop::main().wallNow();
}

}  // namespace

LocalNotifications& LocalNotifications::shared() {
  static platform::ProcessValue<LocalNotifications> shared;
  return shared.get();
}

std::filesystem::path LocalNotifications::file() {
  return platform::AppDirectories::library() / kFileName;
}

void LocalNotifications::setReceiver(std::weak_ptr<LocalNotificationReceiver> receiver) {
  receiver_ = std::move(receiver);
  loadOnce();
}

// loaded_ is set before the file is read, so a failed or empty read is never retried within the
// process.
void LocalNotifications::loadOnce() {
  if (loaded_) return;
  loaded_ = true;
  platform::NotificationCenter::defaultCenter().addObserver(
      this, platform::kSystemTimeZoneDidChange, [this](const platform::Notification&) { timeZoneChanged(); },
      nullptr, lifetime_.liveness());
  platform::PropertyListError error;
  std::optional<platform::Value> kept = platform::readPropertyListFile(file(), &error);
  // A missing file, an unreadable one, or one whose root is not an array all leave the list empty.
  // Only a file that exists is moved aside and logged, so a first run with no file stays silent.
  if (!kept || !kept->isArray()) {
    if (std::filesystem::exists(file())) {
      platform::moveAside(file());
      platform::logError("local notifications: the file did not read (" + error.message +
                         "); moved aside and started empty");
    }
    return;
  }
  // Dropping any entry means the file no longer matches memory, so it is rewritten once after the
  // loop rather than per entry.
  bool changed = false;
  for (const platform::Value& value : kept->array()) {
    std::optional<LocalNotification> notification = LocalNotification::fromValue(value);
    Scheduled entry{nextId_++, notification.value_or(LocalNotification{}), {}, nullptr};
    // A notification that cannot fire again (or that did not read) is gone, as it would be on the phone.
    if (!notification || !arm(entry, wallNow())) {
      changed = true;
      continue;
    }
    scheduled_.push_back(std::move(entry));
  }
  if (changed) save();
}

void LocalNotifications::save() const {
  platform::Array kept;
  // Only the notifications are stored, in scheduling order. Ids, due dates and timers are rebuilt
  // by arm on the next load.
  for (const Scheduled& entry : scheduled_) kept.push_back(entry.notification.toValue());
  if (!platform::writePropertyListFile(file(), platform::Value(std::move(kept)), 0600)) {
    platform::logError("local notifications: could not write " + file().string());
  }
}

// Any previous timer is invalidated first, so re-arming an entry never leaves two timers for it.
// The delay is clamped at zero: a due date 5 s in the past gives -5, and the timer is set with 0.
bool LocalNotifications::arm(Scheduled& entry, platform::Date after) {
  if (entry.timer) entry.timer->invalidate();
  entry.timer = nullptr;
  std::optional<platform::Date> due = nextFireDate(entry.notification, after, platform::TimeZone::device());
  if (!due) return false;
  entry.due = *due;
  // The timer captures the id, not the entry or its index, because entries move within scheduled_
  // (erase, and the rebuild in timeZoneChanged). fallDue looks the id up and ignores one that is
  // gone.
  std::uint64_t id = entry.id;
  entry.timer = platform::RunLoop::main().scheduleTimer(
      std::max(0.0, due->secondsSince(wallNow())), false, [this, id](platform::Timer&) { fallDue(id); },
      lifetime_.liveness());
  return true;
}

void LocalNotifications::scheduleLocalNotification(const LocalNotification& notification) {
  loadOnce();
  Scheduled entry{nextId_++, notification, {}, nullptr};
  // A notification with no fire date after now is never stored or saved. It is delivered through
  // presentLocalNotificationNow, on the main queue, as if it had fallen due.
  if (!arm(entry, wallNow())) {
    presentLocalNotificationNow(notification);
    return;
  }
  scheduled_.push_back(std::move(entry));
  save();
}

void LocalNotifications::cancelLocalNotification(const LocalNotification& notification) {
  loadOnce();
  // Uses LocalNotification's operator==; with duplicates, only the earliest scheduled one is
  // removed.
  auto found = std::find_if(scheduled_.begin(), scheduled_.end(),
                            [&](const Scheduled& entry) { return entry.notification == notification; });
  if (found == scheduled_.end()) return;
  if (found->timer) found->timer->invalidate();
  scheduled_.erase(found);
  save();
}

void LocalNotifications::cancelAllLocalNotifications() {
  loadOnce();
  // Timers are invalidated before the list is cleared, so none of them reaches fallDue for a
  // removed entry.
  for (Scheduled& entry : scheduled_) {
    if (entry.timer) entry.timer->invalidate();
  }
  scheduled_.clear();
  save();
}

std::vector<LocalNotification> LocalNotifications::scheduledLocalNotifications() {
  loadOnce();
  std::vector<LocalNotification> notifications;
  for (const Scheduled& entry : scheduled_) notifications.push_back(entry.notification);
  return notifications;
}

void LocalNotifications::presentLocalNotificationNow(const LocalNotification& notification) {
  // The notification is captured by copy, since the caller's reference need not live until the
  // main queue runs the block.
  platform::dispatchMain([notification] { shared().deliver(notification); });
}

void LocalNotifications::fallDue(std::uint64_t id) {
  auto found = std::find_if(scheduled_.begin(), scheduled_.end(),
                            [id](const Scheduled& entry) { return entry.id == id; });
  if (found == scheduled_.end()) return;
  // Copied before arm or erase, because erase invalidates found.
  LocalNotification notification = found->notification;
  // Arming from the later of the stored due date and now stops a timer that fires a moment early
  // from computing the same date again. Example: due 9:00, fired at 8:59:59.9, so the next date is
  // sought after 9:00. Delivery comes after the list and file are updated.
  if (!arm(*found, std::max(found->due, wallNow()))) {
    scheduled_.erase(found);
    save();
  }
  deliver(notification);
}

// The wall-clock times now fall at other moments; one that does not repeat and whose time has now passed
// falls due at once.
void LocalNotifications::timeZoneChanged() {
  // Entries are moved into a new vector instead of being erased in place; the timers find them by
  // id, so the move does not disturb them. When nothing has passed, the file is not rewritten,
  // since due dates are not stored in it.
  std::vector<Scheduled> kept;
  std::vector<LocalNotification> passed;
  for (Scheduled& entry : scheduled_) {
    if (arm(entry, wallNow())) {
      kept.push_back(std::move(entry));
    } else {
      passed.push_back(entry.notification);
    }
  }
  scheduled_ = std::move(kept);
  if (passed.empty()) return;
  save();
  for (const LocalNotification& notification : passed) deliver(notification);
}

// The post always happens. The receiver is called only if it is still alive; a destroyed one is
// skipped.
void LocalNotifications::deliver(const LocalNotification& notification) {
  platform::NotificationCenter::defaultCenter().post(kLocalNotificationDelivered, this,
                                                     notification.toValue());
  if (auto receiver = receiver_.lock()) receiver->didReceiveLocalNotification(notification);
}

}  // namespace notifications
