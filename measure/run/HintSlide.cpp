/*
 * Computes the hint's frame for each tick as it enters, rests at y 0, and rises.
 */
#include "measure/run/HintSlide.h"

namespace {

constexpr double kHintX = 57;
constexpr double kHintWidth = 203;

}  // namespace

ui::Rect hintFrameAtTick(int tick) {
  double y = 0;
  // Tick 1 gives y -353, tick 354 gives 0, and tick 17701 gives -1.
  if (tick <= kHintHeight)
    y = tick - kHintHeight;
  else if (tick > kHintRiseTick)
    y = kHintRiseTick - tick;
  return {kHintX, y, kHintWidth, static_cast<double>(kHintHeight)};
}
