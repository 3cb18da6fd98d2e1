#include "common/dates/Birthdays.h"

#include "common/dates/KeptDateFormatter.h"
#include "platform/foundation/DateFormatter.h"
#include "platform/ui/pickers/DatePicker.h"

namespace birthdays {

platform::TimeZone timeZone() {
  return platform::TimeZone::named("Asia/Shanghai").value_or(platform::TimeZone::fixedOffset(8 * 3600));
}

platform::Calendar calendar() {
  return platform::Calendar(timeZone());
}

platform::Date earliest() {
  return platform::parseDate("1900-01-01", "yyyy-MM-dd", "en_US", timeZone()).value();
}

std::string text(platform::Date birthday) {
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
