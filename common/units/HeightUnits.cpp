/*
 * Converts between stored centimetres and feet with inches, using 2.54 cm per inch. For example,
 * 170 cm is 66.93 in, so feet is 5 and rest is 6.93 + 0.5 = 7, giving [5, 7]. 182.6 cm rounds its
 * rest to 12 and carries to [6, 0].
 */
#include <cmath>

#include "common/units/NXCommUnitClass.h"
#include "common/units/PrintfText.h"

namespace {

constexpr double kCentimetresPerInch = 2.54;

}  // namespace

// Feet are floored from the single-precision quotient, so 152.4 cm (59.9999976 inches) is 5 feet, not 4.
std::array<int, 2> NXCommUnitClass::transformCMToInch(float centimetres) {
  double inches = centimetres / kCentimetresPerInch;
  int feet = static_cast<int>(std::floor(static_cast<float>(inches / 12)));
  int rest = static_cast<int>(inches - feet * 12 + 0.5);
  if (rest == 12) return {feet + 1, 0};
  return {feet, rest};
}

float NXCommUnitClass::transformInchToCMDatabaseFootValue(int feet, int inches) {
  // 5 ft 7 in is 67 × 2.54 = 170.18 cm, which transformInchToCM prints as "170.2".
  return static_cast<float>(static_cast<float>(feet * 12 + inches) * kCentimetresPerInch);
}

std::string NXCommUnitClass::transformInchToCM(int feet, int inches) {
  return printfText("%.1f", static_cast<double>(transformInchToCMDatabaseFootValue(feet, inches)));
}
