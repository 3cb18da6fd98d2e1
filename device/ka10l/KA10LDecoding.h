#pragma once
// The values inside the KA10L monitor's frames: cuff pressure, pulse-wave samples, the result's range,
// the monitor's error texts, the clock answer's flags and the readings kept in the monitor's memory.

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "platform/foundation/Value.h"

// A raw 16-bit cuff pressure (high byte first) in mmHg, at most 300.
int ka10lCuffPressure(std::uint8_t high, std::uint8_t low);

// The non-zero samples of a wave packet in two halves of equal size; an odd last sample is dropped.
struct KA10LWaveHalves {
  platform::Value first = platform::Value::makeArray();
  platform::Value second = platform::Value::makeArray();
};
KA10LWaveHalves ka10lWaveHalves(const platform::Data& samples);

// The text of the last range rule a reading breaks, or nothing for a reading in range.
std::optional<std::string> ka10lRangeText(int systolic, int diastolic);
bool ka10lIsInRange(int systolic, int diastolic);

// The monitor's text for its error number; empty for numbers it has none for.
std::string ka10lMonitorErrorText(int number);

// {"haveBlue", "haveOffline", "blueOpen", "offlineOpen"} from the clock answer's flag byte.
platform::Value ka10lClockFlags(std::uint8_t flags);

inline constexpr std::size_t kKA10LMemoryRecordSize = 8;
// {"time", "dia", "sys", "pluse", "irrgular"} of one 8-byte reading, dated in the device's time zone;
// nothing when its fields form no date.
std::optional<platform::Value> ka10lMemoryReading(const std::uint8_t* record);
