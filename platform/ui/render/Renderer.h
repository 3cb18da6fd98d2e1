#pragma once
// Draws view trees with cairo as the screen shows them at this moment of the run loop's clock (animations
// at their presentation values): a view and its subviews into a context, a view to an image, and the whole
// screen (every visible window, the status bar and a notification banner) to an image or a PNG file.

#include <filesystem>
#include <vector>

#include "platform/ui/graphics/GraphicsContext.h"
#include "platform/ui/graphics/Image.h"

namespace ui {

class View;

// A rectangle of whole device pixels.
struct PixelRect {
  int x = 0;
  int y = 0;
  int width = 0;
  int height = 0;
  friend bool operator==(const PixelRect&, const PixelRect&) = default;
};

// Hears where a drawing of the screen put each view whose own drawing it drew: the device pixels its bounds
// cover (its own drawing and background never leave them), whether its own drawing drew marks a clip may
// change by a shade (see GraphicsContext::clipSensitiveMarks) and whether it casts a shadow (which falls
// outside its bounds).
class DrawnViewSink {
 public:
  struct Drawn {
    PixelRect pixels;
    bool clipSensitive = false;
    bool castsShadow = false;
  };
  virtual void viewDrawn(const View& view, const Drawn& drawn) = 0;

 protected:
  ~DrawnViewSink() = default;
};

// Draws `view` in its superview's coordinates: the context's current space is the superview's bounds.
void renderView(View& view, GraphicsContext& context);
// The view's bounds with everything in them, in the view's own coordinates (its own transform, alpha and
// position are left out). Scale 0 is the screen's.
ImagePtr snapshot(View& view, double scale = 0);
// Every visible window in order, then the status bar and a notification banner. Lays out first.
ImagePtr renderScreen(double scale = 0);
// The same drawing into `context`, whose user space is the screen's points, without laying out: the pixels
// inside `area` are cleared and drawn, each as renderScreen draws it into a fresh picture, and no other
// pixel changes. An empty area is the whole picture, drawn over what it holds. `sink`, when given, hears of
// every view drawn.
void renderScreenArea(GraphicsContext& context, const std::vector<PixelRect>& area, DrawnViewSink* sink);
bool writePng(const Image& image, const std::filesystem::path& path);

}  // namespace ui
