/*
 * Pins every birthday operation to one zone, Asia/Shanghai, falling back to a fixed UTC+8 offset
 * when that name cannot be found. The calendar, the earliest date, the display formatter and the
 * wheel all take that zone, and sentToCloud moves a birthday the cloud would read as none to noon
 * of its day.
 */
#include "common/dates/Birthdays.h"

#include "common/dates/KeptDateFormatter.h"
#include "platform/foundation/DateFormatter.h"
#include "platform/ui/pickers/DatePicker.h"

namespace birthdays {
namespace {

// 1900-01-01 00:00 UTC, the cloud's birthday of a profile without one.
constexpr double kCloudsEmptyBirthday = -2208988800;

}  // namespace

platform::TimeZone timeZone() {
  return platform::TimeZone::named("Asia/Shanghai").value_or(platform::TimeZone::fixedOffset(8 * 3600));
}

platform::Calendar calendar() {
  return platform::Calendar(timeZone());
}

platform::Date earliest() {
  return platform::parseDate("1900-01-01", "yyyy-MM-dd", "en_US", timeZone()).value();
}

bool cloudReadsAsBirthday(double secondsSince1970) {
  // Strictly greater, so the empty marker itself reads as no birthday.
  return secondsSince1970 > kCloudsEmptyBirthday;
}

platform::Date sentToCloud(platform::Date birthday) {
  if (cloudReadsAsBirthday(birthday.secondsSince1970)) return birthday;
  // With an 8-hour offset, midnight on 1900-01-01 is 16:00 UTC on 1899-12-31, which is not after
  // the marker. Noon local is 04:00 UTC on 1900-01-01, which is after it.
  platform::DateComponents noon = calendar().components(birthday);
  noon.hour = 12;
  noon.minute = noon.second = 0;
  return calendar().date(noon);
}

std::string text(platform::Date birthday) {
  // Built once; KeptDateFormatter rebuilds it when the device zone changes, but the callback sets
  // China's zone again every time.
  static KeptDateFormatter formatter([](platform::DateFormatter& made) {
    made.setDateStyle(platform::DateFormatter::Style::Medium);
    made.setTimeStyle(platform::DateFormatter::Style::None);
    made.setTimeZone(timeZone());
  });
  return formatter.get().string(birthday);
}

void dressWheel(ui::DatePicker& wheel) {
  wheel.setDatePickerMode(ui::DatePickerMode::Date);
  wheel.setTimeZone(timeZone());
}

}  // namespace birthdays
