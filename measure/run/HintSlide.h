#pragma once
// The measuring hint slides down into the window one point per tick, rests fully shown, then slides up
// again and is taken away: 18056 ticks in all.

#include "platform/ui/geometry/Geometry.h"

inline constexpr int kHintHeight = 354;
inline constexpr int kHintRiseTick = 17700;
inline constexpr int kHintLastTick = kHintRiseTick + kHintHeight + 2;  // 18056
inline constexpr ui::Rect kHintHiddenFrame{57, -355, 203, kHintHeight};

// The hint's frame at tick `tick` (1 to kHintLastTick - 1).
ui::Rect hintFrameAtTick(int tick);
