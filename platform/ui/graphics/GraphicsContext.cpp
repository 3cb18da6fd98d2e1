/*
 * Wraps cairo drawing with a stack of colour and shadow state kept beside cairo's own, and counts
 * marks whose look depends on clip edges. Path calls clear pathIsUpright_ unless they add only
 * rectangles under a matrix without shear. Fill, stroke and clip read that flag to decide whether
 * to bump clipSensitiveMarks_, then reset it, because cairo empties the path. A shadow is painted
 * first, as an offset copy of the same path in the shadow colour.
 */
#include "platform/ui/graphics/GraphicsContext.h"

#include <cairo.h>

#include <cmath>
#include <numbers>

namespace ui {
namespace {

constexpr double kTolerance = 1e-9;

// Whether user space keeps the device's axes: rectangles stay upright rectangles.
bool isUpright(cairo_t* cr) {
  cairo_matrix_t m;
  cairo_get_matrix(cr, &m);
  // Only the shear terms are tested, since scaling and translation keep rectangles upright:
  // scale(2, 3) passes but rotate(0.1) fails.
  return std::abs(m.xy) < kTolerance && std::abs(m.yx) < kTolerance;
}

// Whether user space (a picture's pixels, as drawImage sets it up) falls on device pixels one for one.
bool isPixelOnPixel(cairo_t* cr) {
  cairo_matrix_t m;
  cairo_get_matrix(cr, &m);
  // Needs a scale of exactly 1, no shear and a whole-number offset, e.g. a translation of 3.0
  // passes but 3.5 fails.
  auto whole = [](double v) { return std::abs(v - std::round(v)) < kTolerance; };
  return std::abs(m.xx - 1) < kTolerance && std::abs(m.yy - 1) < kTolerance && std::abs(m.xy) < kTolerance &&
         std::abs(m.yx) < kTolerance && whole(m.x0) && whole(m.y0);
}

void useColor(cairo_t* cr, const Color& color) {
  cairo_set_source_rgba(cr, color.red, color.green, color.blue, color.alpha);
}

void addStops(cairo_pattern_t* pattern, const std::vector<GradientStop>& stops) {
  for (const GradientStop& stop : stops) {
    cairo_pattern_add_color_stop_rgba(pattern, stop.location, stop.color.red, stop.color.green,
                                      stop.color.blue, stop.color.alpha);
  }
}

}  // namespace

GraphicsContext::GraphicsContext(cairo_t* cr) : cr_(cr) {}

void GraphicsContext::save() {
  cairo_save(cr_);
  // The new top starts as a copy, so settings made after save() are dropped again by restore().
  states_.push_back(states_.back());
}

void GraphicsContext::restore() {
  cairo_restore(cr_);
  // The bottom entry is never popped, so state() always has an entry even when restore()
  // outnumbers save().
  if (states_.size() > 1) states_.pop_back();
}

void GraphicsContext::translate(double dx, double dy) {
  cairo_translate(cr_, dx, dy);
}
void GraphicsContext::scale(double sx, double sy) {
  cairo_scale(cr_, sx, sy);
}
void GraphicsContext::rotate(double radians) {
  cairo_rotate(cr_, radians);
}
void GraphicsContext::concat(const AffineTransform& t) {
  // cairo_matrix_t's field order xx, yx, xy, yy, x0, y0 matches a, b, c, d, tx, ty.
  cairo_matrix_t matrix{t.a, t.b, t.c, t.d, t.tx, t.ty};
  cairo_transform(cr_, &matrix);
}

void GraphicsContext::setLineWidth(double width) {
  cairo_set_line_width(cr_, width);
}

void GraphicsContext::setLineCap(LineCap cap) {
  cairo_set_line_cap(cr_, cap == LineCap::Round    ? CAIRO_LINE_CAP_ROUND
                          : cap == LineCap::Square ? CAIRO_LINE_CAP_SQUARE
                                                   : CAIRO_LINE_CAP_BUTT);
}

void GraphicsContext::setLineJoin(LineJoin join) {
  cairo_set_line_join(cr_, join == LineJoin::Round   ? CAIRO_LINE_JOIN_ROUND
                           : join == LineJoin::Bevel ? CAIRO_LINE_JOIN_BEVEL
                                                     : CAIRO_LINE_JOIN_MITER);
}

// The blur is ignored; because the shadow sits in the state stack, restore() brings back the
// earlier shadow or none.
void GraphicsContext::setShadow(Size offset, double, const Color& color) {
  state().shadow = true;
  state().shadowOffset = offset;
  state().shadowColor = color;
}

void GraphicsContext::beginPath() {
  cairo_new_path(cr_);
  // An empty path counts as upright until something other than an upright rectangle is added.
  pathIsUpright_ = true;
}
void GraphicsContext::moveTo(Point p) {
  cairo_move_to(cr_, p.x, p.y);
  pathIsUpright_ = false;
}
void GraphicsContext::lineTo(Point p) {
  cairo_line_to(cr_, p.x, p.y);
  pathIsUpright_ = false;
}
void GraphicsContext::addCurveTo(Point c1, Point c2, Point end) {
  cairo_curve_to(cr_, c1.x, c1.y, c2.x, c2.y, end.x, end.y);
  pathIsUpright_ = false;
}

void GraphicsContext::addArc(Point center, double radius, double startAngle, double endAngle,
                             bool clockwise) {
  pathIsUpright_ = false;
  // With y growing downward, cairo's increasing angles turn clockwise on screen, so clockwise maps
  // to cairo_arc.
  if (clockwise) {
    cairo_arc(cr_, center.x, center.y, radius, startAngle, endAngle);
  } else {
    cairo_arc_negative(cr_, center.x, center.y, radius, startAngle, endAngle);
  }
}

void GraphicsContext::addRect(const Rect& r) {
  cairo_rectangle(cr_, r.minX(), r.minY(), r.width(), r.height());
  // A rectangle stays upright under any matrix without shear, so only a turned one clears the
  // flag.
  if (!isUpright(cr_)) pathIsUpright_ = false;
}

void GraphicsContext::addEllipse(const Rect& r) {
  if (r.isEmpty()) return;
  pathIsUpright_ = false;
  // The save and restore keep the stretch of the unit circle out of the caller's matrix; the path
  // already added keeps its device coordinates.
  cairo_save(cr_);
  cairo_translate(cr_, r.midX(), r.midY());
  cairo_scale(cr_, r.width() / 2, r.height() / 2);
  cairo_new_sub_path(cr_);
  cairo_arc(cr_, 0, 0, 1, 0, 2 * std::numbers::pi);
  cairo_restore(cr_);
  cairo_close_path(cr_);
}

void GraphicsContext::addRoundedRect(const Rect& r, double radius) {
  // The radius is capped at half the shorter side, e.g. 30 on a 40 x 100 rectangle becomes 20; a
  // radius of zero or less gives a plain rectangle, which can keep the path upright.
  radius = std::min({radius, r.width() / 2, r.height() / 2});
  if (radius <= 0) return addRect(r);
  pathIsUpright_ = false;
  const double quarter = std::numbers::pi / 2;
  cairo_new_sub_path(cr_);
  // Corners go top-right, bottom-right, bottom-left, top-left, each a quarter turn, and cairo
  // joins them with straight edges.
  cairo_arc(cr_, r.maxX() - radius, r.minY() + radius, radius, -quarter, 0);
  cairo_arc(cr_, r.maxX() - radius, r.maxY() - radius, radius, 0, quarter);
  cairo_arc(cr_, r.minX() + radius, r.maxY() - radius, radius, quarter, 2 * quarter);
  cairo_arc(cr_, r.minX() + radius, r.minY() + radius, radius, 2 * quarter, 3 * quarter);
  cairo_close_path(cr_);
}

void GraphicsContext::closePath() {
  cairo_close_path(cr_);
  pathIsUpright_ = false;
}

void GraphicsContext::paintPath(bool fill) {
  // Strokes always count, and fills count only when the path is not all upright rectangles.
  if (!fill || !pathIsUpright_) ++clipSensitiveMarks_;
  if (state().shadow) {
    // The path is copied because painting the shadow empties it; the copy is appended again for
    // the real paint.
    cairo_path_t* path = cairo_copy_path(cr_);
    cairo_save(cr_);
    cairo_translate(cr_, state().shadowOffset.width, state().shadowOffset.height);
    cairo_new_path(cr_);
    cairo_append_path(cr_, path);
    useColor(cr_, state().shadowColor);
    fill ? cairo_fill(cr_) : cairo_stroke(cr_);
    cairo_restore(cr_);
    cairo_new_path(cr_);
    cairo_append_path(cr_, path);
    cairo_path_destroy(path);
  }
  useColor(cr_, fill ? state().fill : state().stroke);
  fill ? cairo_fill(cr_) : cairo_stroke(cr_);
  pathIsUpright_ = true;
}

void GraphicsContext::fillPath() {
  paintPath(true);
}
void GraphicsContext::strokePath() {
  paintPath(false);
}
void GraphicsContext::clipToPath() {
  if (!pathIsUpright_) ++clipSensitiveMarks_;
  cairo_clip(cr_);
  pathIsUpright_ = true;
}

void GraphicsContext::fillRect(const Rect& r) {
  beginPath();
  addRect(r);
  fillPath();
}
void GraphicsContext::strokeRect(const Rect& r) {
  beginPath();
  addRect(r);
  strokePath();
}
void GraphicsContext::fillEllipse(const Rect& r) {
  beginPath();
  addEllipse(r);
  fillPath();
}
void GraphicsContext::strokeEllipse(const Rect& r) {
  beginPath();
  addEllipse(r);
  strokePath();
}
void GraphicsContext::clipToRect(const Rect& r) {
  beginPath();
  addRect(r);
  clipToPath();
}

void GraphicsContext::drawImage(const Image& image, const Rect& rect, double alpha) {
  // Nothing is drawn for an empty rectangle or an image without pixels, which also keeps the scale
  // below from dividing by zero.
  if (rect.isEmpty() || image.pixelWidth() == 0 || image.pixelHeight() == 0) return;
  cairo_save(cr_);
  cairo_rectangle(cr_, rect.minX(), rect.minY(), rect.width(), rect.height());
  cairo_clip(cr_);
  cairo_translate(cr_, rect.minX(), rect.minY());
  // User space becomes the image's pixels, e.g. a 100 x 50 pixel image in a 50 x 25 rectangle gets
  // a scale of 0.5.
  cairo_scale(cr_, rect.width() / image.pixelWidth(), rect.height() / image.pixelHeight());
  cairo_set_source_surface(cr_, image.surface(), 0, 0);
  // PAD repeats the edge pixels, so filtering at the border does not blend in transparency.
  cairo_pattern_set_extend(cairo_get_source(cr_), CAIRO_EXTEND_PAD);
  cairo_pattern_set_filter(cairo_get_source(cr_), CAIRO_FILTER_GOOD);
  cairo_paint_with_alpha(cr_, alpha);
  // Checked while the image's matrix is still set, before restore() drops it.
  if (!isPixelOnPixel(cr_)) ++clipSensitiveMarks_;
  cairo_restore(cr_);
}

void GraphicsContext::drawText(const AttributedText& text, const Rect& rect, const TextOptions& options) {
  TextOptions laidOut = options;
  // A layout width of zero or less means the rectangle's width.
  if (laidOut.width <= 0) laidOut.width = rect.width();
  TextLayout(text, laidOut).draw(*this, rect.origin, rect.width());
}

void GraphicsContext::drawText(std::string_view text, const Rect& rect, const TextOptions& options) {
  drawText(AttributedText(std::string(text)), rect, options);
}

void GraphicsContext::drawLinearGradient(const std::vector<GradientStop>& stops, Point start, Point end) {
  // Gradients fill the whole clip area, so they are always counted.
  ++clipSensitiveMarks_;
  cairo_pattern_t* pattern = cairo_pattern_create_linear(start.x, start.y, end.x, end.y);
  addStops(pattern, stops);
  cairo_set_source(cr_, pattern);
  cairo_paint(cr_);
  cairo_pattern_destroy(pattern);
}

void GraphicsContext::drawRadialGradient(const std::vector<GradientStop>& stops, Point startCenter,
                                         double startRadius, Point endCenter, double endRadius,
                                         bool extendAfter) {
  ++clipSensitiveMarks_;
  cairo_pattern_t* pattern = cairo_pattern_create_radial(startCenter.x, startCenter.y, startRadius,
                                                         endCenter.x, endCenter.y, endRadius);
  addStops(pattern, stops);
  // Without extendAfter, nothing is painted beyond the end circle.
  cairo_pattern_set_extend(pattern, extendAfter ? CAIRO_EXTEND_PAD : CAIRO_EXTEND_NONE);
  cairo_set_source(cr_, pattern);
  cairo_paint(cr_);
  cairo_pattern_destroy(pattern);
}

}  // namespace ui
