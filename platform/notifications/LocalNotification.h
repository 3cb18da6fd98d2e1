#pragma once
// One local notification as the application hands it to the phone: when it fires (an absolute moment, or a
// wall-clock time when a time zone is given), how it repeats, and what it shows and plays.

#include <optional>
#include <string>

#include "platform/foundation/Value.h"

namespace notifications {

// The sound the phone plays for a notification unless the application names its own.
inline constexpr char kDefaultSoundName[] = "UILocalNotificationDefaultSoundName";

enum class RepeatInterval { None, Day };

struct LocalNotification {
  // Without a fire date the notification is delivered as soon as it is scheduled.
  std::optional<platform::Date> fireDate;
  // With a zone, the fire date's wall-clock time in that zone is kept, and the notification fires at that
  // time in whatever zone the device is in when it falls due; without one it fires at the absolute moment.
  std::optional<std::string> timeZone;
  RepeatInterval repeatInterval = RepeatInterval::None;
  std::string soundName;
  std::string alertBody;
  std::string alertAction;
  int applicationIconBadgeNumber = 0;
  platform::Value userInfo;

  bool operator==(const LocalNotification&) const = default;

  // The dictionary it is kept as (and announced with); fromValue answers nullopt for anything else.
  platform::Value toValue() const;
  static std::optional<LocalNotification> fromValue(const platform::Value& value);
};

}  // namespace notifications
