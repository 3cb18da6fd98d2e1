// Identifiers of targets: the whole seconds of the time stamp followed by the padded target values.

#include <cmath>
#include <cstdint>
#include <string>

#include "store/NXCommDataController.h"

namespace {

std::string seconds(platform::Date timeStamp) {
  return std::to_string(static_cast<std::int64_t>(std::trunc(timeStamp.secondsSince1970)));
}

// Zeros before a value of one or two characters, to three; a wider value is written whole.
std::string threeWide(int value) {
  std::string text = std::to_string(value);
  return text.size() == 1 ? "00" + text : text.size() == 2 ? "0" + text : text;
}

}  // namespace

std::string NXCommDataController::obtainTargetBPUniquenessDataIDViaTargetSYS(int targetSYS, int targetDIA,
                                                                             Date timeStamp) {
  return seconds(timeStamp) + threeWide(targetSYS) + threeWide(targetDIA);
}

std::string NXCommDataController::obtainTargetScaleUniquenessDataIDViaTargetWeight(float targetWeight,
                                                                                   Date timeStamp) {
  std::string tenths =
      std::to_string(static_cast<int>(std::floor(static_cast<double>(targetWeight) * 10.0 + 0.5)));
  // Zeros after the number, not before.
  std::string padding = tenths.size() == 1 ? "00" : tenths.size() == 2 ? "0" : "";
  return seconds(timeStamp) + tenths + padding;
}

std::string NXCommDataController::obtainTargetActivityUniquenessDataIDViaTargetStep(int targetStep,
                                                                                    Date timeStamp) {
  std::string steps = std::to_string(targetStep);
  std::string padding(steps.size() < 5 ? 5 - steps.size() : 0, '0');
  return seconds(timeStamp) + steps + padding;
}
