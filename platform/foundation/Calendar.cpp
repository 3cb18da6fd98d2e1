/*
 * Does Gregorian calendar arithmetic for Calendar by handing each request to an ICU calendar kept
 * per thread and per zone. Every public method first fetches that shared calendar through
 * calendarFor, then sets either its time or its fields before reading, because whatever an earlier
 * call left in it would otherwise leak into the result. Times cross into ICU as milliseconds and
 * come back as seconds.
 */
#include "platform/foundation/Calendar.h"

#include <unicode/gregocal.h>
#include <unicode/timezone.h>
#include <unicode/unistr.h>

#include <memory>
#include <string>

namespace platform {
namespace {

// The calendar of the zone, kept per thread: making one (its zone's rules above all) costs far more than
// the arithmetic, and lists ask for thousands of day bounds. Every use sets the fields or the time it reads.
icu::GregorianCalendar& calendarFor(const TimeZone& zone) {
  // One calendar per thread, rebuilt whenever a call names a different zone identifier than the
  // last call on this thread did; alternating between two zones rebuilds it each time.
  thread_local std::string keptZone;
  thread_local std::unique_ptr<icu::GregorianCalendar> kept;
  if (!kept || keptZone != zone.identifier()) {
    UErrorCode status = U_ZERO_ERROR;
    kept = std::make_unique<icu::GregorianCalendar>(
        icu::TimeZone::createTimeZone(icu::UnicodeString::fromUTF8(zone.identifier())), status);
    // Lenient, so that date() resolves out-of-range fields by rolling them over instead of
    // failing.
    kept->setLenient(true);
    keptZone = zone.identifier();
  }
  return *kept;
}

Date dateOf(icu::GregorianCalendar& calendar) {
  UErrorCode status = U_ZERO_ERROR;
  return Date{calendar.getTime(status) / 1000.0};
}

Date adding(const TimeZone& zone, Date date, UCalendarDateFields field, int amount) {
  icu::GregorianCalendar& calendar = calendarFor(zone);
  UErrorCode status = U_ZERO_ERROR;
  calendar.setTime(date.secondsSince1970 * 1000.0, status);
  calendar.add(field, amount, status);
  return dateOf(calendar);
}

}  // namespace

DateComponents Calendar::components(Date date) const {
  icu::GregorianCalendar& calendar = calendarFor(zone_);
  UErrorCode status = U_ZERO_ERROR;
  calendar.setTime(date.secondsSince1970 * 1000.0, status);
  DateComponents parts;
  parts.year = calendar.get(UCAL_EXTENDED_YEAR, status);
  // ICU counts months from 0, so January comes back as 0 and is stored as 1.
  parts.month = calendar.get(UCAL_MONTH, status) + 1;
  parts.day = calendar.get(UCAL_DAY_OF_MONTH, status);
  parts.hour = calendar.get(UCAL_HOUR_OF_DAY, status);
  parts.minute = calendar.get(UCAL_MINUTE, status);
  parts.second = calendar.get(UCAL_SECOND, status);
  parts.weekday = calendar.get(UCAL_DAY_OF_WEEK, status);
  return parts;
}

Date Calendar::date(const DateComponents& parts) const {
  icu::GregorianCalendar& calendar = calendarFor(zone_);
  // Clearing drops every field an earlier use set, such as milliseconds, so the date depends only
  // on the given parts.
  calendar.clear();
  calendar.set(UCAL_EXTENDED_YEAR, parts.year);
  calendar.set(UCAL_MONTH, parts.month - 1);
  calendar.set(UCAL_DAY_OF_MONTH, parts.day);
  calendar.set(UCAL_HOUR_OF_DAY, parts.hour);
  calendar.set(UCAL_MINUTE, parts.minute);
  calendar.set(UCAL_SECOND, parts.second);
  return dateOf(calendar);
}

Date Calendar::startOfDay(Date date) const {
  DateComponents parts = components(date);
  parts.hour = parts.minute = parts.second = 0;
  return this->date(parts);
}

Date Calendar::addingDays(Date date, int days) const {
  return adding(zone_, date, UCAL_DATE, days);
}
Date Calendar::addingMonths(Date date, int months) const {
  return adding(zone_, date, UCAL_MONTH, months);
}
Date Calendar::addingYears(Date date, int years) const {
  return adding(zone_, date, UCAL_YEAR, years);
}

}  // namespace platform
