#pragma once
// A reading typed into the measuring screen's test field: 24 digits, "yyyyMMddHHmmss" in the phone's time
// zone, then systolic, diastolic and pulse of three digits each and the irregular-heartbeat flag (0 or 1).
// Only a well-formed entry counts: a real date and time, pressures the monitor could measure with the
// systolic above the diastolic, and a plausible pulse.

#include <optional>
#include <string_view>

#include "platform/foundation/Value.h"

struct TypedReading {
  platform::Date measured;
  int systolic = 0;
  int diastolic = 0;
  int pulse = 0;
  bool irregular = false;
};

std::optional<TypedReading> parseTypedReading(std::string_view text);
