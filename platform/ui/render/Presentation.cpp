#include "platform/ui/render/Presentation.h"

#include <string>

#include "platform/ui/views/View.h"

namespace ui {

AffineTransform animatedTransform(const View& view, double time, double& alpha) {
  AffineTransform transform = view.presentationTransform();
  for (const auto& [key, running] : view.layer().basicAnimations()) {
    const BasicAnimation& animation = running.animation;
    double value = animation.valueAfter(time - running.start);
    const std::string& path = animation.keyPath;
    if (path == "opacity") alpha = value;
    if (path == "transform.scale")
      transform = AffineTransform::concat(AffineTransform::scale(value, value), transform);
    if (path == "transform.scale.x")
      transform = AffineTransform::concat(AffineTransform::scale(value, 1), transform);
    if (path == "transform.scale.y")
      transform = AffineTransform::concat(AffineTransform::scale(1, value), transform);
    if (path == "transform.rotation.z" || path == "transform.rotation") {
      transform = AffineTransform::concat(AffineTransform::rotation(value), transform);
    }
    if (path == "transform.translation.x") transform = transform.translatedBy(value, 0);
    if (path == "transform.translation.y") transform = transform.translatedBy(0, value);
  }
  return transform;
}

AffineTransform boundsToSuperview(const View& view, const AffineTransform& transform) {
  const Rect bounds = view.presentationBounds();
  const Point center = view.presentationCenter();
  const Point anchor = view.layer().anchorPoint();
  // As the renderer moves its context: to the centre, through the transform, back to the bounds' origin.
  return AffineTransform::concat(
      AffineTransform::translation(-(bounds.minX() + anchor.x * bounds.width()),
                                   -(bounds.minY() + anchor.y * bounds.height())),
      AffineTransform::concat(transform, AffineTransform::translation(center.x, center.y)));
}

}  // namespace ui
