/*
 * Turns animation progress into eased progress with cubic Bézier timing curves, and blends two
 * animated values by linear interpolation of each component.
 */
#include "platform/ui/animation/AnimationTypes.h"

#include <algorithm>
#include <cmath>

namespace ui {
namespace {

// A cubic Bézier timing curve from (0,0) to (1,1) through control points (x1,y1) and (x2,y2).
double bezier(double x1, double y1, double x2, double y2, double progress) {
  auto coordinate = [](double p1, double p2, double t) {
    // This is the Bernstein form with endpoints 0 and 1, so only the two control coordinates are
    // needed.
    return 3 * (1 - t) * (1 - t) * t * p1 + 3 * (1 - t) * t * t * p2 + t * t * t;
  };
  double low = 0, high = 1, t = progress;
  // The code bisects on the curve's x coordinate to find the parameter t whose x equals
  // `progress`, then returns y at that t. Forty halvings narrow t to within 2⁻⁴⁰, and this relies
  // on x rising with t, as it does for control x values in 0..1.
  for (int i = 0; i < 40; ++i) {
    t = (low + high) / 2;
    (coordinate(x1, x2, t) < progress ? low : high) = t;
  }
  return coordinate(y1, y2, t);
}

double lerp(double a, double b, double f) {
  return a + (b - a) * f;
}

}  // namespace

double curveValue(AnimationCurve curve, double progress) {
  // Progress is clamped, so values outside 0..1 give the curve's ends. Example: EaseInOut at 0.5
  // returns 0.5, since its control points are symmetric about the centre.
  progress = std::clamp(progress, 0.0, 1.0);
  switch (curve) {
    case AnimationCurve::Linear:
      return progress;
    case AnimationCurve::EaseIn:
      return bezier(0.42, 0, 1, 1, progress);
    case AnimationCurve::EaseOut:
      return bezier(0, 0, 0.58, 1, progress);
    case AnimationCurve::EaseInOut:
      return bezier(0.42, 0, 0.58, 1, progress);
  }
  // This return is reached only for a value outside the enumerators.
  return progress;
}

AnimatedValue interpolate(const AnimatedValue& from, const AnimatedValue& to, double f) {
  // Values of different kinds do not blend: a Point against a Rect gives `to` at every fraction.
  if (from.index() != to.index()) return to;
  return std::visit(
      [&](const auto& a) -> AnimatedValue {
        using T = std::decay_t<decltype(a)>;
        const T& b = std::get<T>(to);
        if constexpr (std::is_same_v<T, Point>) {
          return Point{lerp(a.x, b.x, f), lerp(a.y, b.y, f)};
        } else if constexpr (std::is_same_v<T, Rect>) {
          return Rect{lerp(a.x(), b.x(), f), lerp(a.y(), b.y(), f), lerp(a.width(), b.width(), f),
                      lerp(a.height(), b.height(), f)};
        } else if constexpr (std::is_same_v<T, AffineTransform>) {
          // Each of the six matrix entries is blended on its own.
          return AffineTransform{lerp(a.a, b.a, f), lerp(a.b, b.b, f),   lerp(a.c, b.c, f),
                                 lerp(a.d, b.d, f), lerp(a.tx, b.tx, f), lerp(a.ty, b.ty, f)};
        } else if constexpr (std::is_same_v<T, double>) {
          return lerp(a, b, f);
        } else {
          // The only alternative left is Color, which is blended channel by channel, alpha
          // included.
          return Color{lerp(a.red, b.red, f), lerp(a.green, b.green, f), lerp(a.blue, b.blue, f),
                       lerp(a.alpha, b.alpha, f)};
        }
      },
      from);
}

}  // namespace ui
