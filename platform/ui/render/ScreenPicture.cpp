#include "platform/ui/render/ScreenPicture.h"

#include <cairo.h>

#include <algorithm>
#include <cmath>
#include <optional>

#include "platform/foundation/RunLoop.h"
#include "platform/ui/animation/Animator.h"
#include "platform/ui/geometry/Screen.h"
#include "platform/ui/graphics/GraphicsContext.h"
#include "platform/ui/render/Presentation.h"
#include "platform/ui/views/View.h"

namespace ui {
namespace {

// The status bar's height in points: its clock changes once a minute.
constexpr double kStatusBarHeight = 20;
// Views drawn at an alpha this low draw nothing (as the renderer has it).
constexpr double kInvisibleAlpha = 0.001;
// Beyond this many separate rectangles a frame draws their bounding box.
constexpr std::size_t kMostRectangles = 16;

int pixelsFor(double points, double scale) {
  return std::max(1, static_cast<int>(std::ceil(points * scale - 1e-9)));
}

PixelRect pixelBox(const AffineTransform& toDevice, const Rect& rect) {
  const Rect box = toDevice.apply(rect);
  const double left = std::floor(box.minX()), top = std::floor(box.minY());
  return {static_cast<int>(left), static_cast<int>(top), static_cast<int>(std::ceil(box.maxX()) - left),
          static_cast<int>(std::ceil(box.maxY()) - top)};
}

bool isEmpty(const PixelRect& r) {
  return r.width <= 0 || r.height <= 0;
}

PixelRect intersection(const PixelRect& a, const PixelRect& b) {
  const int left = std::max(a.x, b.x), top = std::max(a.y, b.y);
  const int right = std::min(a.x + a.width, b.x + b.width), bottom = std::min(a.y + a.height, b.y + b.height);
  return {left, top, std::max(0, right - left), std::max(0, bottom - top)};
}

PixelRect united(const PixelRect& a, const PixelRect& b) {
  const int left = std::min(a.x, b.x), top = std::min(a.y, b.y);
  const int right = std::max(a.x + a.width, b.x + b.width), bottom = std::max(a.y + a.height, b.y + b.height);
  return {left, top, right - left, bottom - top};
}

bool overlapsOrTouches(const PixelRect& a, const PixelRect& b) {
  return a.x <= b.x + b.width && b.x <= a.x + a.width && a.y <= b.y + b.height && b.y <= a.y + a.height;
}

// One pixel more on every side: what antialiasing may touch beyond a box, and whatever rounding the
// renderer's transforms and these differ in.
PixelRect grown(const PixelRect& r) {
  return {r.x - 1, r.y - 1, r.width + 2, r.height + 2};
}

bool contains(const PixelRect& outer, const PixelRect& inner) {
  return inner.x >= outer.x && inner.y >= outer.y && inner.x + inner.width <= outer.x + outer.width &&
         inner.y + inner.height <= outer.y + outer.height;
}

// Inside `bounds`, without overlaps: rectangles that overlap or touch become one, and a long list becomes its
// bounding box.
std::vector<PixelRect> merged(const std::vector<PixelRect>& area, const PixelRect& bounds) {
  std::vector<PixelRect> rects;
  for (const PixelRect& rect : area) {
    PixelRect inside = intersection(rect, bounds);
    if (isEmpty(inside)) continue;
    for (bool joined = true; joined;) {
      joined = false;
      for (auto it = rects.begin(); it != rects.end(); ++it) {
        if (!overlapsOrTouches(*it, inside)) continue;
        inside = united(*it, inside);
        rects.erase(it);
        joined = true;
        break;
      }
    }
    rects.push_back(inside);
  }
  if (rects.size() > kMostRectangles) {
    PixelRect box = rects.front();
    for (const PixelRect& rect : rects) box = united(box, rect);
    rects = {box};
  }
  return rects;
}

void forEachInTree(const View& root, const std::function<void(const View&)>& visit) {
  visit(root);
  for (const auto& subview : root.subviews()) forEachInTree(*subview, visit);
}

// Where `view` and its subviews are drawn now, as the renderer would draw them, and whether one of them
// casts a shadow.
class PixelsNow {
 public:
  PixelsNow(double scale, std::vector<PixelRect>& out)
      : time_(platform::RunLoop::main().now()), scale_(scale), out_(out) {}

  bool castsShadow() const { return castsShadow_; }

  void add(View& view) {
    std::vector<std::shared_ptr<View>> ancestors;
    for (auto up = view.superview(); up; up = up->superview()) ancestors.push_back(up);
    AffineTransform toDevice = AffineTransform::scale(scale_, scale_);
    std::optional<PixelRect> clip;
    for (auto it = ancestors.rbegin(); it != ancestors.rend(); ++it) {
      if (!enter(**it, toDevice, clip)) return;
    }
    walk(view, toDevice, clip);
  }

 private:
  // Moves into `view`'s bounds coordinates; false when it draws nothing.
  bool enter(const View& view, AffineTransform& toDevice, std::optional<PixelRect>& clip) const {
    if (view.isHidden()) return false;
    double alpha = view.presentationAlpha();
    const AffineTransform transform = animatedTransform(view, time_, alpha);
    if (alpha <= kInvisibleAlpha) return false;
    toDevice = AffineTransform::concat(boundsToSuperview(view, transform), toDevice);
    if (view.clipsToBounds()) {
      const PixelRect box = pixelBox(toDevice, view.presentationBounds());
      clip = clip ? intersection(*clip, box) : box;
    }
    return true;
  }

  void walk(View& view, AffineTransform toDevice, std::optional<PixelRect> clip) {
    const std::optional<PixelRect> outer = clip;
    if (!enter(view, toDevice, clip)) return;
    const PixelRect box = pixelBox(toDevice, view.presentationBounds());
    const PixelRect shown = outer ? intersection(*outer, box) : box;
    if (!isEmpty(shown)) out_.push_back(grown(shown));
    if (view.layer().shadowOpacity() > 0) castsShadow_ = true;
    for (const auto& subview : view.subviews()) walk(*subview, toDevice, clip);
  }

  double time_;
  double scale_;
  std::vector<PixelRect>& out_;
  bool castsShadow_ = false;
};

std::int64_t currentMinute() {
  return static_cast<std::int64_t>(std::floor(platform::RunLoop::main().wallNow().secondsSince1970 / 60));
}

}  // namespace

ScreenPicture::ScreenPicture(double scale)
    : scale_(scale),
      width_(pixelsFor(Screen::bounds().width(), scale)),
      height_(pixelsFor(Screen::bounds().height(), scale)),
      surface_(cairo_image_surface_create(CAIRO_FORMAT_ARGB32, width_, height_)) {
  Display::setObserver(this);
}

ScreenPicture::~ScreenPicture() {
  Display::removeObserver(this);
  cairo_surface_destroy(surface_);
}

const std::uint8_t* ScreenPicture::pixels() const {
  return cairo_image_surface_get_data(surface_);
}

int ScreenPicture::stride() const {
  return cairo_image_surface_get_stride(surface_);
}

bool ScreenPicture::hasChangesToDraw() const {
  return redrawAll_ || Display::generation() != drawnGeneration_ || currentMinute() != drawnMinute_;
}

std::vector<PixelRect> ScreenPicture::update() {
  const bool animating = Animator::shared().hasRunningAnimations();
  if (!animating && !hasChangesToDraw()) return {};
  const std::int64_t minute = currentMinute();
  Display::layoutNow();
  drawnGeneration_ = Display::generation();
  const PixelRect whole{0, 0, width_, height_};
  bool drawsWhole = redrawAll_ || animating || shadowCasters_ > 0;
  std::vector<PixelRect> area;
  if (!drawsWhole) {
    ChangedArea changed = changedArea();
    drawsWhole = changed.castsShadow;
    if (minute != drawnMinute_) changed.pixels.push_back({0, 0, width_, pixelsFor(kStatusBarHeight, scale_)});
    area = merged(changed.pixels, whole);
    takeInClipSensitiveViews(area);
  }
  if (drawsWhole) {
    area = {whole};
    drawn_.clear();
    shadowCasters_ = 0;
  }
  redrawAll_ = false;
  drawnMinute_ = minute;
  changed_.clear();
  uncovered_.clear();
  if (area.empty()) return {};

  cairo_t* cr = cairo_create(surface_);
  if (drawsWhole) {
    // As renderScreen's fresh picture starts, and drawn without a clip as it is.
    cairo_set_operator(cr, CAIRO_OPERATOR_CLEAR);
    cairo_paint(cr);
    cairo_set_operator(cr, CAIRO_OPERATOR_OVER);
  }
  cairo_scale(cr, scale_, scale_);
  {
    GraphicsContext g(cr);
    renderScreenArea(g, drawsWhole ? std::vector<PixelRect>{} : area, this);
  }
  cairo_destroy(cr);
  cairo_surface_flush(surface_);
  return area;
}

ScreenPicture::ChangedArea ScreenPicture::changedArea() {
  ChangedArea area{uncovered_};
  PixelsNow now(scale_, area.pixels);
  for (const auto& [key, weak] : changed_) {
    if (auto view = weak.lock()) now.add(*view);
  }
  area.castsShadow = now.castsShadow();
  return area;
}

// Every view whose own drawing a clip may change and that the area reaches lies wholly in it.
void ScreenPicture::takeInClipSensitiveViews(std::vector<PixelRect>& area) const {
  const PixelRect whole{0, 0, width_, height_};
  for (bool grew = true; grew;) {
    grew = false;
    for (const auto& [view, drawn] : drawn_) {
      const PixelRect shown = intersection(drawn.pixels, whole);
      if (!drawn.clipSensitive || isEmpty(shown)) continue;
      const bool reached = std::any_of(area.begin(), area.end(), [&](const PixelRect& rect) {
        return !isEmpty(intersection(rect, shown));
      });
      const bool inside =
          std::any_of(area.begin(), area.end(), [&](const PixelRect& rect) { return contains(rect, shown); });
      if (!reached || inside) continue;
      area.push_back(shown);
      area = merged(area, whole);
      grew = true;
    }
  }
}

void ScreenPicture::viewNeedsDisplay(View& view) {
  if (redrawAll_ || !view.window()) return;
  auto found = changed_.find(&view);
  if (found != changed_.end() && found->second.lock().get() == &view) return;
  changed_[&view] = view.strongAs<View>();
  uncover(view);
}

void ScreenPicture::windowReleased(const View& window) {
  if (!redrawAll_) uncover(window);
}

// Where `view` and its subviews were drawn last is drawn again.
void ScreenPicture::uncover(const View& view) {
  forEachInTree(view, [this](const View& part) {
    if (auto drawn = drawn_.find(&part); drawn != drawn_.end())
      uncovered_.push_back(grown(drawn->second.pixels));
  });
}

void ScreenPicture::viewDrawn(const View& view, const Drawn& drawn) {
  Drawn& kept = drawn_[&view];
  shadowCasters_ += static_cast<int>(drawn.castsShadow) - static_cast<int>(kept.castsShadow);
  kept = drawn;
}

}  // namespace ui
