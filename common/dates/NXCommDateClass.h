#pragma once
// Date texts, day bounds and the device's time zone in whole hours. Every text that is stored, sent or
// parsed back uses the fixed locale "en_US" (Gregorian calendar, ASCII digits) in the device's time zone;
// texts in the current locale are for display. Formatters that serve lists and charts are made once and
// kept (made again when the device's zone changes). The day bounds may be called from any thread; every
// other operation belongs to the main thread.

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "platform/foundation/Value.h"

class NXCommDateClass {
 public:
  using Date = platform::Date;

  // 00:00:00 and 23:59:59 (zero fractional seconds) of the date's local day: the closed bounds of that day.
  static Date getStartTime(Date date);
  static Date getEndTime(Date date);
  // The device zone's current offset from GMT in whole hours, truncated toward zero (+5:30 gives 5).
  static int getTimeZone();

  // Display texts in the current locale: medium date, short time, and both joined by one blank.
  static std::string getSystemDateString(Date date);
  static std::string getSystemTimeString(Date date);
  static std::string getSystemDateAndTimeString(Date date);
  static std::string getHHMMStringforclock(Date date);

  // Fixed-pattern "en_US" texts.
  static std::string getYYYYMMDDString(Date date);  // "2016 年 03 月 05 日"
  static std::string getMMDDHHmmString(Date date);  // "03月05日 09:05"
  static std::string yearYueRiString(Date date);    // "20160305"
  static std::string getHHMMString(Date date);      // "09:05", always 24-hour
  static std::string getHHString(Date date);        // "09"
  // Parses "yyyy-MM-dd-HH-mm-ss" (unpadded fields accepted); nullopt when the text does not match.
  static std::optional<Date> getDateFromString(std::string_view text);
  // The year in the current locale's calendar and digits.
  static std::string getSystemYearOfDate(Date date);

  static Date getNextDay(Date date);
  static Date getPreviewDay(Date date);
  // "yyyy-MM-dd HH:mm:ss zzz" in the current locale.
  std::string getStringFromDate(Date date) const;
  static std::string QMTgetDateAndHHMMString(Date date);  // "yyyy-MM-dd"
  static std::string getmmString(Date date);              // "mm"
  // The date cut to the whole minute.
  static Date getZeroSecondsDate(Date date);
  static std::int64_t getIntervalBeginDate(Date begin, Date end);
  static std::string getSystemWeekString(Date date);
  // Local calendar days from `from` to `to`; the second form counts between the two day starts.
  static std::int64_t daysWithinEraFromDateYQ(Date from, Date to);
  static std::int64_t daysWithinEraFromDate(Date from, Date to);
  static std::string getHouseAndMinute(Date date);
  // The date's local day with the current time of day.
  static Date combinationDate(Date date);
  static int getDayCountOfMonth(int month, int year);
  // Calendar months from the first date's month to the last's, both included.
  static int getMonthDate(Date first, Date last);
  static std::optional<Date> getDateWith00SecondWithDate(Date date);
  // Moves the date to a neighbouring five-minute mark (see the .cpp for the rule).
  static Date formateAMDate5Min(Date date);
  // The date itself when it falls on day `day` of its month, else 23:59:59 of that day in its month.
  static std::optional<Date> formateAMDate5Min(Date date, int day);
  // The Monday of the date's week ("YYYY-MM-dd"); a Sunday belongs to the week that follows.
  static std::string getWeekBeginDate(Date date);
  static std::int64_t getSecondFromZeroTimer(Date date);
  // "Today", "Yesterday" (localised) or the medium date text.
  static std::string getMeasureInfoOfDate(Date date);
  static bool is24Hours();
  // 1 Sunday .. 7 Saturday.
  static int getWeekDayInfoWithDate(Date date);
  static std::string getWeekDayStringWithDate(Date date);
};
