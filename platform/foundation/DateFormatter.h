#pragma once
// Formats and parses dates with Unicode date patterns ("yyyy-MM-dd HH:mm:ss") or date and time styles, in a
// locale and time zone. Parsing takes unpadded numbers ("2015-3-1") and refuses trailing text.

#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "platform/foundation/TimeZone.h"
#include "platform/foundation/Value.h"

namespace platform {

class DateFormatter {
 public:
  enum class Style { None, Short, Medium, Long, Full };

  // Starts in the current locale and the device's time zone, with no pattern and no styles.
  DateFormatter();
  ~DateFormatter();
  DateFormatter(const DateFormatter& other);
  DateFormatter& operator=(const DateFormatter& other);

  void setDateFormat(std::string pattern);
  const std::string& dateFormat() const;
  void setLocale(std::string identifier);
  const std::string& locale() const;
  void setTimeZone(TimeZone zone);
  const TimeZone& timeZone() const;
  void setDateStyle(Style style);
  void setTimeStyle(Style style);
  // Lenient parsing also accepts out-of-range fields ("2015-13-40" rolls over).
  void setLenient(bool lenient);

  std::string string(Date date) const;
  std::optional<Date> date(std::string_view text) const;

 private:
  struct Impl;
  std::unique_ptr<Impl> impl_;
};

// Shared formatters per (pattern, locale, time zone), for the many one-off conversions. Thread-safe.
std::string formatDate(Date date, const std::string& pattern, const std::string& locale = "en_US",
                       const std::optional<TimeZone>& zone = std::nullopt);
std::optional<Date> parseDate(std::string_view text, const std::string& pattern,
                              const std::string& locale = "en_US",
                              const std::optional<TimeZone>& zone = std::nullopt);

}  // namespace platform
