/*
 * Checks a typed entry field by field and builds the reading only when every check passes; any
 * failure gives no reading at all, never a partial one.
 */
#include "measure/run/TypedReading.h"

#include <algorithm>
#include <string>

#include "device/ka10l/KA10LDecoding.h"
#include "platform/foundation/DateFormatter.h"

namespace {

constexpr std::size_t kTypedReadingLength = 24;
constexpr char kTypedDatePattern[] = "yyyyMMddHHmmss";
constexpr int kLowestPulse = 30;
constexpr int kHighestPulse = 240;

int number(std::string_view digits) {
  int value = 0;
  // Only called on text already checked to be digits, so "080" gives 80.
  for (char digit : digits) value = value * 10 + (digit - '0');
  return value;
}

}  // namespace

std::optional<TypedReading> parseTypedReading(std::string_view text) {
  if (text.size() != kTypedReadingLength) return std::nullopt;
  if (!std::all_of(text.begin(), text.end(), [](char c) { return c >= '0' && c <= '9'; }))
    return std::nullopt;
  // The first 14 digits are the date and time; the other 10 are three fields of three digits and
  // the flag.
  std::string_view dateText = text.substr(0, 14);
  std::optional<platform::Date> measured = platform::parseDate(dateText, kTypedDatePattern);
  // A time the clock skips (or a field the parser rolled over) does not read back as typed.
  if (!measured || platform::formatDate(*measured, kTypedDatePattern) != dateText) return std::nullopt;

  // Example: with "1200800721" as the last ten digits, systolic is 120, diastolic 80, pulse 72 and
  // the flag is 1.
  TypedReading reading{*measured, number(text.substr(14, 3)), number(text.substr(17, 3)),
                       number(text.substr(20, 3)), false};
  const char flag = text[23];
  if (flag != '0' && flag != '1') return std::nullopt;
  reading.irregular = flag == '1';
  if (!ka10lIsInRange(reading.systolic, reading.diastolic) || reading.systolic <= reading.diastolic)
    return std::nullopt;
  // Both bounds count as plausible: 30 and 240 pass, 29 and 241 fail.
  if (reading.pulse < kLowestPulse || reading.pulse > kHighestPulse) return std::nullopt;
  return reading;
}
