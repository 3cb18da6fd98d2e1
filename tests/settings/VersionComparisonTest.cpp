// Versions in the order people read them, and the store lookup's country segment.

#include <gtest/gtest.h>

#include "app/update/StoreLookup.h"
#include "app/update/VersionComparison.h"

namespace {

TEST(VersionComparisonTest, DigitRunsCompareByValueAndAPrefixIsOlder) {
  struct Case {
    const char* version;
    const char* other;
    int order;
  };
  for (const Case& c :
       {Case{"2.10", "2.9", 1}, Case{"1.0.1", "1.0", 1}, Case{"1.0", "1.0", 0}, Case{"1.0", "1.0.1", -1},
        Case{"2.9", "2.10", -1}, Case{"1.02", "1.2", 0}, Case{"1.0a", "1.0b", -1}, Case{"10", "9", 1},
        Case{"", "0", -1}, Case{"1.123456789012345678901", "1.123456789012345678900", 1}}) {
    EXPECT_EQ(compareVersion(c.version, c.other), c.order) << c.version << " against " << c.other;
    EXPECT_EQ(compareVersionDescending(c.version, c.other), -c.order) << c.version << " against " << c.other;
  }
}

TEST(VersionComparisonTest, StoreCountryFromTheRegion) {
  EXPECT_EQ(appStoreCountryFor("150"), "eu");
  EXPECT_EQ(appStoreCountryFor("419"), "us");
  EXPECT_EQ(appStoreCountryFor("CN"), "CN");
  EXPECT_EQ(appStoreCountryFor("C1"), "us");
}

}  // namespace
