#pragma once
// Reads a window's contents back from the X server: what the display really shows.

#include "platform/ui/graphics/Image.h"

typedef struct _XDisplay Display;

namespace ui {

// `window` is the X window id; nullptr when the server gives nothing.
ImagePtr captureX11Window(::Display* display, unsigned long window, double scale);

}  // namespace ui
