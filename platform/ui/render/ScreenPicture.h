#pragma once
// The picture of the whole screen that the window shows, kept from one frame to the next and brought up to
// date by drawing again only the pixels that changed: where each view that changed was drawn last and where
// it is now. Every pixel it draws is drawn as renderScreen draws it: a view whose own drawing a clip may
// change by a shade (GraphicsContext::clipSensitiveMarks) is drawn again whole or not at all, and a
// change of the whole screen (a window shown, the status bar's style, a banner), a running animation and a
// view that casts a shadow (whose picture depends on pixels around it), shown or coming into view, have the
// whole picture drawn again. A window released while it shows is drawn away where it was. The status bar's
// clock is drawn again when its minute changes. It hears of changes as the display's observer, one picture
// at a time.

#include <cstdint>
#include <memory>
#include <unordered_map>
#include <vector>

#include "platform/ui/core/Display.h"
#include "platform/ui/render/Renderer.h"

typedef struct _cairo_surface cairo_surface_t;

namespace ui {

class ScreenPicture final : public DisplayObserver, private DrawnViewSink {
 public:
  // `scale` device pixels a point.
  explicit ScreenPicture(double scale);
  ~ScreenPicture();
  ScreenPicture(const ScreenPicture&) = delete;
  ScreenPicture& operator=(const ScreenPicture&) = delete;

  // Lays the screen out and draws what changed since the last update (everything at the first). The
  // rectangles of pixels drawn; none when nothing changed.
  std::vector<PixelRect> update();
  // The next update draws everything.
  void redrawAll() { redrawAll_ = true; }
  // Whether something changed since the last update (a running animation's next step aside).
  bool hasChangesToDraw() const;

  // 32-bit ARGB pixels (cairo's ARGB32), rows `stride()` bytes apart.
  const std::uint8_t* pixels() const;
  int width() const { return width_; }
  int height() const { return height_; }
  int stride() const;

  void viewNeedsDisplay(View& view) override;
  void screenNeedsDisplay() override { redrawAll_ = true; }
  void windowReleased(const View& window) override;

 private:
  // Where the changed views were drawn last and where they are now, and whether one of them casts a
  // shadow now.
  struct ChangedArea {
    std::vector<PixelRect> pixels;
    bool castsShadow = false;
  };

  void viewDrawn(const View& view, const Drawn& drawn) override;
  void uncover(const View& view);
  ChangedArea changedArea();
  void takeInClipSensitiveViews(std::vector<PixelRect>& area) const;

  double scale_;
  int width_;
  int height_;
  cairo_surface_t* surface_;
  std::uint64_t drawnGeneration_ = 0;
  std::int64_t drawnMinute_ = -1;
  bool redrawAll_ = true;
  // Where each view was drawn last, and how many of them cast a shadow.
  std::unordered_map<const View*, Drawn> drawn_;
  int shadowCasters_ = 0;
  // Since the last update: the views that changed, and the pixels they covered when they were drawn last.
  std::unordered_map<const View*, std::weak_ptr<View>> changed_;
  std::vector<PixelRect> uncovered_;
};

}  // namespace ui
