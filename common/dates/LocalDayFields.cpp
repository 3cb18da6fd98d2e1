/*
 * Converts between an instant and its printed fields: it splits the formatter's dash-separated
 * text, and it prints fields back into that shape for the same formatter to parse. localInstant
 * falls back to calendar arithmetic in the formatter's zone when the parse is refused.
 */
#include "common/dates/LocalDayFields.h"

#include <cstdio>

#include "platform/foundation/Calendar.h"
#include "platform/foundation/TextNumbers.h"

namespace {

// Keeps empty pieces: "a--b" gives "a", "", "b", and text without a dash gives a single piece.
std::vector<std::string> splitAtDash(const std::string& text) {
  std::vector<std::string> pieces;
  std::size_t start = 0;
  for (;;) {
    std::size_t dash = text.find('-', start);
    pieces.push_back(text.substr(start, dash == std::string::npos ? std::string::npos : dash - start));
    if (dash == std::string::npos) return pieces;
    start = dash + 1;
  }
}

}  // namespace

LocalDayFields readLocalDayFields(const platform::DateFormatter& formatter, platform::Date date) {
  std::vector<std::string> pieces = splitAtDash(formatter.string(date));
  // Missing pieces become empty strings, and any pieces past the sixth are dropped.
  pieces.resize(6);
  LocalDayFields fields;
  fields.year = platform::readLeadingInt(pieces[0]);
  fields.month = platform::readLeadingInt(pieces[1]);
  fields.day = platform::readLeadingInt(pieces[2]);
  fields.hour = platform::readLeadingInt(pieces[3]);
  fields.minute = platform::readLeadingInt(pieces[4]);
  fields.second = platform::readLeadingInt(pieces[5]);
  return fields;
}

std::optional<platform::Date> parseLocalDayFields(const platform::DateFormatter& formatter,
                                                  const LocalDayFields& fields) {
  char text[96];
  // year is a long, hence %ld. Fields are not zero-padded, for example 2016-3-5-9-5-0.
  std::snprintf(text, sizeof text, "%ld-%d-%d-%d-%d-%d", fields.year, fields.month, fields.day, fields.hour,
                fields.minute, fields.second);
  return formatter.date(text);
}

platform::Date localInstant(const platform::DateFormatter& formatter, const LocalDayFields& fields) {
  if (auto parsed = parseLocalDayFields(formatter, fields)) return *parsed;
  platform::DateComponents parts;
  parts.year = static_cast<int>(fields.year);
  parts.month = fields.month;
  parts.day = fields.day;
  parts.hour = fields.hour;
  parts.minute = fields.minute;
  parts.second = fields.second;
  // Uses the formatter's own zone, so the fallback resolves fields in the same zone the parse
  // would have used.
  return platform::Calendar(formatter.timeZone()).date(parts);
}
