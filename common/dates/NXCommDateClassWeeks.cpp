// Weekdays, months and the day names shown in lists.

#include <array>

#include "common/dates/NXCommDateClass.h"
#include "platform/foundation/Calendar.h"
#include "platform/foundation/DateFormatter.h"
#include "platform/foundation/DatePatterns.h"
#include "platform/foundation/Locale.h"
#include "platform/foundation/LocalizedStrings.h"

// Any month other than 2, 4, 6, 9 or 11, including out-of-range numbers, falls to the default of
// 31. Leap rule: 1900 gives 28 and 2000 gives 29.
int NXCommDateClass::getDayCountOfMonth(int month, int year) {
  switch (month) {
    case 4:
    case 6:
    case 9:
    case 11:
      return 30;
    case 2: {
      bool leap = (year % 4 == 0 && year % 100 != 0) || year % 400 == 0;
      return leap ? 29 : 28;
    }
    default:
      return 31;
  }
}

// Compares only the year and month fields, both ends included. January to March of one year gives
// 3, the same month gives 1, and last before first gives zero or less.
int NXCommDateClass::getMonthDate(Date first, Date last) {
  platform::Calendar calendar;
  platform::DateComponents a = calendar.components(first);
  platform::DateComponents b = calendar.components(last);
  return (b.year - a.year) * 12 + (b.month - a.month) + 1;
}

// The week-based year ("YYYY") would print 2019-12-31 for Monday 31 December 2018, so the calendar year is
// used.
std::string NXCommDateClass::getWeekBeginDate(Date date) {
  int weekday = getWeekDayInfoWithDate(date);
  // Sunday (1) moves forward one day to the following Monday. Other days move back, for example
  // Wednesday (4) gives 2 - 4 = -2.
  int shift = weekday == 1 ? 1 : 2 - weekday;
  Date monday = platform::Calendar().addingDays(date, shift);
  return platform::formatDate(monday, "yyyy-MM-dd", platform::Locale::current(),
                              platform::TimeZone::device());
}

// Compares display texts rather than days, so the test follows the current locale and the device
// zone.
std::string NXCommDateClass::getMeasureInfoOfDate(Date date) {
  std::string text = getSystemDateString(date);
  Date now = Date::now();
  if (text == getSystemDateString(now)) return platform::localized("Today");
  // Yesterday is taken as the day of now minus 86,400 s.
  if (text == getSystemDateString(getPreviewDay(now))) return platform::localized("Yesterday");
  return text;
}

bool NXCommDateClass::is24Hours() {
  // The locale's best pattern for the skeleton "j" contains "a", the day-period marker, only when
  // the locale uses a 12-hour clock.
  return platform::bestDatePattern("j", platform::Locale::current()).find('a') == std::string::npos;
}

int NXCommDateClass::getWeekDayInfoWithDate(Date date) {
  return platform::Calendar().components(date).weekday;
}

std::string NXCommDateClass::getWeekDayStringWithDate(Date date) {
  static const std::array<const char*, 7> kKeys{"SUN", "MON", "TUE", "WED", "THU", "FRI", "SAT"};
  int weekday = getWeekDayInfoWithDate(date);
  // Guards the array index; a weekday outside 1 to 7 gives an empty text.
  if (weekday < 1 || weekday > 7) return {};
  return platform::localized(kKeys[static_cast<std::size_t>(weekday - 1)]);
}
