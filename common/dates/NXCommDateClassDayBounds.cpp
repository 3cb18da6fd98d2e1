// Day bounds by calendar arithmetic, and the other helpers that move a date within its local day by the text
// round trip.

#include <algorithm>
#include <cmath>

#include "common/dates/KeptDateFormatter.h"
#include "common/dates/LocalDayFields.h"
#include "common/dates/NXCommDateClass.h"
#include "platform/foundation/Calendar.h"
#include "platform/foundation/Utf16.h"

namespace {

platform::DateFormatter enUsDayFieldsFormatter() {
  platform::DateFormatter formatter;
  patternFormatter(kDayFieldsPattern, "en_US")(formatter);
  return formatter;
}

// Proleptic Gregorian day number of a civil date, counted from 1970-01-01.
std::int64_t daysFromCivil(std::int64_t year, unsigned month, unsigned day) {
  year -= month <= 2;
  const std::int64_t era = (year >= 0 ? year : year - 399) / 400;
  const unsigned yearOfEra = static_cast<unsigned>(year - era * 400);
  const unsigned dayOfYear = (153 * (month + (month > 2 ? -3 : 9)) + 2) / 5 + day - 1;
  const unsigned dayOfEra = yearOfEra * 365 + yearOfEra / 4 - yearOfEra / 100 + dayOfYear;
  return era * 146097 + static_cast<std::int64_t>(dayOfEra) - 719468;
}

// The date's local day at the given time in the device's zone as it is now, by calendar arithmetic: lists ask
// for thousands of day bounds, from any thread (the calendar is kept per thread). A time skipped by a
// daylight-saving change resolves to the first instant after the gap.
platform::Date localTimeOfDay(platform::Date date, int hour, int minute, int second) {
  platform::Calendar calendar;
  platform::DateComponents parts = calendar.components(date);
  parts.hour = hour;
  parts.minute = minute;
  parts.second = second;
  return calendar.date(parts);
}

std::int64_t localDayNumber(platform::Date date) {
  platform::DateComponents parts = platform::Calendar().components(date);
  return daysFromCivil(parts.year, static_cast<unsigned>(parts.month), static_cast<unsigned>(parts.day));
}

}  // namespace

NXCommDateClass::Date NXCommDateClass::getStartTime(Date date) {
  return localTimeOfDay(date, 0, 0, 0);
}

NXCommDateClass::Date NXCommDateClass::getEndTime(Date date) {
  return localTimeOfDay(date, 23, 59, 59);
}

int NXCommDateClass::getTimeZone() {
  int seconds = platform::TimeZone::device().secondsFromGmt(Date::now());
  return static_cast<int>(static_cast<float>(seconds) / 3600.0f);
}

NXCommDateClass::Date NXCommDateClass::getNextDay(Date date) {
  return date.addingSeconds(86400);
}

NXCommDateClass::Date NXCommDateClass::getPreviewDay(Date date) {
  return date.addingSeconds(-86400);
}

NXCommDateClass::Date NXCommDateClass::getZeroSecondsDate(Date date) {
  platform::DateFormatter formatter = enUsDayFieldsFormatter();
  LocalDayFields fields = readLocalDayFields(formatter, date);
  fields.second = 0;
  return localInstant(formatter, fields);
}

std::int64_t NXCommDateClass::getIntervalBeginDate(Date begin, Date end) {
  return static_cast<std::int64_t>(getZeroSecondsDate(end).secondsSince(getZeroSecondsDate(begin)));
}

std::int64_t NXCommDateClass::daysWithinEraFromDateYQ(Date from, Date to) {
  return localDayNumber(to) - localDayNumber(from);
}

std::int64_t NXCommDateClass::daysWithinEraFromDate(Date from, Date to) {
  return daysWithinEraFromDateYQ(getStartTime(from), getStartTime(to));
}

NXCommDateClass::Date NXCommDateClass::combinationDate(Date date) {
  platform::DateFormatter formatter = enUsDayFieldsFormatter();
  LocalDayFields fields = readLocalDayFields(formatter, date);
  LocalDayFields now = readLocalDayFields(formatter, Date::now());
  fields.hour = now.hour;
  fields.minute = now.minute;
  fields.second = now.second;
  return localInstant(formatter, fields);
}

std::optional<NXCommDateClass::Date> NXCommDateClass::getDateWith00SecondWithDate(Date date) {
  platform::DateFormatter formatter;
  formatter.setDateFormat(kDayFieldsPattern);
  std::string text = formatter.string(date);
  if (platform::utf16Length(text) < 19) return std::nullopt;
  return formatter.date(platform::utf16Replace(text, {17, 2}, "00"));
}

// Rounds to a five-minute mark: minutes 3 and 4 past a mark go up to the next one, 0 to 2 back down to it,
// except that the first minutes after midnight go up to 00:05. Seconds stay as they are.
NXCommDateClass::Date NXCommDateClass::formateAMDate5Min(Date date) {
  static KeptDateFormatter kept(patternFormatter(kDayFieldsPattern, ""));
  LocalDayFields fields = readLocalDayFields(kept.get(), date);
  int rest = fields.minute % 5;
  int minutes;
  if (rest >= 3) {
    minutes = 5 - rest;
  } else if (fields.hour != 0) {
    minutes = -rest;
  } else if (fields.minute <= 2) {
    minutes = 5 - fields.minute;
  } else {
    minutes = -rest;
  }
  return date.addingSeconds(minutes * 60.0);
}

std::optional<NXCommDateClass::Date> NXCommDateClass::formateAMDate5Min(Date date, int day) {
  static KeptDateFormatter kept(patternFormatter(kDayFieldsPattern, ""));
  const platform::DateFormatter& formatter = kept.get();
  LocalDayFields fields = readLocalDayFields(formatter, date);
  if (fields.day == day) return date;
  fields.day = day;
  fields.hour = 23;
  fields.minute = fields.second = 59;
  return parseLocalDayFields(formatter, fields);
}

std::int64_t NXCommDateClass::getSecondFromZeroTimer(Date date) {
  return std::max<std::int64_t>(0, static_cast<std::int64_t>(date.secondsSince(getStartTime(date))));
}
