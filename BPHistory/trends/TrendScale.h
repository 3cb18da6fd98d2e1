#pragma once
// Where a trend chart puts its points: fixed value scales (not fitted to the data) mapped onto the band
// y 45 (scale top) to 145 (scale bottom), and up to 20 readings spread over x 45 to 300. Integer arithmetic
// with truncating division throughout, so every point lands on the same whole point as the charts always
// drew it; values outside the scale are not clamped.

namespace trends {

struct TrendScale {
  int min;
  int max;
  // The least answer of ceil10 on this scale.
  int ceilBound;
};

inline constexpr TrendScale kBloodPressureScale{20, 200, 120};
inline constexpr TrendScale kPulseScale{30, 120, 100};

inline constexpr int kBandTop = 45;
inline constexpr int kBandLeft = 45;
inline constexpr int kBandRight = 300;
// One reading sits at the left edge; two to five take the first of five fixed slots.
inline constexpr int kFixedSlots = 5;

int trendY(int value, TrendScale scale);
int trendX(int index, int count);

// Rounding helpers of the charts: ceil10 adds 20 and rounds up to a multiple of 10, at least the scale's
// bound; floor10 takes 20 off (0 at or below 20) and rounds up likewise.
int ceil10(int value, TrendScale scale);
int floor10(int value);

}  // namespace trends
