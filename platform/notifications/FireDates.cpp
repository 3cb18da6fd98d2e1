/*
 * Computes when local notifications fire. A zoned fire date's wall-clock time is carried into the
 * device's zone, and daily repeats step forward one calendar day at a time.
 */
#include "platform/notifications/FireDates.h"

#include "platform/foundation/Calendar.h"

namespace notifications {

namespace {

// The zone whose clock a notification follows: the device's for one with a zone, else none in particular.
platform::TimeZone clockZone(const LocalNotification& notification, const platform::TimeZone& deviceZone) {
  return notification.timeZone ? deviceZone : platform::TimeZone::gmt();
}

}  // namespace

std::optional<platform::Date> firstFireDate(const LocalNotification& notification,
                                            const platform::TimeZone& deviceZone) {
  if (!notification.fireDate) return std::nullopt;
  if (!notification.timeZone) return notification.fireDate;
  // An unknown zone name falls back to the device's zone. The fire date's clock reading in the
  // written zone, say 09:00, is rebuilt as 09:00 in the device's zone.
  platform::TimeZone written = platform::TimeZone::named(*notification.timeZone).value_or(deviceZone);
  return platform::Calendar(deviceZone).date(platform::Calendar(written).components(*notification.fireDate));
}

std::optional<platform::Date> nextFireDate(const LocalNotification& notification, platform::Date after,
                                           const platform::TimeZone& deviceZone) {
  std::optional<platform::Date> first = firstFireDate(notification, deviceZone);
  if (!first) return std::nullopt;
  if (*first > after) return first;
  if (notification.repeatInterval == RepeatInterval::None) return std::nullopt;
  platform::Calendar calendar(clockZone(notification, deviceZone));
  platform::DateComponents time = calendar.components(*first);
  platform::DateComponents day = calendar.components(after);
  // The time of day of the first firing is laid onto the day of `after`. With a 09:00 firing and
  // `after` at 10:30, that day's 09:00 is not later, so the next day's 09:00 is returned.
  day.hour = time.hour;
  day.minute = time.minute;
  day.second = time.second;
  platform::Date sameDay = calendar.date(day);
  if (sameDay > after) return sameDay;
  ++day.day;
  return calendar.date(day);
}

}  // namespace notifications
