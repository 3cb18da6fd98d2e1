#pragma once
// A 2-D affine transform: x' = a·x + c·y + tx, y' = b·x + d·y + ty. `concat(t1, t2)` applies t1 first.

#include "platform/ui/geometry/Geometry.h"

namespace ui {

struct AffineTransform {
  double a = 1, b = 0, c = 0, d = 1, tx = 0, ty = 0;

  static AffineTransform identity() { return {}; }
  static AffineTransform scale(double sx, double sy) { return {sx, 0, 0, sy, 0, 0}; }
  static AffineTransform translation(double dx, double dy) { return {1, 0, 0, 1, dx, dy}; }
  // Positive angles turn clockwise on screen (y grows downwards).
  static AffineTransform rotation(double radians);
  static AffineTransform concat(const AffineTransform& first, const AffineTransform& second);

  AffineTransform scaledBy(double sx, double sy) const { return concat(scale(sx, sy), *this); }
  AffineTransform translatedBy(double dx, double dy) const { return concat(translation(dx, dy), *this); }
  AffineTransform rotatedBy(double radians) const { return concat(rotation(radians), *this); }
  // The identity when this transform cannot be inverted.
  AffineTransform inverted() const;

  Point apply(Point p) const { return {a * p.x + c * p.y + tx, b * p.x + d * p.y + ty}; }
  // The bounding box of the transformed rectangle.
  Rect apply(const Rect& r) const;
  bool isIdentity() const { return *this == AffineTransform{}; }
  friend bool operator==(const AffineTransform&, const AffineTransform&) = default;
};

}  // namespace ui
