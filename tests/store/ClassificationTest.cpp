/*
 * Checks the helpers of NXCommDataController that need no download: two blood-pressure scales at
 * each boundary, the locale that chooses between them, the text identifiers built for readings and
 * third-party data, an MD5 digest, and body-mass index from the current user's height. Most tests
 * run a table of cases straight through a static helper and label each failure with its inputs.
 * Only the region test needs a fixture, to set the locale, and only the BMI test needs one, to
 * store a user.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "platform/foundation/Locale.h"
#include "store/NXCommDataController.h"
#include "store/NXUserDatabaseControllerYQ.h"
#include "tests/store/StoreFixture.h"

namespace storetest {
namespace {

// One case: systolic, diastolic and the expected level, where a lower level is worse.
struct Pressures {
  std::int64_t sys;
  std::int64_t dia;
  int level;
};

TEST(WhoLevel, EveryBoundaryOfBothPressuresAndTheWorseWins) {
  // Each pressure maps to a level from 6 down to 1, and the lower one wins. For 139/95 the
  // systolic value gives 4 and the diastolic value gives 3, so the result is 3.
  const Pressures cases[] = {
      // systolic bounds, diastolic optimal
      {119, 0, 6},
      {120, 0, 5},
      {129, 0, 5},
      {130, 0, 4},
      {139, 0, 4},
      {140, 0, 3},
      {159, 0, 3},
      {160, 0, 2},
      {179, 0, 2},
      {180, 0, 1},
      {250, 0, 1},
      // diastolic bounds, systolic optimal
      {0, 79, 6},
      {0, 80, 5},
      {0, 84, 5},
      {0, 85, 4},
      {0, 89, 4},
      {0, 90, 3},
      {0, 99, 3},
      {0, 100, 2},
      {0, 109, 2},
      {0, 110, 1},
      // the worse of the two
      {119, 79, 6},
      {120, 79, 5},
      {119, 80, 5},
      {139, 95, 3},
      {200, 60, 1},
      {100, 110, 1},
      {185, 105, 1},
      // no lower bound; only the low 32 bits count
      {0, 0, 6},
      {-40, -3, 6},
      {(std::int64_t{1} << 32) + 100, 70, 6},
      {(std::int64_t{1} << 32) - 1, 70, 6},
  };
  // In the last cases only the low 32 bits count. (1 << 32) + 100 reads as 100, and (1 << 32) − 1
  // reads as −1 in a signed 32-bit value, so both are optimal.
  for (const Pressures& c : cases) {
    EXPECT_EQ(NXCommDataController::getBPWHOHightPressure(c.sys, c.dia), c.level) << c.sys << "/" << c.dia;
  }
}

// The JNC7 scale runs from 10 down to 7, and the worse pressure wins: 119/99 gives 8 from the
// diastolic value, and 165/85 gives 7 from the systolic value.
TEST(Jnc7Level, BoundariesAndTheWorseWins) {
  const Pressures cases[] = {{119, 79, 10}, {120, 79, 9}, {121, 79, 9}, {139, 89, 9}, {140, 70, 8},
                             {159, 99, 8},  {160, 70, 7}, {119, 99, 8}, {165, 85, 7}, {110, 100, 7}};
  for (const Pressures& c : cases) {
    EXPECT_EQ(NXCommDataController::getBPJNC7ValueWithHightPressure(static_cast<int>(c.sys),
                                                                    static_cast<int>(c.dia)),
              c.level)
        << c.sys << "/" << c.dia;
  }
}

class RegionLevelTest : public nxtest::TestEnvironment {};

// 125/82 is 9 on JNC7 and 5 on WHO. Only the US and Canadian locales give 9, and the language-only
// "en" falls to WHO.
TEST_F(RegionLevelTest, NorthAmericaUsesJnc7AndEveryOtherRegionWho) {
  const std::pair<const char*, int> cases[] = {
      {"en_US", 9}, {"fr_CA", 9}, {"en_GB", 5}, {"zh_Hans_CN", 5}, {"en", 5}};
  for (const auto& [locale, level] : cases) {
    platform::Locale::setCurrent(locale);
    EXPECT_EQ(NXCommDataController::getBPClassifyValueWithSYS(125, 82), level) << locale;
  }
}

struct IdentifierCase {
  std::string device;
  platform::Value pulse;
  double seconds;
  std::string expected;
};

// An identifier is a 12-character device part padded with '0' (or the last 12 characters of a
// longer one), then the whole seconds as text, then the pulse modulo 100 in two digits, then eight
// zeros. For example, "ABC", 1434326400 and 135 give "ABC000000000" + "1434326400" + "35" +
// "00000000".
TEST(ReadingIdentifier, DevicePartTimePartAndPulseDigits) {
  const IdentifierCase cases[] = {
      {"8CDE52A41B3F", 72, 1434326400, "8CDE52A41B3F14343264007200000000"},
      {"ABC", 72, 1434326400, "ABC00000000014343264007200000000"},
      {"", 72, 1434326400, "00000000000014343264007200000000"},
      {"0123456789ABCDEF", 72, 1434326400, "456789ABCDEF14343264007200000000"},  // its last 12
      {"ABC", 7, 1434326400, "ABC00000000014343264000700000000"},
      {"ABC", 0, 1434326400, "ABC00000000014343264000000000000"},
      {"ABC", 100, 1434326400, "ABC00000000014343264000000000000"},
      {"ABC", 135, 1434326400, "ABC00000000014343264003500000000"},
      {"ABC", 72.9, 1434326400, "ABC00000000014343264007200000000"},  // the pulse's integer value
      {"ABC", 72, 1434326600.9, "ABC00000000014343266007200000000"},  // the fraction is cut off
      {"ABC", 72, -86400, "ABC000000000-864007200000000"},            // before 1970: a shorter identifier
  };
  for (const IdentifierCase& c : cases) {
    EXPECT_EQ(NXCommDataController::obtainSingleMeasureUniquenessDataIDViaDeviceID(c.device, c.pulse,
                                                                                   platform::Date{c.seconds}),
              c.expected)
        << c.device << " " << c.pulse.description() << " " << c.seconds;
  }
}

TEST(ReadingIdentifier, SiblingIdentifiersOfOtherDataKinds) {
  platform::Date time{1434326400};
  // A null device value appears as the text "(null)" and is padded to 12 characters like any
  // other.
  EXPECT_EQ(NXCommDataController::obtainSingleMeasureUniquenessDataIDViaDeviceID(platform::Value("SCALE1"),
                                                                                 65.4f, time),
            "SCALE1000000143432640054"
            "00000000");
  EXPECT_EQ(
      NXCommDataController::obtainSingleMeasureUniquenessDataIDViaDeviceID(platform::Value(), 5.0f, time),
      "(null)000000143432640050"
      "00000000");
  // The third-party identifiers do not pad the bundle part, so an empty bundle leaves only the
  // time and the value.
  EXPECT_EQ(NXCommDataController::obtainThirdPartHealthUniquenessDataIDViaBundleIDWeightTimeStamp(
                "com.x", 50.0f, time),
            "com.x143432640000");
  EXPECT_EQ(NXCommDataController::obtainThirdPartHealthUniquenessDataIDViaBundleIDBloodOxygenValueTimeStamp(
                "", 0.97, time),
            "143432640097");
  EXPECT_EQ(
      NXCommDataController::obtainAmUniquenessDataIDViaDeviceMac(platform::Value("AA:BB"), 12345.9f, time),
      "AA:BB143432640012345");
}

TEST(Md5Digest, LowerCaseHexOfTheTextUpToAZeroByte) {
  EXPECT_EQ(NXCommDataController::md5Digest("abc"), "900150983cd24fb0d6963f7d28e17f72");
  // Bytes from the zero byte onward are ignored, so this gives the same digest as "abc".
  EXPECT_EQ(NXCommDataController::md5Digest(std::string("abc\0def", 7)), "900150983cd24fb0d6963f7d28e17f72");
  EXPECT_EQ(NXCommDataController::md5Digest(""), "d41d8cd98f00b204e9800998ecf8427e");
}

class BodyMassIndexTest : public StoreFixture {};

TEST_F(BodyMassIndexTest, UsesTheCurrentUsersHeightAndIsInfiniteWithoutOne) {
  // With no current user the result is infinity, not an error.
  EXPECT_TRUE(std::isinf(NXCommDataController::getBMICurrentUserViaWeight(65)));
  makeUser("a", 1)->setHeight(170.0);
  NXUserDatabaseControllerYQ::setCurrentUser("a");
  // 65 / 1.70² = 65 / 2.89 ≈ 22.49, so the stored height is in centimetres.
  EXPECT_NEAR(NXCommDataController::getBMICurrentUserViaWeight(65), 22.49, 0.01);
}

}  // namespace
}  // namespace storetest
