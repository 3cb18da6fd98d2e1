#include "platform/ui/render/Renderer.h"

#include <cairo.h>

#include <algorithm>
#include <cmath>

#include "platform/foundation/Files.h"
#include "platform/foundation/RunLoop.h"
#include "platform/ui/app/Application.h"
#include "platform/ui/app/Window.h"
#include "platform/ui/core/Display.h"
#include "platform/ui/geometry/Screen.h"
#include "platform/ui/graphics/ImageContext.h"
#include "platform/ui/render/NotificationBannerPainter.h"
#include "platform/ui/render/Presentation.h"
#include "platform/ui/render/StatusBarPainter.h"
#include "platform/ui/views/View.h"

namespace ui {
namespace {

void roundedRectPath(GraphicsContext& g, const Rect& rect, double radius) {
  g.beginPath();
  if (radius > 0) {
    g.addRoundedRect(rect, radius);
  } else {
    g.addRect(rect);
  }
}

// Whether any of `rect` (in the current user coordinates) can reach a pixel inside the clip, the window's
// edges included. Generous by half a point, so that no edge pixel a shape could touch is lost.
bool reachesClip(cairo_t* cr, const Rect& rect) {
  constexpr double kMargin = 0.5;
  double left, top, right, bottom;
  cairo_clip_extents(cr, &left, &top, &right, &bottom);
  return rect.maxX() + kMargin > left && rect.minX() - kMargin < right && rect.maxY() + kMargin > top &&
         rect.minY() - kMargin < bottom;
}

void renderView(View& view, GraphicsContext& g, DrawnViewSink* sink);

// The device pixels that `rect` (in the current user coordinates) can touch.
PixelRect deviceBox(cairo_t* cr, const Rect& rect) {
  double xs[4] = {rect.minX(), rect.maxX(), rect.minX(), rect.maxX()};
  double ys[4] = {rect.minY(), rect.minY(), rect.maxY(), rect.maxY()};
  for (int i = 0; i < 4; ++i) cairo_user_to_device(cr, &xs[i], &ys[i]);
  const double left = std::floor(*std::min_element(xs, xs + 4)),
               top = std::floor(*std::min_element(ys, ys + 4));
  const double right = std::ceil(*std::max_element(xs, xs + 4)),
               bottom = std::ceil(*std::max_element(ys, ys + 4));
  return {static_cast<int>(left), static_cast<int>(top), static_cast<int>(right - left),
          static_cast<int>(bottom - top)};
}

// Background, the view's own drawing (unless `drawsOwn` is false: it would fall outside the clip), its
// subviews and its border, in the view's bounds coordinates. Whether any of it but the subviews drew marks
// that a clip may change (GraphicsContext::clipSensitiveMarks).
bool renderContent(View& view, GraphicsContext& g, const Rect& bounds, DrawnViewSink* sink,
                   bool drawsOwn = true) {
  const Layer& layer = view.layer();
  int ownSensitiveMarks = -g.clipSensitiveMarks();
  if (auto background = view.presentationBackgroundColor();
      drawsOwn && background && !background->isClear()) {
    g.setFillColor(*background);
    roundedRectPath(g, bounds, layer.cornerRadius());
    g.fillPath();
  }
  g.save();
  if (view.clipsToBounds()) {
    roundedRectPath(g, bounds, layer.cornerRadius());
    g.clipToPath();
  }
  // A view's own drawing never leaves its bounds; its subviews may, unless it clips them.
  if (drawsOwn) {
    g.save();
    g.clipToRect(bounds);
    view.draw(g, bounds);
    g.restore();
  }
  ownSensitiveMarks += g.clipSensitiveMarks();
  auto subviews = view.subviews();
  for (auto& subview : subviews) renderView(*subview, g, sink);
  g.restore();
  ownSensitiveMarks -= g.clipSensitiveMarks();
  if (drawsOwn && layer.borderWidth() > 0 && !layer.borderColor().isClear()) {
    double inset = layer.borderWidth() / 2;
    g.setStrokeColor(layer.borderColor());
    g.setLineWidth(layer.borderWidth());
    roundedRectPath(g, bounds.insetBy(inset, inset), std::max(0.0, layer.cornerRadius() - inset));
    g.strokePath();
  }
  ownSensitiveMarks += g.clipSensitiveMarks();
  return ownSensitiveMarks > 0;
}

void renderView(View& view, GraphicsContext& g, DrawnViewSink* sink) {
  if (view.isHidden()) return;
  double time = platform::RunLoop::main().now();
  double alpha = view.presentationAlpha();
  AffineTransform transform = animatedTransform(view, time, alpha);
  if (alpha <= 0.001) return;
  Rect bounds = view.presentationBounds();
  Point center = view.presentationCenter();
  Point anchor = view.layer().anchorPoint();
  const Layer& layer = view.layer();
  cairo_t* cr = g.native();

  g.save();
  g.translate(center.x, center.y);
  g.concat(transform);
  g.translate(-(bounds.minX() + anchor.x * bounds.width()), -(bounds.minY() + anchor.y * bounds.height()));
  // A view outside the clip draws nothing of its own; when it clips its subviews, they show nothing either.
  // (A shadow is cast only by what was drawn inside the clip, so it changes nothing here.)
  const bool drawsOwn = reachesClip(cr, bounds);
  if (!drawsOwn && view.clipsToBounds()) {
    g.restore();
    return;
  }
  const PixelRect pixels = sink ? deviceBox(cr, bounds) : PixelRect{};
  bool clipSensitive = false;

  bool grouped = alpha < 1 || layer.shadowOpacity() > 0;
  if (grouped) cairo_push_group(cr);
  if (const Layer::RunningTransition* transition = layer.runningTransition(time)) {
    double progress =
        curveValue(transition->transition.curve,
                   (time - transition->start) / std::max(1e-9, transition->transition.duration));
    // The two pictures add up to one: old × (1 − p) + new × p.
    cairo_push_group(cr);
    clipSensitive = renderContent(view, g, bounds, sink, drawsOwn);
    cairo_pattern_t* after = cairo_pop_group(cr);
    cairo_push_group(cr);
    if (transition->before && drawsOwn) g.drawImage(*transition->before, bounds, 1 - progress);
    cairo_set_operator(cr, CAIRO_OPERATOR_ADD);
    cairo_set_source(cr, after);
    cairo_paint_with_alpha(cr, progress);
    cairo_pop_group_to_source(cr);
    cairo_set_operator(cr, CAIRO_OPERATOR_OVER);
    cairo_paint(cr);
    cairo_pattern_destroy(after);
  } else {
    clipSensitive = renderContent(view, g, bounds, sink, drawsOwn);
  }
  if (sink && drawsOwn) sink->viewDrawn(view, {pixels, clipSensitive, layer.shadowOpacity() > 0});
  if (grouped) {
    cairo_pattern_t* content = cairo_pop_group(cr);
    if (layer.shadowOpacity() > 0) {
      // The shadow takes the content's shape, moved by the offset; its blur is not drawn.
      const Color& shadow = layer.shadowColor();
      cairo_save(cr);
      cairo_translate(cr, layer.shadowOffset().width, layer.shadowOffset().height);
      cairo_set_source_rgba(cr, shadow.red, shadow.green, shadow.blue,
                            shadow.alpha * layer.shadowOpacity() * alpha);
      cairo_mask(cr, content);
      cairo_restore(cr);
    }
    cairo_set_source(cr, content);
    cairo_paint_with_alpha(cr, alpha);
    cairo_pattern_destroy(content);
  }
  g.restore();
}

}  // namespace

void renderView(View& view, GraphicsContext& g) {
  renderView(view, g, nullptr);
}

ImagePtr snapshot(View& view, double scale) {
  view.layoutIfNeeded();
  Rect bounds = view.bounds();
  ImageContext context(bounds.size, false, scale);
  GraphicsContext& g = context.graphics();
  g.translate(-bounds.minX(), -bounds.minY());
  renderContent(view, g, bounds, nullptr);
  return context.finishImage();
}

ImagePtr renderScreen(double scale) {
  Display::layoutNow();
  ImageContext context(Screen::bounds().size, false, scale);
  renderScreenArea(context.graphics(), {}, nullptr);
  return context.finishImage();
}

void renderScreenArea(GraphicsContext& g, const std::vector<PixelRect>& area, DrawnViewSink* sink) {
  const Rect screen = Screen::bounds();
  g.save();
  if (!area.empty()) {
    // In device pixels, so that the clip's edges fall between pixels whatever the scale.
    cairo_t* cr = g.native();
    cairo_matrix_t user;
    cairo_get_matrix(cr, &user);
    cairo_identity_matrix(cr);
    cairo_new_path(cr);
    for (const PixelRect& rect : area) cairo_rectangle(cr, rect.x, rect.y, rect.width, rect.height);
    cairo_clip(cr);
    cairo_set_matrix(cr, &user);
    // As a fresh picture starts: clear.
    cairo_save(cr);
    cairo_set_operator(cr, CAIRO_OPERATOR_CLEAR);
    cairo_paint(cr);
    cairo_restore(cr);
  }
  g.setFillColor(Color::blackColor());
  g.fillRect(screen);
  for (const auto& window : Application::shared().windows()) renderView(*window, g, sink);
  paintStatusBar(g, screen.size.width);
  paintNotificationBanner(g, screen.size.width);
  g.restore();
}

bool writePng(const Image& image, const std::filesystem::path& path) {
  auto png = image.pngData();
  // A picture for whoever looks at it, not the user's data.
  return png && platform::writeFileAtomically(
                    path, std::string_view(reinterpret_cast<const char*>(png->data()), png->size()), 0644);
}

}  // namespace ui
