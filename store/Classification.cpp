#include <algorithm>

#include "platform/foundation/Locale.h"
#include "store/NXCommDataController.h"
#include "store/NXUserDatabaseControllerYQ.h"

namespace {

// The level of one value: `first` below the first bound, one less below each further bound, and one less
// again at or above the last.
std::int32_t levelBelow(std::int32_t value, std::initializer_list<std::int32_t> bounds, std::int32_t first) {
  std::int32_t level = first;
  for (std::int32_t bound : bounds) {
    if (value < bound) return level;
    --level;
  }
  return level;
}

}  // namespace

std::int32_t NXCommDataController::getBPWHOHightPressure(std::int64_t systolic, std::int64_t diastolic) {
  // Only the low 32 bits take part, as signed values.
  auto sys = static_cast<std::int32_t>(static_cast<std::uint32_t>(systolic));
  auto dia = static_cast<std::int32_t>(static_cast<std::uint32_t>(diastolic));
  return std::min(levelBelow(sys, {120, 130, 140, 160, 180}, 6), levelBelow(dia, {80, 85, 90, 100, 110}, 6));
}

std::int32_t NXCommDataController::getBPJNC7ValueWithHightPressure(std::int32_t systolic,
                                                                   std::int32_t diastolic) {
  return std::min(levelBelow(systolic, {120, 140, 160}, 10), levelBelow(diastolic, {80, 90, 100}, 10));
}

std::int32_t NXCommDataController::getBPClassifyValueWithSYS(std::int32_t systolic, std::int32_t diastolic) {
  std::string region = platform::Locale::regionCode(platform::Locale::current());
  if (region == "US" || region == "CA") return getBPJNC7ValueWithHightPressure(systolic, diastolic);
  return getBPWHOHightPressure(systolic, diastolic);
}

float NXCommDataController::getBMICurrentUserViaWeight(float weight) {
  auto user = NXUserDatabaseControllerYQ::getCurrentUser();
  float height = user ? static_cast<float>(user->height().value_or(0)) : 0.0f;
  double metres = static_cast<double>(height) / 100.0;
  return static_cast<float>(static_cast<double>(weight) / (metres * metres));
}
