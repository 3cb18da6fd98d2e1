#pragma once
// The round trip behind the day bounds: a date's local fields read from its "yyyy-MM-dd-HH-mm-ss" text,
// changed, and parsed back into an instant with the same formatter.

#include <optional>
#include <string>
#include <vector>

#include "platform/foundation/DateFormatter.h"

inline constexpr const char* kDayFieldsPattern = "yyyy-MM-dd-HH-mm-ss";

struct LocalDayFields {
  long year = 0;
  int month = 1;
  int day = 1;
  int hour = 0;
  int minute = 0;
  int second = 0;
};

// The fields of `date` as `formatter` (pattern kDayFieldsPattern) prints them.
LocalDayFields readLocalDayFields(const platform::DateFormatter& formatter, platform::Date date);
// Parses the unpadded text "%ld-%d-%d-%d-%d-%d" of the fields; nullopt when the formatter refuses it.
std::optional<platform::Date> parseLocalDayFields(const platform::DateFormatter& formatter,
                                                  const LocalDayFields& fields);
// As above, but a local time that does not exist (skipped by a daylight-saving change) resolves to the
// first instant after the gap instead of to nothing.
platform::Date localInstant(const platform::DateFormatter& formatter, const LocalDayFields& fields);
