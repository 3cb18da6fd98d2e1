/*
 * Builds a wall-clock time on a date's own local day, and refuses a time that the day does not
 * have.
 */
#include "measure/windows/WallClock.h"

#include "platform/foundation/Calendar.h"

std::optional<platform::Date> wallClockTimeOnDayOf(platform::Date date, int hour, int minute) {
  platform::Calendar calendar;
  platform::DateComponents fields = calendar.components(date);
  fields.hour = hour;
  fields.minute = minute;
  fields.second = 0;
  platform::Date made = calendar.date(fields);
  platform::DateComponents check = calendar.components(made);
  // A time the clocks jumped over comes back with a different day, hour or minute than asked, so
  // comparing the fields detects it.
  if (check.day != fields.day || check.hour != hour || check.minute != minute) return std::nullopt;
  return made;
}
