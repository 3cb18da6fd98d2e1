#pragma once
// One frame of the window: the kept picture of the screen brought up to date and the pixels that changed
// copied into the window. A frame the window refuses leaves it showing an older picture than the kept one,
// so the next frame is drawn and copied whole.

#include "platform/ui/render/ScreenPicture.h"
#include "platform/ui/windowsystem/WindowSystem.h"

namespace ui {

// True when the window took a frame; false when nothing changed or the window refused it.
bool presentChanges(ScreenPicture& picture, DesktopWindow& window);

}  // namespace ui
