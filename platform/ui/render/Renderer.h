#pragma once
// Draws view trees with cairo as the screen shows them at this moment of the run loop's clock (animations
// at their presentation values): a view and its subviews into a context, a view to an image, and the whole
// screen (every visible window, the status bar and a notification banner) to an image or a PNG file.

#include <filesystem>

#include "platform/ui/graphics/GraphicsContext.h"
#include "platform/ui/graphics/Image.h"

namespace ui {

class View;

// Draws `view` in its superview's coordinates: the context's current space is the superview's bounds.
void renderView(View& view, GraphicsContext& context);
// The view's bounds with everything in them, in the view's own coordinates (its own transform, alpha and
// position are left out). Scale 0 is the screen's.
ImagePtr snapshot(View& view, double scale = 0);
// Every visible window in order, then the status bar and a notification banner. Lays out first.
ImagePtr renderScreen(double scale = 0);
bool writePng(const Image& image, const std::filesystem::path& path);

}  // namespace ui
