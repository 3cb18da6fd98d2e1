#include "common/dates/KeptDateFormatter.h"

#include "platform/foundation/ProcessReset.h"

KeptDateFormatter::KeptDateFormatter(Configure configure) : configure_(std::move(configure)) {
  platform::registerProcessReset([this] { forget(); });
}

const platform::DateFormatter& KeptDateFormatter::get() {
  std::uint64_t generation = platform::TimeZone::deviceGeneration();
  if (!formatter_ || zoneGeneration_ != generation) {
    formatter_.emplace();
    configure_(*formatter_);
    zoneGeneration_ = generation;
  }
  return *formatter_;
}

void KeptDateFormatter::forget() {
  formatter_.reset();
}

KeptDateFormatter::Configure patternFormatter(std::string pattern, std::string locale) {
  return [pattern = std::move(pattern), locale = std::move(locale)](platform::DateFormatter& formatter) {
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
