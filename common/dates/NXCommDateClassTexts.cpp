// Date texts: kept formatters for the lists and charts, per-call ones for the rare texts.

#include "common/dates/KeptDateFormatter.h"
#include "common/dates/NXCommDateClass.h"
#include "platform/foundation/Locale.h"

namespace {

using Style = platform::DateFormatter::Style;

// Builds the text on every call from the current locale and the device zone, so these rarely used
// texts follow the present settings without keeping a formatter.
std::string inCurrentLocale(platform::Date date, const std::string& pattern) {
  return platform::formatDate(date, pattern, platform::Locale::current(), platform::TimeZone::device());
}

}  // namespace

// Each function keeps its own static KeptDateFormatter, made on first call and rebuilt when the
// device zone changes.
std::string NXCommDateClass::getSystemDateString(Date date) {
  static KeptDateFormatter kept(styleFormatter(Style::Medium, Style::None));
  return kept.get().string(date);
}

std::string NXCommDateClass::getSystemTimeString(Date date) {
  static KeptDateFormatter kept(styleFormatter(Style::None, Style::Short));
  return kept.get().string(date);
}

// Joins the two kept texts with one blank instead of using a combined date-and-time style.
std::string NXCommDateClass::getSystemDateAndTimeString(Date date) {
  return getSystemDateString(date) + " " + getSystemTimeString(date);
}

// Uses the same styles as getSystemTimeString but its own kept formatter, so the two are built and
// rebuilt separately.
std::string NXCommDateClass::getHHMMStringforclock(Date date) {
  static KeptDateFormatter kept(styleFormatter(Style::None, Style::Short));
  return kept.get().string(date);
}

// With en_US and the device zone, the literal characters pass through as written, and only the
// numbers come from the date.
std::string NXCommDateClass::getYYYYMMDDString(Date date) {
  static KeptDateFormatter kept(patternFormatter("yyyy 年 MM 月 dd 日", "en_US"));
  return kept.get().string(date);
}

std::string NXCommDateClass::getMMDDHHmmString(Date date) {
  static KeptDateFormatter kept(patternFormatter("MM月dd日 HH:mm", "en_US"));
  return kept.get().string(date);
}

std::string NXCommDateClass::yearYueRiString(Date date) {
  static KeptDateFormatter kept(patternFormatter("yyyyMMdd", "en_US"));
  return kept.get().string(date);
}

// HH always gives 00 to 23, whatever the current locale's 12-hour preference.
std::string NXCommDateClass::getHHMMString(Date date) {
  static KeptDateFormatter kept(patternFormatter("HH:mm", "en_US"));
  return kept.get().string(date);
}

std::string NXCommDateClass::getHHString(Date date) {
  static KeptDateFormatter kept(patternFormatter("HH", "en_US"));
  return kept.get().string(date);
}

// Prints the date only, for example 2016-03-05.
std::string NXCommDateClass::QMTgetDateAndHHMMString(Date date) {
  static KeptDateFormatter kept(patternFormatter("yyyy-MM-dd", "en_US"));
  return kept.get().string(date);
}

std::string NXCommDateClass::getmmString(Date date) {
  static KeptDateFormatter kept(patternFormatter("mm", "en_US"));
  return kept.get().string(date);
}

// Parsed in the device's zone, so the same text gives different instants on phones in different
// zones.
std::optional<NXCommDateClass::Date> NXCommDateClass::getDateFromString(std::string_view text) {
  return platform::parseDate(text, "yyyy-MM-dd-HH-mm-ss", "en_US", platform::TimeZone::device());
}

// In the current locale the year may come out in another calendar or in other digits.
std::string NXCommDateClass::getSystemYearOfDate(Date date) {
  return inCurrentLocale(date, "yyyy");
}

// The only non-static member; zzz appends the zone's short name.
std::string NXCommDateClass::getStringFromDate(Date date) const {
  return inCurrentLocale(date, "yyyy-MM-dd HH:mm:ss zzz");
}

std::string NXCommDateClass::getSystemWeekString(Date date) {
  return inCurrentLocale(date, "EE");
}

// hh with a gives a 12-hour clock with a day-period marker, whatever is24Hours reports.
std::string NXCommDateClass::getHouseAndMinute(Date date) {
  return inCurrentLocale(date, "hh:mm a");
}
