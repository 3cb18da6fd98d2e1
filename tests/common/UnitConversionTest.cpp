/*
 * Checks NXCommUnitClass conversions for blood pressure, weight, height, length, steps, BMI and
 * glucose against worked values. Unit choices live in the standard user defaults, so each test
 * writes the keys it needs, and some calls read the unit an earlier call in the same test stored.
 * BMI reads the current user's height through an installed CurrentUserServices, which TearDown
 * clears so that a stub never outlives its test.
 */
#include <gtest/gtest.h>

#include "common/units/CurrentUserServices.h"
#include "common/units/NXCommUnitClass.h"
#include "platform/foundation/Locale.h"
#include "platform/foundation/PropertyList.h"
#include "platform/foundation/UserDefaults.h"
#include "tests/support/TestEnvironment.h"

namespace {

using platform::UserDefaults;

class UnitConversionTest : public nxtest::TestEnvironment {
 protected:
  void TearDown() override {
    CurrentUserServices::install(nullptr);
    nxtest::TestEnvironment::TearDown();
  }
  void setDefault(const char* key, const char* value) { UserDefaults::standard().setString(key, value); }
};

TEST_F(UnitConversionTest, PressureTextsInMmHgAndKPa) {
  struct Case {
    const char* unit;  // nullptr: never written
    float mmHg;
    const char* text;
  };
  // Only the exact text "mmHg" keeps millimetres. A missing key or "MMHG" gives kPa with one
  // decimal: 125 mmHg is 16.66 kPa, shown as "16.7".
  const Case cases[] = {
      {"mmHg", 120, "120"}, {"mmHg", 0, "0"},       {"mmHg", 79.5f, "80"},
      {"kPa", 120, "16.0"}, {"kPa", 125, "16.7"},   {"kPa", 80, "10.7"},
      {"kPa", 0, "0.0"},    {nullptr, 120, "16.0"}, {"MMHG", 120, "16.0"},
  };
  for (const Case& c : cases) {
    if (c.unit)
      setDefault("BPUnit", c.unit);
    else
      UserDefaults::standard().remove("BPUnit");
    EXPECT_EQ(NXCommUnitClass::translateBPValue(c.mmHg), c.text)
        << (c.unit ? c.unit : "none") << " " << c.mmHg;
  }
  UserDefaults::standard().remove("BPUnit");
  EXPECT_FALSE(NXCommUnitClass::getBPUnit());
  // With no unit stored, the value is taken as kPa: 16 kPa comes back as 120 mmHg, written with
  // six decimals.
  EXPECT_EQ(NXCommUnitClass::translateBPValueForSave(16), "120.000000");
  NXCommUnitClass::changeBPUnitTommHg();
  EXPECT_EQ(NXCommUnitClass::getBPUnit(), "mmHg");
  EXPECT_EQ(NXCommUnitClass::translateBPValueForSave(120.4f), "120");
}

TEST_F(UnitConversionTest, WeightTextsWithTheStoneCarry) {
  struct Case {
    const char* unit;
    float kilograms;
    const char* text;
  };
  // Stone texts give stones and pounds split by a colon, at 14 pounds to the stone. 88.9 kg is
  // 195.99 lb, or 13 st 13.99 lb, whose pounds round to 14.0 and carry into "14:0.0"; 88.85 kg
  // leaves 13.88 lb, which stays "13:13.9". Any unit other than kg(s) or lb(s), even an empty one,
  // gives stones.
  const Case cases[] = {
      {"kg(s)", 70, "70.0"},   {"kg(s)", 76.25f, "76.2"}, {"lb(s)", 70, "154.3"},  {"st", 70, "11:0.3"},
      {"st", 76.2f, "12:0.0"}, {"st", 88.9f, "14:0.0"},   {"st", 63.5f, "10:0.0"}, {"st", 88.85f, "13:13.9"},
      {"st", 0, "0:0.0"},      {"stones", 70, "11:0.3"},  {"", 70, "11:0.3"},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(NXCommUnitClass::translateWeightManualValue(c.unit, c.kilograms), c.text)
        << c.unit << " " << c.kilograms;
  }
}

TEST_F(UnitConversionTest, PickedWeightsBackToKilograms) {
  const platform::Value unused;
  EXPECT_FLOAT_EQ(NXCommUnitClass::translateWeightTypeValue(70, "kg(s)", unused), 70.0f);
  EXPECT_FLOAT_EQ(NXCommUnitClass::translateWeightTypeValue(154.3234f, "lb(s)", unused), 70.0f);
  // 10.5 st is 147 lb, divided by 2.20462 lb per kg.
  EXPECT_FLOAT_EQ(NXCommUnitClass::translateWeightTypeValue(10.5f, "st", unused),
                  static_cast<float>(147 / 2.20462));
  EXPECT_FLOAT_EQ(NXCommUnitClass::translateWeightTypeValue(10.5f, "anything", unused),
                  static_cast<float>(147 / 2.20462));
  // The part after the colon counts pounds, so 7 / 14 adds 0.5 stone.
  EXPECT_FLOAT_EQ(NXCommUnitClass::translateStToFloat("10:7"), 10.5f);
  EXPECT_FLOAT_EQ(NXCommUnitClass::translateStToFloat("11:0.3"), 11 + 0.3f / 14);
  // A text without pounds is whole stones rather than a crash.
  EXPECT_FLOAT_EQ(NXCommUnitClass::translateStToFloat("12"), 12.0f);

  // The editor's round trip: a picked stone weight is stored in kg and shown again unchanged.
  float stored =
      NXCommUnitClass::translateWeightTypeValue(NXCommUnitClass::translateStToFloat("12:3.5"), "st", unused);
  EXPECT_EQ(NXCommUnitClass::translateWeightManualValue("st", stored), "12:3.5");
}

TEST_F(UnitConversionTest, HeightsInFeetAndInches) {
  struct Case {
    float centimetres;
    int feet, inches;
  };
  // 182.5 cm is 71.85 in, or 5 ft 11.85 in, whose inches round to 12 and carry to 6 ft 0. 29.2 cm
  // is 11.496 in, which rounds down to 11.
  const Case cases[] = {
      {170, 5, 7}, {182.5f, 6, 0}, {152.4f, 5, 0}, {181.0f, 5, 11}, {0, 0, 0}, {30.48f, 1, 0}, {29.2f, 0, 11},
  };
  for (const Case& c : cases) {
    auto [feet, inches] = NXCommUnitClass::transformCMToInch(c.centimetres);
    EXPECT_EQ(feet, c.feet) << c.centimetres;
    EXPECT_EQ(inches, c.inches) << c.centimetres;
  }
  // 5 ft 7 in is 67 in × 2.54 = 170.18 cm, and the text form keeps one decimal.
  EXPECT_FLOAT_EQ(NXCommUnitClass::transformInchToCMDatabaseFootValue(5, 7), 170.18f);
  EXPECT_FLOAT_EQ(NXCommUnitClass::transformInchToCMDatabaseFootValue(6, 0), 182.88f);
  EXPECT_EQ(NXCommUnitClass::transformInchToCM(5, 7), "170.2");
}

TEST_F(UnitConversionTest, UnitChoicesAreWrittenThrough) {
  NXCommUnitClass::changWeightUnit("lb(s)");
  NXCommUnitClass::changHeightUnit("feet");
  // Written to the file at once, not only kept in memory.
  auto onDisk = platform::readPropertyListFile(UserDefaults::standard().file());
  ASSERT_TRUE(onDisk);
  EXPECT_EQ((*onDisk)["WeightUnit"].string(), "lb(s)");
  EXPECT_EQ((*onDisk)["HeightUnit"].string(), "feet");
  EXPECT_EQ(NXCommUnitClass::getUnit(), "lb(s)");
  // The weight unit chosen above drives this call, so 70 kg reads 154.3 lb.
  EXPECT_EQ(NXCommUnitClass::translateWeightValue(70), "154.3");

  NXCommUnitClass::changUnitToST();
  EXPECT_EQ(NXCommUnitClass::getScaleUnit(), "st");
  // This overload takes its unit from the scale unit stored just above.
  EXPECT_FLOAT_EQ(NXCommUnitClass::translateWeightTypeValue(10.5f, platform::Value()),
                  static_cast<float>(147 / 2.20462));
  NXCommUnitClass::changUnitToCM();
  EXPECT_EQ(NXCommUnitClass::getHeightUnit(), "cm");
}

TEST_F(UnitConversionTest, ScaleTextsInWholeTenths) {
  struct Case {
    const char* unit;
    float kilograms;
    const char* text;
  };
  // Device texts are cut to tenths, not rounded. 70.3 kg is 154.98 lb, shown as "154.9"; 63.5 kg
  // is 9 st 13.99 lb, shown as "9:13.9" with no carry.
  const Case cases[] = {
      {"kg(s)", 70.3f, "70.3"}, {"lb(s)", 70.3f, "154.9"}, {"lb(s)", 0, "0.0"},
      {"st", 70.3f, "11:0.9"},  {"st", 63.5f, "9:13.9"},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(NXCommUnitClass::translateWeightDeviceValue(c.kilograms, c.unit), c.text)
        << c.unit << " " << c.kilograms;
  }
  NXCommUnitClass::changUnitToLBS();
  // The flag changes the rounding of the same weight: 1 gives "155.0", and 0 gives the cut
  // "154.9".
  EXPECT_EQ(NXCommUnitClass::translateWeightTypeDeviceValue(70.3f, platform::Value(1)), "155.0");
  EXPECT_EQ(NXCommUnitClass::translateWeightTypeDeviceValue(70.3f, platform::Value(0)), "154.9");
}

TEST_F(UnitConversionTest, WeightDifferences) {
  NXCommUnitClass::changUnitToST();
  // The result follows the unit stored just before: in stones, 12:2.5 minus 11:0.3 is 1 st 2.2 lb.
  EXPECT_EQ(NXCommUnitClass::subductionValueAlpha("11:0.3", "12:2.5"), "1:2.2");
  EXPECT_EQ(NXCommUnitClass::subductionValueAlpha("10:0", "10:0"), "0:0.0");
  NXCommUnitClass::changUnitToKG();
  EXPECT_EQ(NXCommUnitClass::subductionValueAlpha("70.3", "72.1"), "1.8");
}

TEST_F(UnitConversionTest, LengthsAndSteps) {
  setDefault("LengthUnit", "km");
  // Two decimals are cut, not rounded, so 12.349 km and 1234567 cm both read "12.34".
  EXPECT_EQ(NXCommUnitClass::translateLengthUnitViaKM(12.349), "12.34");
  EXPECT_EQ(NXCommUnitClass::translateLengthUnitViaCM(1234567), "12.34");
  EXPECT_EQ(NXCommUnitClass::obtainLengthUnit("5"), "km");
  EXPECT_DOUBLE_EQ(NXCommUnitClass::translateCMToKm(250000), 2.5);
  setDefault("LengthUnit", "mile");
  EXPECT_EQ(NXCommUnitClass::translateLengthUnitViaKM(10), "6.20");
  EXPECT_EQ(NXCommUnitClass::translateLengthUnitViaKM(1), "0.62");
  EXPECT_EQ(NXCommUnitClass::translateLengthUnitViaKM(0.1), "0.06");
  EXPECT_EQ(NXCommUnitClass::translateLengthUnitViaCM(1000000), "6.20");
  EXPECT_EQ(NXCommUnitClass::obtainLengthUnit("1"), "mile");
  EXPECT_EQ(NXCommUnitClass::obtainLengthUnit("1.5"), "miles");
  // Saved lengths are in centimetres: 2 miles × 160934.4 cm gives 321868.8.
  EXPECT_DOUBLE_EQ(NXCommUnitClass::translatelengthforsave(2, "mile", platform::Value()), 321868.8);
  EXPECT_DOUBLE_EQ(NXCommUnitClass::translatelengthforsave(2, "km", platform::Value()), 200000);
  EXPECT_EQ(NXCommUnitClass::obtainStepUnit(1), "step");
  EXPECT_EQ(NXCommUnitClass::obtainStepUnit(2), "steps");
}

// Stands in for the current user with a fixed height, so BMI can be checked without a stored
// person.
class FixedHeight : public CurrentUserServices {
 public:
  explicit FixedHeight(float centimetres) : centimetres_(centimetres) {}
  float currentUserHeight() const override { return centimetres_; }

 private:
  float centimetres_;
};

TEST_F(UnitConversionTest, BodyMassIndexAndRegions) {
  EXPECT_EQ(NXCommUnitClass::getCurrentUserBMI(70), 0.0f);  // no current user
  CurrentUserServices::install(std::make_shared<FixedHeight>(0));
  EXPECT_EQ(NXCommUnitClass::getCurrentUserBMI(70), 0.0f);
  CurrentUserServices::install(std::make_shared<FixedHeight>(175));
  // 70 / 1.75² = 22.857, while a height of 0 above gave 0 rather than a division by zero.
  EXPECT_NEAR(NXCommUnitClass::getCurrentUserBMI(70), 22.857f, 0.001f);

  struct Case {
    const char* locale;
    double idealBmi;
    bool china;
    int group;
  };
  // zh_Hant_TW and zh_MO count as the China zone like zh_Hans_CN, but they share group 3 with
  // ja_JP and plain en.
  const Case cases[] = {
      {"zh_Hans_CN", 21.2, true, 2}, {"zh_Hant_TW", 21.2, true, 3}, {"zh_MO", 21.7, true, 3},
      {"ja_JP", 20.7, false, 3},     {"de_DE", 21.7, false, 0},     {"en_CA", 21.7, false, 1},
      {"en", 21.7, false, 3},
  };
  for (const Case& c : cases) {
    platform::Locale::setCurrent(c.locale);
    EXPECT_DOUBLE_EQ(NXCommUnitClass::getIdealBMI(), c.idealBmi) << c.locale;
    EXPECT_EQ(NXCommUnitClass::isChinaZone(), c.china) << c.locale;
    EXPECT_EQ(NXCommUnitClass::loadCurrentCountryCode(), c.group) << c.locale;
  }
}

TEST_F(UnitConversionTest, GlucoseStates) {
  // The pairs set the boundaries: 7.1 gives 3, 7.0 down to 4.0 give 0, 3.9 down to 1.9 give 2, and
  // 1.8 and below give 1.
  for (auto [value, state] :
       {std::pair{7.1f, 3}, {7.0f, 0}, {4.0f, 0}, {3.9f, 2}, {1.9f, 2}, {1.8f, 1}, {0.0f, 1}}) {
    EXPECT_EQ(NXCommUnitClass::obtainBGState(value), state) << value;
  }
}

}  // namespace
