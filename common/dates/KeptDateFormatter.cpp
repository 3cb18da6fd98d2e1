/*
 * Builds formatters lazily and rebuilds them when the device's zone generation moves on.
 * patternFormatter and styleFormatter produce the configure callbacks that get applies to each new
 * formatter.
 */
#include "common/dates/KeptDateFormatter.h"

KeptDateFormatter::KeptDateFormatter(Configure configure) : configure_(std::move(configure)) {}

const platform::DateFormatter& KeptDateFormatter::get() {
  std::uint64_t generation = platform::TimeZone::deviceGeneration();
  std::optional<platform::DateFormatter>& formatter = formatter_.get();
  // A fresh formatter is made rather than the old one reconfigured, so no setting from the old
  // zone survives. A pattern callback reads the device zone at that moment.
  if (!formatter || zoneGeneration_ != generation) {
    formatter.emplace();
    configure_(*formatter);
    zoneGeneration_ = generation;
  }
  return *formatter;
}

KeptDateFormatter::Configure patternFormatter(std::string pattern, std::string locale) {
  return [pattern = std::move(pattern), locale = std::move(locale)](platform::DateFormatter& formatter) {
    // An empty locale leaves the formatter's default locale in place.
    if (!locale.empty()) formatter.setLocale(locale);
    formatter.setTimeZone(platform::TimeZone::device());
    formatter.setDateFormat(pattern);
  };
}

KeptDateFormatter::Configure styleFormatter(platform::DateFormatter::Style dateStyle,
                                            platform::DateFormatter::Style timeStyle) {
  return [dateStyle, timeStyle](platform::DateFormatter& formatter) {
    formatter.setDateStyle(dateStyle);
    formatter.setTimeStyle(timeStyle);
  };
}
