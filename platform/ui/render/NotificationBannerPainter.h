#pragma once
// The notification banner (NotificationBanner) over the top of the screen, above the status bar; nothing
// while none is shown.

#include "platform/ui/graphics/GraphicsContext.h"

namespace ui {

void paintNotificationBanner(GraphicsContext& context, double screenWidth);

}  // namespace ui
