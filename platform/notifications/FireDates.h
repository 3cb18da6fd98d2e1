#pragma once
// When a scheduled notification falls due. A notification with a time zone keeps the wall-clock time of its
// fire date and fires at that time in the device's zone of the moment; a daily one fires at that time of
// every later day, so a change of daylight-saving time moves the moment, never the time on the clock.

#include <optional>

#include "platform/foundation/TimeZone.h"
#include "platform/foundation/Value.h"
#include "platform/notifications/LocalNotification.h"

namespace notifications {

// The first moment it fires; nullopt without a fire date.
std::optional<platform::Date> firstFireDate(const LocalNotification& notification,
                                            const platform::TimeZone& deviceZone);
// The first moment it fires after `after`; nullopt when it has nothing left to fire.
std::optional<platform::Date> nextFireDate(const LocalNotification& notification, platform::Date after,
                                           const platform::TimeZone& deviceZone);

}  // namespace notifications
