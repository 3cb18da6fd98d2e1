#pragma once
// Where the welcome card's pieces stand: the container grown 17 points around the content and centred in
// the window, the close button hanging above the container's top edge, and the thin line under it that
// grows before the content shows. The short phone hangs them 35 points lower.

#include "platform/ui/geometry/Geometry.h"

inline constexpr double kModalixCardMargin = 17;
inline constexpr double kModalixLineGrowSeconds = 0.5;

// Rounded to whole points, halves away from zero.
ui::Rect modalixContainerFrame(ui::Size content, ui::Rect window);
ui::Rect modalixCloseButtonFrame(bool shortScreen);
ui::Rect modalixLineStartFrame(bool shortScreen);
ui::Rect modalixLineEndFrame(bool shortScreen);
