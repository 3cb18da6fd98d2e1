/*
 * Schedules the daily measure notifications. The automatic entry reads the two kept times from
 * user defaults and hands them to the morning and evening setters. Both setters share one helper,
 * which turns an "HH:mm" time into today's instant in the device's zone and schedules a single
 * notification that repeats daily.
 */
#include "family/reminders/daily/NXNSLocalNotificationSetting.h"

#include "platform/foundation/DateFormatter.h"
#include "platform/foundation/LocalizedStrings.h"
#include "platform/foundation/Log.h"
#include "platform/foundation/RunLoop.h"
#include "platform/foundation/TimeZone.h"
#include "platform/foundation/UserDefaults.h"
#include "platform/notifications/LocalNotifications.h"
#include "platform/ui/app/Application.h"

namespace {

// Today's date at the time, in the device's zone.
std::optional<platform::Date> todayAt(const std::string& time) {
  // Formats now as the date alone, then parses it back with the time. For example, "07:30" becomes
  // "<today> 07:30:00" in the device's zone. The fixed en_US locale keeps both patterns from
  // depending on the user's settings.
  platform::TimeZone zone = platform::TimeZone::device();
  std::string today = platform::formatDate(platform::RunLoop::main().wallNow(), "yyyy-MM-dd", "en_US", zone);
  return platform::parseDate(today + " " + time + ":00", "yyyy-MM-dd HH:mm:ss", "en_US", zone);
}

void scheduleDailyAlarm(const std::optional<std::string>& time) {
  std::optional<platform::Date> fireDate = time ? todayAt(*time) : std::nullopt;
  // An absent time and a time that does not parse take the same path: a log line (with empty
  // quotes for an absent time) and no notification.
  if (!fireDate) {
    platform::logError("measure notification: no time of day in \"" + time.value_or("") +
                       "\"; none scheduled");
    return;
  }
  notifications::LocalNotification notification;
  notification.fireDate = fireDate;
  notification.timeZone = platform::TimeZone::device().identifier();
  notification.repeatInterval = notifications::RepeatInterval::Day;
  notification.soundName = notifications::kDefaultSoundName;
  notification.alertBody = platform::localized("Measure my blood pressure");
  notification.alertAction = platform::localized("Open");
  // The badge is one above the icon's number at the moment of scheduling, not at the moment of
  // firing.
  notification.applicationIconBadgeNumber = ui::Application::shared().iconBadgeNumber() + 1;
  notifications::LocalNotifications::shared().scheduleLocalNotification(notification);
}

}  // namespace

void NXNSLocalNotificationSetting::setBPtripleMeasureAlarmIsAuto() {
  platform::UserDefaults& defaults = platform::UserDefaults::standard();
  std::optional<std::string> morning = defaults.string(kMorningAlarmKey);
  std::optional<std::string> evening = defaults.string(kEveningAlarmKey);
  // With a kept morning time the evening time is passed as it is, so a missing evening time is
  // only logged and skipped; the defaults are used only when the morning time is missing.
  if (morning) {
    setBPtripleMeasureAlarm(morning, evening);
  } else {
    setBPtripleMeasureAlarm(kDefaultMorning, kDefaultEvening);
  }
}

void NXNSLocalNotificationSetting::setBPtripleMeasureAlarm(const std::optional<std::string>& morningAlarm,
                                                           const std::optional<std::string>& eveningAlarm) {
  setMorningAlarm(morningAlarm);
  setEveningAlarm(eveningAlarm);
}

void NXNSLocalNotificationSetting::setMorningAlarm(const std::optional<std::string>& time) {
  scheduleDailyAlarm(time);
}

void NXNSLocalNotificationSetting::setEveningAlarm(const std::optional<std::string>& time) {
  scheduleDailyAlarm(time);
}

void NXNSLocalNotificationSetting::cancelBPMeasureAllLocalNotifications() {
  notifications::LocalNotifications::shared().cancelAllLocalNotifications();
}
