/*
 * Computes the bar and bubble frames from the cuff pressure, both moved down 20 points on the tall
 * screen. The label shares the bubble's frame.
 */
#include "measure/run/PressureGauge.h"

namespace {

constexpr double kBarX = 34;
constexpr double kBarWidth = 10;
constexpr double kBubbleX = 24;
constexpr double kBubbleSide = 30;

// The tall screen sits 20 points lower than the short one.
double lowering(bool shortScreen) {
  return shortScreen ? 0 : 20;
}

}  // namespace

PressureGaugeFrames pressureGaugeAtRest(bool shortScreen) {
  const double down = lowering(shortScreen);
  ui::Rect bubble{kBubbleX, 375 + down, kBubbleSide, kBubbleSide};
  // At rest the bar is 15 high from y 380 (400 on the tall screen), with the bubble 5 points above
  // it.
  return {{kBarX, 380 + down, kBarWidth, 15}, bubble, bubble};
}

PressureGaugeFrames pressureGaugeFor(int mmHg, bool shortScreen, ui::Size bubbleSize) {
  const double down = lowering(shortScreen);
  ui::Rect bubble{{kBubbleX, 375 + down - mmHg}, bubbleSize};
  // For example, 100 mmHg on the short screen gives a bar at y 290, 110 high, ending at 400. The
  // bubble sits at y 275, 15 points above the bar's top.
  return {{kBarX, 390 + down - mmHg, kBarWidth, static_cast<double>(mmHg) + 10}, bubble, bubble};
}
