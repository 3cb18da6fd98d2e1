// Figures over a list of readings.

#include <algorithm>

#include "store/NXCommDataController.h"

namespace {

using Readings = NXCommDataController::Readings;
using Attribute = std::optional<std::int64_t> (BPMeasureResult::*)() const;

// The readings sorted by the attribute, largest first; a reading without it sorts last.
Readings sortedDescending(const Readings& readings, Attribute attribute) {
  // The sort works on a copy, so the caller's list keeps its order.
  Readings sorted = readings;
  std::stable_sort(sorted.begin(), sorted.end(), [&](const auto& left, const auto& right) {
    // An empty optional compares below any value, so readings without the attribute end up at the
    // back. Because the sort is stable, readings with equal values keep their input order.
    return ((*left).*attribute)() > ((*right).*attribute)();
  });
  return sorted;
}

std::optional<std::int64_t> largest(const Readings& readings, Attribute attribute) {
  if (readings.empty()) return std::nullopt;
  return ((*sortedDescending(readings, attribute).front()).*attribute)();
}

std::optional<std::int64_t> lowest(const Readings& readings, Attribute attribute) {
  if (readings.empty()) return std::nullopt;
  // The back of the sorted list is a reading without the attribute whenever any such reading
  // exists, so in that case the lowest value is nullopt.
  return ((*sortedDescending(readings, attribute).back()).*attribute)();
}

double meanOf(const Readings& readings, Attribute attribute) {
  double sum = 0;
  int count = 0;
  for (const auto& reading : readings) {
    // Readings without the attribute are left out of both the sum and the count.
    if (auto value = ((*reading).*attribute)()) {
      sum += static_cast<float>(*value);
      ++count;
    }
  }
  // For example, values 120 and 130 plus one absent value give 250/2 = 125. With no values at all
  // the mean is 0 rather than a division by zero.
  return count ? sum / count : 0;
}

}  // namespace

std::optional<std::int64_t> NXCommDataController::getTheLargestSYS(const Readings& readings) {
  return largest(readings, &BPMeasureResult::sys);
}

std::optional<std::int64_t> NXCommDataController::getTheLowestSYS(const Readings& readings) {
  return lowest(readings, &BPMeasureResult::sys);
}

std::optional<std::int64_t> NXCommDataController::getTheLargestDIA(const Readings& readings) {
  return largest(readings, &BPMeasureResult::dia);
}

std::optional<std::int64_t> NXCommDataController::getTheLowestDIA(const Readings& readings) {
  return lowest(readings, &BPMeasureResult::dia);
}

std::optional<std::array<std::optional<std::int64_t>, 2>> NXCommDataController::getTheLargeAndLowestPulse(
    const Readings& readings) {
  if (readings.empty()) return std::nullopt;
  // The result is null only for an empty list. The largest and lowest entries can each still be
  // nullopt on their own.
  return std::array{largest(readings, &BPMeasureResult::pulse), lowest(readings, &BPMeasureResult::pulse)};
}

std::optional<std::array<double, 2>> NXCommDataController::getTheAverageSysAndDia(const Readings& readings) {
  if (readings.empty()) return std::nullopt;
  // Each mean counts only the readings that have that value, so systolic and diastolic can be
  // averaged over different counts.
  return std::array{meanOf(readings, &BPMeasureResult::sys), meanOf(readings, &BPMeasureResult::dia)};
}
