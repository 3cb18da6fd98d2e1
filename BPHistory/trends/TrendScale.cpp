/*
 * Integer mapping from a reading's index and value to chart coordinates, plus the two rounding
 * helpers; every division truncates.
 */
#include "BPHistory/trends/TrendScale.h"

#include <algorithm>

namespace trends {

namespace {

constexpr int kBandHeight = 100;

int roundUpToTen(int value) {
  // Example: 134 becomes 140, and 130 stays 130.
  return value % 10 == 0 ? value : (value / 10 + 1) * 10;
}

}  // namespace

int trendY(int value, TrendScale scale) {
  // Example, systolic 120 on the blood-pressure scale: (200-120)*100/180 = 44, plus 45 gives 89.
  return (scale.max - value) * kBandHeight / (scale.max - scale.min) + kBandTop;
}

int trendX(int index, int count) {
  constexpr int width = kBandRight - kBandLeft;
  if (count <= 1) return kBandLeft;
  // Two to five readings share the same 255/4 spacing whatever the count. More than five spread
  // over count-1 gaps; 20 readings step by 255/19 = 13.
  if (count <= kFixedSlots) return kBandLeft + index * width / (kFixedSlots - 1);
  return kBandLeft + index * width / (count - 1);
}

int ceil10(int value, TrendScale scale) {
  // Example on the blood-pressure scale: 95 becomes 115, rounds to 120, then the max with 120
  // gives 120. A value of 150 gives 170.
  return std::max(roundUpToTen(value + 20), scale.ceilBound);
}

int floor10(int value) {
  int lowered = value > 20 ? value - 20 : 0;
  // Example: 37 becomes 17, then 20; a value of 15 gives 0.
  return lowered == 0 ? 0 : roundUpToTen(lowered);
}

}  // namespace trends
