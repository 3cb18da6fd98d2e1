/*
 * Shows and saves blood pressure, stored in mmHg, in either mmHg or kPa at 7.5 mmHg per kPa. For
 * example, 120 mmHg shows "16.0" in kPa, and saving 16.0 kPa gives "120.000000".
 */
#include "common/units/NXCommUnitClass.h"
#include "common/units/PrintfText.h"
#include "common/units/UnitSettings.h"

namespace {

constexpr double kMmHgPerKPa = 7.5;

bool showsMmHg() {
  return readUnit(kBPUnitKey) == "mmHg";
}

}  // namespace

std::string NXCommUnitClass::translateBPValue(float mmHg) {
  if (showsMmHg()) return printfText("%.0f", static_cast<double>(mmHg));
  return printfText("%.1f", mmHg / kMmHgPerKPa);
}

std::string NXCommUnitClass::translateBPValueForSave(float value) {
  if (showsMmHg()) return printfText("%.0f", static_cast<double>(value));
  return printfText("%f", value * kMmHgPerKPa);
}
