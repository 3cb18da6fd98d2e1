// Where the trend charts put their points, and the charts' rounding helpers.

#include <gtest/gtest.h>

#include "BPHistory/trends/TrendScale.h"

namespace {

using namespace trends;

// The cases fit y = 45 + (top − value) × 100 / (top − bottom) with integer truncation. For 120 on
// the 200..20 scale: 45 + 8000/180 = 45 + 44 = 89. 250 gives 45 − 27 = 18, above the band, and 0
// gives 156, below it.
TEST(TrendScaleTest, ValuesLandOnTheBandWithTruncatedDivisionAndNoClamping) {
  struct Case {
    int value;
    TrendScale scale;
    int y;
  };
  const Case cases[] = {
      {200, kBloodPressureScale, 45}, {20, kBloodPressureScale, 145}, {120, kBloodPressureScale, 89},
      {80, kBloodPressureScale, 111}, {140, kBloodPressureScale, 78}, {250, kBloodPressureScale, 18},
      {0, kBloodPressureScale, 156},  {75, kPulseScale, 95},          {120, kPulseScale, 45},
      {30, kPulseScale, 145},
  };
  for (const Case& c : cases) EXPECT_EQ(trendY(c.value, c.scale), c.y) << c.value;
}

// Up to five readings take fixed slots about 64 apart. Six or more are spread from 45 to 300: for
// six, 255/5 = 51 apart. For twenty, index 1 is 45 + 255/19 = 45 + 13 = 58.
TEST(TrendScaleTest, ShortSeriesTakeFixedSlotsLongerOnesSpanTheBand) {
  struct Case {
    int count;
    std::vector<int> xs;
  };
  const Case cases[] = {
      {1, {45}},
      {3, {45, 108, 172}},
      {5, {45, 108, 172, 236, 300}},
      {6, {45, 96, 147, 198, 249, 300}},
  };
  for (const Case& c : cases) {
    std::vector<int> xs;
    for (int i = 0; i < c.count; ++i) xs.push_back(trendX(i, c.count));
    EXPECT_EQ(xs, c.xs) << c.count;
  }
  EXPECT_EQ(trendX(1, 20), 58);
  EXPECT_EQ(trendX(19, 20), 300);
}

TEST(TrendScaleTest, RoundingHelpers) {
  // ceil10 depends on the scale, so the same kind of input rounds differently on the pressure and
  // pulse scales.
  EXPECT_EQ(ceil10(85, kBloodPressureScale), 120);
  EXPECT_EQ(ceil10(185, kBloodPressureScale), 210);
  EXPECT_EQ(ceil10(70, kPulseScale), 100);
  EXPECT_EQ(ceil10(90, kPulseScale), 110);
  // floor10 takes no scale; 20 goes down to 0.
  EXPECT_EQ(floor10(65), 50);
  EXPECT_EQ(floor10(20), 0);
  EXPECT_EQ(floor10(40), 20);
}

}  // namespace
