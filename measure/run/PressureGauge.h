#pragma once
// Where the cuff-pressure bar, its bubble and the number in the bubble stand: the bar keeps its bottom edge
// (400 on the short phone, 420 elsewhere) and grows upwards one point per mmHg; the bubble rides 15 points
// above the bar's top.

#include "platform/ui/geometry/Geometry.h"

struct PressureGaugeFrames {
  ui::Rect bar;
  ui::Rect bubble;
  ui::Rect label;
  friend bool operator==(const PressureGaugeFrames&, const PressureGaugeFrames&) = default;
};

PressureGaugeFrames pressureGaugeAtRest(bool shortScreen);
// `bubbleSize` is the bubble's own size; the number takes the same.
PressureGaugeFrames pressureGaugeFor(int mmHg, bool shortScreen, ui::Size bubbleSize);
