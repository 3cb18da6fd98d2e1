/*
 * Formats distances stored in centimetres or kilometres as kilometres or miles, depending on
 * "LengthUnit". Any value other than "km", including none, shows miles. Texts are cut to
 * hundredths, never rounded.
 */
#include "common/units/NXCommUnitClass.h"
#include "common/units/PrintfText.h"
#include "common/units/UnitSettings.h"
#include "platform/foundation/LocalizedStrings.h"
#include "platform/foundation/TextNumbers.h"

namespace {

bool showsKilometres() {
  return readUnit(kLengthUnitKey) == "km";
}

}  // namespace

double NXCommUnitClass::translateCMToKm(double centimetres) {
  return centimetres / 100000;
}

// Two decimals, cut rather than rounded; miles as km x 0.62.
std::string NXCommUnitClass::translateLengthUnitViaKM(double kilometres) {
  // For 3.456 km, hundredths is 345, shown as "3.45". In miles, 345 × 62 = 21390, which gives
  // whole 2 and fraction 13, so "2.13". A fraction under 10 gets the extra "0", as in "2.05".
  auto hundredths = static_cast<long long>(kilometres * 100 + 0.0000005);
  if (showsKilometres()) {
    long long fraction = hundredths % 100;
    return printfText("%d.%lld%lld", static_cast<int>(kilometres), fraction / 10, fraction % 10);
  }
  long long scaled = hundredths * 62;
  int fraction = static_cast<int>((scaled % 10000) / 100);
  return printfText(fraction > 9 ? "%lld.%d" : "%lld.0%d", scaled / 10000, fraction);
}

double NXCommUnitClass::translatelengthforsave(double value, std::string_view unit, const platform::Value&) {
  // Kilometres go to centimetres by × 100000. Any other unit is taken as miles, at 1.609344 km
  // each, so 2 gives 321868.8 cm.
  if (unit == "km") return value * 100000;
  return value * 1.609344 * 100000;
}

std::string NXCommUnitClass::translateLengthUnitViaCM(int centimetres) {
  // Both branches give hundredths of the shown unit. For 345600 cm that is 345.6, shown as "3.45"
  // km, or 214.27, shown as "2.14" miles. %.2d zero-pads the fraction to two digits.
  double hundredths = showsKilometres() ? centimetres / 100000.0 * 100 : centimetres * 62.0 / 10000000 * 100;
  int whole = static_cast<int>(hundredths);
  return printfText("%d.%.2d", whole / 100, whole % 100);
}

std::optional<std::string> NXCommUnitClass::obtainLengthUnit(std::string_view value) {
  std::optional<std::string> unit = obtainLengthUnit();
  // The leading number of the text decides: anything up to 1 (including 0, or no number) is
  // "mile".
  if (unit == "mile") return platform::readLeadingDouble(value) <= 1 ? "mile" : "miles";
  return unit;
}

std::string NXCommUnitClass::obtainStepUnit(int count) {
  // Counts of 0 and 1 both take the singular.
  return platform::localized(count > 1 ? "steps" : "step");
}
