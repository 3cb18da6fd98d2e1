/*
 * Converts weights stored in kilograms to and from kilograms, pounds or stones-and-pounds texts.
 * The manual path works in floating point, the device path in integer tenths, and both end in the
 * same "stones:pounds.tenth" form for stones. Stone texts are read through poundsOfStoneText, so
 * every stone calculation is done in pounds.
 */
#include <cmath>
#include <cstdlib>

#include "common/units/NXCommUnitClass.h"
#include "common/units/PrintfText.h"
#include "common/units/UnitSettings.h"
#include "platform/foundation/TextNumbers.h"

namespace {

// The device path uses the same factor as the integer ratio 220462 / 100000.
constexpr double kPoundsPerKilogram = 2.20462;
constexpr int kPoundsPerStone = 14;

std::string unitOrEmpty(const std::optional<std::string>& unit) {
  // A missing unit becomes "", which every conversion here treats as stones.
  return unit.value_or("");
}

float readFloat(std::string_view text) {
  return static_cast<float>(platform::readLeadingDouble(text));
}

// "stones:pounds" as pounds; a text without ":" is whole stones.
float poundsOfStoneText(std::string_view text) {
  // For example, "13:5.5" is 13 × 14 + 5.5 = 187.5 lb. "12" has no colon, so the whole text is
  // read as stones, giving 168 lb.
  std::size_t colon = text.find(':');
  float stones = readFloat(text.substr(0, colon));
  float pounds = colon == std::string_view::npos ? 0.0f : readFloat(text.substr(colon + 1));
  return stones * kPoundsPerStone + pounds;
}

// "stones:pounds.tenth" of a weight in pounds. The 0.005 and 0.05 nudges decide when a rest just under
// 14 lb carries into the next stone (88.9 kg shows 14:0.0, 88.85 kg shows 13:13.9).
std::string stonesText(double pounds) {
  int stones = static_cast<int>(pounds / kPoundsPerStone);
  float rest = static_cast<float>(pounds - stones * kPoundsPerStone + 0.005);
  if (static_cast<int>(rest + 0.05) == kPoundsPerStone) {
    ++stones;
    rest = 0;
  }
  return printfText("%d:%0.1f", stones, static_cast<double>(rest));
}

}  // namespace

std::string NXCommUnitClass::translateWeightManualValue(std::string_view unit, float kilograms) {
  if (unit == "kg(s)") return printfText("%.1f", static_cast<double>(kilograms));
  double pounds = kilograms * kPoundsPerKilogram;
  if (unit == "lb(s)") return printfText("%.1f", pounds);
  return stonesText(pounds);
}

std::string NXCommUnitClass::translateWeightValue(float kilograms) {
  std::string unit = unitOrEmpty(getUnit());
  if (unit == "lb(s)")
    return printfText("%.1f", static_cast<double>(static_cast<float>(kilograms * kPoundsPerKilogram)));
  return translateWeightManualValue(unit, kilograms);
}

std::string NXCommUnitClass::translateWeightValue(float kilograms, std::string_view unit) {
  return translateWeightManualValue(unit, kilograms);
}

float NXCommUnitClass::translateWeightTypeValue(float value, std::string_view unit, const platform::Value&) {
  if (unit == "kg(s)") return value;
  // Stones are made pounds first: 10 st is 140 lb, which is 140 / 2.20462 = 63.50 kg.
  if (unit == "lb(s)") return static_cast<float>(value / kPoundsPerKilogram);
  return static_cast<float>(value * kPoundsPerStone / kPoundsPerKilogram);
}

float NXCommUnitClass::translateWeightTypeValue(float value, const platform::Value& testType) {
  return translateWeightTypeValue(value, unitOrEmpty(getUnit()), testType);
}

std::string NXCommUnitClass::translateWeightTypeDeviceValue(float kilograms,
                                                            const platform::Value& testType) {
  std::string unit = unitOrEmpty(getUnit());
  // A test type of 1 means the weight was entered by hand, so it is shown in the manual form and
  // not in scale tenths.
  if (testType.intValue() == 1) return translateWeightManualValue(unit, kilograms);
  return translateWeightDeviceValue(kilograms, unit);
}

// A scale reports whole tenths, so its texts are made in integer tenths of a kilogram and of a pound.
std::string NXCommUnitClass::translateWeightDeviceValue(float kilograms, std::string_view unit) {
  if (unit == "kg(s)") return printfText("%.1f", static_cast<double>(kilograms));
  // Truncated to tenths; the small nudge keeps a value such as 70.3, held as a float, from
  // dropping to 702.
  auto tenthsKg = static_cast<std::int64_t>(kilograms * 10 + 0.00005);
  // Integer division truncates. 703 × 220462 / 100000 gives 1549, so the text is "154.9".
  std::int64_t tenthsLb = tenthsKg * 220462 / 100000;
  if (unit == "lb(s)") {
    return printfText("%lld.%lld", static_cast<long long>(tenthsLb / 10),
                      static_cast<long long>(std::llabs(tenthsLb % 10)));
  }
  long long rest = std::llabs(tenthsLb % 140);
  // 140 tenths make a stone. For example, 1549 tenths gives 1549 / 10 / 14 = 11 stones and a rest
  // of 9, so "11:0.9".
  return printfText("%lld:%lld.%lld", static_cast<long long>(tenthsLb / 10 / 14), rest / 10, rest % 10);
}

float NXCommUnitClass::translateStToFloat(std::string_view stonesAndPounds) {
  // "13:7" gives 189 / 14 = 13.5 stones.
  return poundsOfStoneText(stonesAndPounds) / kPoundsPerStone;
}

std::string NXCommUnitClass::subductionValueAlpha(std::string_view alpha, std::string_view beta) {
  // Here a missing unit is not stones: the optional compares unequal, and the texts are read as
  // plain numbers.
  if (getUnit() == "st") {
    float difference = std::fabs(poundsOfStoneText(alpha) - poundsOfStoneText(beta));
    // The difference is rounded to tenths. For example, "13:5.5" minus "12:10" is 187.5 − 178 =
    // 9.5 lb, which is 95 tenths and shows as "0:9.5".
    int tenths = static_cast<int>(difference * 10 + 0.5);
    int rest = tenths % 140;
    return printfText("%d:%d.%d", tenths / 140, rest / 10, rest % 10);
  }
  // Only the leading number of each text counts, so a unit suffix after it is ignored.
  return printfText("%.1f", static_cast<double>(std::fabs(readFloat(alpha) - readFloat(beta))));
}
