#pragma once
// The two daily measure notifications ("Measure my blood pressure"), morning and evening, at the times kept
// under "BPTripleMeasureMorningAlarmString" and "BPTripleMeasureEveningAlarmString" ("HH:mm"), or at 08:00
// and 21:00 when no morning time is kept. Each scheduling adds notifications and replaces none; only
// cancelling removes them, with every other local notification of the application. Nothing in the
// application calls these yet: they stand ready for a settings page. Main thread only.

#include <optional>
#include <string>

class NXNSLocalNotificationSetting {
 public:
  static constexpr char kMorningAlarmKey[] = "BPTripleMeasureMorningAlarmString";
  static constexpr char kEveningAlarmKey[] = "BPTripleMeasureEveningAlarmString";
  static constexpr char kDefaultMorning[] = "08:00";
  static constexpr char kDefaultEvening[] = "21:00";

  // The kept times, or the defaults when no morning time is kept.
  static void setBPtripleMeasureAlarmIsAuto();
  // The morning notification, then the evening one.
  static void setBPtripleMeasureAlarm(const std::optional<std::string>& morningAlarm,
                                      const std::optional<std::string>& eveningAlarm);
  // One daily notification at the time, from today on (even when the time has passed today). A time that is
  // not "HH:mm" gives no fire date, and then nothing is scheduled.
  static void setMorningAlarm(const std::optional<std::string>& time);
  static void setEveningAlarm(const std::optional<std::string>& time);
  static void cancelBPMeasureAllLocalNotifications();
};
