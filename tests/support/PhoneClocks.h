#pragma once
// Phones in three zones (UTC, China's, the American west coast's), each in the morning and late in the
// evening of one local day: the table for what must not depend on the phone's zone or its hour.

#include <cstdint>
#include <cstdio>
#include <ostream>
#include <string>

#include "platform/foundation/Calendar.h"
#include "platform/foundation/DateFormatter.h"
#include "platform/foundation/RunLoop.h"
#include "platform/foundation/TimeZone.h"
#include "tools/cloud-sim/SimStore.h"

namespace nxtest {

struct PhoneClock {
  const char* zone;
  int hour;
  int minute;
};

inline constexpr PhoneClock kPhoneClocks[] = {
    {"UTC", 9, 30},
    {"UTC", 23, 40},
    {"Asia/Shanghai", 9, 30},
    {"Asia/Shanghai", 23, 40},
    {"America/Los_Angeles", 9, 30},
    {"America/Los_Angeles", 23, 40},
};

// The phone's zone becomes the clock's, and the virtual wall clock moves on to its hour of 2015-06-16 there
// (a day after the tests' start, so that every zone's hour lies ahead).
inline void setPhoneClock(const PhoneClock& clock) {
  platform::TimeZone zone = *platform::TimeZone::named(clock.zone);
  platform::TimeZone::setDevice(zone);
  platform::Date wall = platform::Calendar(zone).date({2015, 6, 16, clock.hour, clock.minute, 0});
  platform::RunLoop::main().advance(wall.secondsSince(platform::RunLoop::main().wallNow()));
}

inline void PrintTo(const PhoneClock& clock, std::ostream* out) {
  *out << clock.zone << " " << clock.hour << ":" << clock.minute;
}

// Seconds since 1970 as the day they fall on in China, the zone the cloud reads a birthday in:
// "1986年12月13日".
inline std::string dayInChina(std::int64_t seconds) {
  return platform::formatDate(platform::Date::fromSeconds(static_cast<double>(seconds)), "yyyy年M月d日",
                              "en_US", *platform::TimeZone::named("Asia/Shanghai"));
}

// A birthday's seconds as the cloud holds them: the day in China, or "<none>" for the cloud's empty
// birthday (1900-01-01 00:00 UTC) and anything earlier.
inline std::string dayTheCloudHolds(std::int64_t seconds) {
  return seconds > cloudsim::kNoBirthday ? dayInChina(seconds) : "<none>";
}

// A test name per clock: "UTC_21h02".
inline std::string phoneClockName(const PhoneClock& clock) {
  std::string name = clock.zone;
  for (char& c : name)
    if (c == '/') c = '_';
  char time[16];
  std::snprintf(time, sizeof time, "_%02dh%02d", clock.hour, clock.minute);
  return name + time;
}

}  // namespace nxtest
