#pragma once
// Gregorian calendar arithmetic in a time zone: the fields of a date, a date from fields, day starts and
// adding calendar units.

#include <optional>

#include "platform/foundation/TimeZone.h"
#include "platform/foundation/Value.h"

namespace platform {

struct DateComponents {
  int year = 1970;
  int month = 1;  // 1..12
  int day = 1;    // 1..31
  int hour = 0;
  int minute = 0;
  int second = 0;
  int weekday = 0;  // 1 = Sunday .. 7 = Saturday; ignored when making a date
};

class Calendar {
 public:
  explicit Calendar(TimeZone zone = TimeZone::device()) : zone_(std::move(zone)) {}

  const TimeZone& timeZone() const { return zone_; }
  DateComponents components(Date date) const;
  // Out-of-range fields roll over (month 13 is January of the next year).
  Date date(const DateComponents& components) const;
  Date startOfDay(Date date) const;
  Date addingDays(Date date, int days) const;
  Date addingMonths(Date date, int months) const;
  Date addingYears(Date date, int years) const;

 private:
  TimeZone zone_;
};

}  // namespace platform
