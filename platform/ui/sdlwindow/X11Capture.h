#pragma once
// Reads a window's contents back from the X server: what the display really shows.

#include <optional>

#include "platform/ui/windowsystem/WindowSystem.h"

typedef struct _XDisplay Display;

namespace ui {

// `window` is the X window id; nothing when the server gives nothing.
std::optional<DisplayCapture> captureX11Window(::Display* display, unsigned long window);

}  // namespace ui
