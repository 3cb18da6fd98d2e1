#pragma once
// The phone's status bar over the top 20 points: time (device time zone) and battery, dark or
// light as the application's status-bar style says; nothing while it is hidden.

#include "platform/ui/graphics/GraphicsContext.h"

namespace ui {

void paintStatusBar(GraphicsContext& context, double screenWidth);

}  // namespace ui
