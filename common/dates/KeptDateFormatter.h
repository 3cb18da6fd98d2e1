#pragma once
// A date formatter made on first use and kept for the process, because making one is costly. It is made
// again when the device's time zone changes, so that day bounds and times follow the phone across zones,
// and forgotten by the process reset. Keep it as a function's static. Not thread-safe: callers serialise its
// use.

#include <cstdint>
#include <functional>
#include <optional>

#include "platform/foundation/DateFormatter.h"
#include "platform/foundation/ProcessValue.h"

class KeptDateFormatter {
 public:
  using Configure = std::function<void(platform::DateFormatter&)>;

  explicit KeptDateFormatter(Configure configure);
  KeptDateFormatter(const KeptDateFormatter&) = delete;
  KeptDateFormatter& operator=(const KeptDateFormatter&) = delete;

  const platform::DateFormatter& get();

 private:
  Configure configure_;
  platform::ProcessValue<std::optional<platform::DateFormatter>> formatter_;
  std::uint64_t zoneGeneration_ = 0;
};

// A formatter with a fixed pattern in the given locale ("" for the current one) and the device's zone.
KeptDateFormatter::Configure patternFormatter(std::string pattern, std::string locale);
// A formatter of the current locale's date and time styles in the device's zone.
KeptDateFormatter::Configure styleFormatter(platform::DateFormatter::Style dateStyle,
                                            platform::DateFormatter::Style timeStyle);
