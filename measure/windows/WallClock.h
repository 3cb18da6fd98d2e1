#pragma once
// Wall-clock times of a date's local day, in the device's time zone.

#include <optional>

#include "platform/foundation/Value.h"

// hour:minute:00 of the date's day; nullopt when the day has no such time (the clocks jumped over it).
std::optional<platform::Date> wallClockTimeOnDayOf(platform::Date date, int hour, int minute);
