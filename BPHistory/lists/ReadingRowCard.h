#pragma once
// What one row of a reading list shows: the time, the value and its unit, the level (or heart) icon, the
// mood icon (none: hidden) and whether the medicine icon shows.

#include <optional>
#include <string>

class BPMeasureResult;

namespace lists {

struct ReadingRowCard {
  std::string time;
  std::string value;
  std::string unit;
  std::string leadingIcon;
  std::optional<std::string> moodIcon;
  bool medicineShown = false;
};

// Systolic/diastolic in the chosen unit ("mmHg"; anything else shows kPa) with the level icon.
ReadingRowCard bloodPressureRow(const BPMeasureResult& reading, const std::optional<std::string>& unit);
// The pulse with the heart icon, whatever the unit.
ReadingRowCard pulseRow(const BPMeasureResult& reading);

std::string levelIcon(std::optional<std::int64_t> level);
std::optional<std::string> moodIcon(std::optional<std::int64_t> mood);

}  // namespace lists
