// The pulse-wave line: where its points land while the buffer fills and once it is full.

#include <gtest/gtest.h>

#include "measure/views/NXBlood_WaveLine.h"

namespace {

// The measuring screen's line: 205 x 270, 70 points across, 0 to 125.
WaveLineScale screenScale(int showNum = 70) {
  return {205, 270, showNum, 0, 125, 1};
}

std::vector<double> points(std::size_t count, double value = 50) {
  return std::vector<double>(count, value);
}

TEST(WaveLineTest, WhereThePointsLand) {
  const float step = 205.0f / 69;
  EXPECT_TRUE(waveLineSegments(points(1), screenScale()).empty());

  // Filling: the newest point at the right edge, the oldest one step from the left with 69 points.
  std::vector<WaveLineSegment> filling = waveLineSegments(points(69), screenScale());
  ASSERT_EQ(filling.size(), 68u);
  EXPECT_DOUBLE_EQ(filling.front().first.x, 205);
  EXPECT_NEAR(filling.back().second.x, step, 1e-3);

  // Full: the oldest point at the left edge, the newest at the right.
  std::vector<WaveLineSegment> full = waveLineSegments(points(70), screenScale());
  ASSERT_EQ(full.size(), 69u);
  EXPECT_DOUBLE_EQ(full.front().first.x, 0);
  EXPECT_NEAR(full.back().second.x, 205, 1e-3);

  // The range maps onto the height: the maximum at the top edge, the minimum at the bottom; a sample beyond
  // it is drawn outside the view. Segments run from the newest point back.
  std::vector<WaveLineSegment> range = waveLineSegments({125, 0, 200}, screenScale());
  ASSERT_EQ(range.size(), 2u);
  EXPECT_DOUBLE_EQ(range[0].first.y, -162);
  EXPECT_DOUBLE_EQ(range[1].first.y, 270);
  EXPECT_DOUBLE_EQ(range[1].second.y, 0);
}

TEST(WaveLineTest, ALineThatDoesNotFitIsNotDrawnAtAll) {
  EXPECT_TRUE(waveLineSegments(points(10), screenScale(5)).empty());
  EXPECT_TRUE(waveLineSegments(points(70), {205, 270, 70, 50, 50, 1}).empty());
}

}  // namespace
