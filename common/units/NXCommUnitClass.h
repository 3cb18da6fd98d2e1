#pragma once
// The user's display units and the conversions between stored units (mmHg, kilograms, centimetres) and shown
// ones (kPa; pounds or stones and pounds; feet and inches). The chosen units live in the user defaults under
// "BPUnit", "WeightUnit", "HeightUnit" and "LengthUnit"; every writer synchronises at once. The arithmetic
// is kept exactly as the phone did it (single-precision arguments, double-precision products), because the
// shown texts and the stored values depend on its rounding.

#include <array>
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "platform/foundation/Value.h"

namespace ui {
class NavigationItem;
class Object;
class View;
}  // namespace ui

class NXCommUnitClass {
 public:
  // Pressure. Any "BPUnit" other than "mmHg" (also none) shows kPa: the value / 7.5 with one decimal.
  static std::optional<std::string> getBPUnit();
  static std::string translateBPValue(float mmHg);
  // The shown value back to mmHg text: "%.0f" in mmHg, "%f" of value x 7.5 in kPa.
  static std::string translateBPValueForSave(float value);
  static void changeBPUnitTokPa();
  static void changeBPUnitTommHg();

  // Weight. Units "kg(s)", "lb(s)"; anything else counts as stones ("st", shown as "stones:pounds").
  static std::string translateWeightManualValue(std::string_view unit, float kilograms);
  static std::string translateWeightValue(float kilograms);  // unit from "WeightUnit"
  static std::string translateWeightValue(float kilograms, std::string_view unit);
  // A weight in `unit` (stones for "st") to kilograms; `testType` is not used.
  static float translateWeightTypeValue(float value, std::string_view unit, const platform::Value& testType);
  static float translateWeightTypeValue(float value, const platform::Value& testType);  // "WeightUnit"
  // A scale's weight, in whole tenths: the manual text when `testType` reads 1, else the device text.
  static std::string translateWeightTypeDeviceValue(float kilograms, const platform::Value& testType);
  static std::string translateWeightDeviceValue(float kilograms, std::string_view unit);
  // "stones:pounds" to stones; a text without ":" counts as whole stones.
  static float translateStToFloat(std::string_view stonesAndPounds);
  // The absolute difference of two weight texts in the "WeightUnit" unit.
  static std::string subductionValueAlpha(std::string_view alpha, std::string_view beta);
  static std::optional<std::string> getUnit();
  static std::optional<std::string> getScaleUnit();
  static void changWeightUnit(const std::string& unit);
  static void changUnitToKG();
  static void changUnitToLBS();
  static void changUnitToST();

  // Height. Units "cm", "feet".
  // [feet, inches], inches rounded half up with the 12-inch carry.
  static std::array<int, 2> transformCMToInch(float centimetres);
  static float transformInchToCMDatabaseFootValue(int feet, int inches);
  static std::string transformInchToCM(int feet, int inches);  // "%.1f" of the centimetres
  static std::optional<std::string> getHeightUnit();
  static void changHeightUnit(const std::string& unit);
  static void changUnitToCM();
  static void changUnitToFeet();

  // Length and steps. Units "km", "mile".
  static double translateCMToKm(double centimetres);
  static std::string translateLengthUnitViaKM(double kilometres);
  static double translatelengthforsave(double value, std::string_view unit, const platform::Value& testType);
  static std::string translateLengthUnitViaCM(int centimetres);
  static std::optional<std::string> obtainLengthUnit();
  // "mile" or "miles" by the value when "LengthUnit" is "mile", else the stored unit.
  static std::optional<std::string> obtainLengthUnit(std::string_view value);
  static std::string obtainStepUnit(int count);

  // Body and region.
  // weight / (height in metres)^2 for the current user's height; 0 when the height is 0.
  static float getCurrentUserBMI(float weight);
  // The region code of the current locale ("CN"); "" when it names none.
  static std::string getCurrentStateCode();
  static double getIdealBMI();
  static bool isChinaZone();
  // 0 European Union, 1 United States and Canada, 2 China, 3 elsewhere.
  static int loadCurrentCountryCode();
  // A glucose value in mmol/L: 0 normal, 1 very low, 2 low, 3 high.
  static int obtainBGState(float mmolPerLitre);

  // Older copies of the bar helpers (the screens use NXCommUIClass). The title is the item's plain title
  // from system 7 on; before, a grey label in a screen-wide title view.
  static void customNavigationTitleHaveBackButton(const std::string& title,
                                                  const std::shared_ptr<ui::NavigationItem>& item,
                                                  bool haveBackButton);
  static void customNavigationTitleHaveBackButton(const std::string& title,
                                                  const std::shared_ptr<ui::NavigationItem>& item,
                                                  bool haveBackButton, double margin);
  static void customNavigationTitleView(const std::shared_ptr<ui::View>& view,
                                        const std::shared_ptr<ui::NavigationItem>& item);
  // A 14 x 27 back button at (4, 7); the action runs while the controller lives.
  static void customBackButton(const std::shared_ptr<ui::NavigationItem>& item,
                               const std::shared_ptr<ui::Object>& controller, std::function<void()> action);
};
