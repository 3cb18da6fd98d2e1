#include "measure/result/ResultCard.h"

#include "common/units/NXCommUnitClass.h"
#include "store/model/BPMeasureResult.h"

namespace {

constexpr char kMmHg[] = "mmHg";
constexpr char kKPa[] = "kPa";

// A plain number formatter's text: a whole number, no grouping; nothing for a missing value.
std::string wholeNumber(const std::optional<std::int64_t>& value) {
  return value ? std::to_string(*value) : std::string();
}

// translateBPValue shows kPa whenever the unit is not mmHg.
std::string kiloPascal(const std::optional<std::int64_t>& value) {
  return NXCommUnitClass::translateBPValue(static_cast<float>(value.value_or(0)));
}

}  // namespace

ResultValues resultValuesFor(const BPMeasureResult& reading) {
  ResultValues values;
  if (NXCommUnitClass::getBPUnit() == kMmHg) {
    values.systolic = wholeNumber(reading.sys());
    values.diastolic = wholeNumber(reading.dia());
    values.unit = kMmHg;
  } else {
    values.systolic = kiloPascal(reading.sys());
    values.diastolic = kiloPascal(reading.dia());
    values.unit = kKPa;
  }
  values.pulse = wholeNumber(reading.pulse());
  values.level = &shownReadingLevel(reading.wHO());
  return values;
}

ResultLayout normalResultLayout(double h) {
  return {{0, 0, 320, 80},        {0, 330, 320, h + 50}, {0, 80, 320, h + 370}, {0, h + 470, 320, 150},
          {0, h + 640, 320, 150}, {0, h + 369, 320, 1},  {320, h + 800}};
}
