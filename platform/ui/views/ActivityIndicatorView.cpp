#include "platform/ui/views/ActivityIndicatorView.h"

#include <cmath>
#include <numbers>

#include "platform/ui/graphics/GraphicsContext.h"

namespace ui {
namespace {

constexpr int kSpokes = 12;
constexpr const char* kSpinKey = "spin";

}  // namespace

ActivityIndicatorView::ActivityIndicatorView(ActivityIndicatorStyle style) : style_(style) {
  setStyle(style);
  setUserInteractionEnabled(false);
  setHidden(true);
}

void ActivityIndicatorView::setStyle(ActivityIndicatorStyle style) {
  style_ = style;
  Rect frame = this->frame();
  Size size = sizeThatFits({});
  setFrame({frame.midX() - size.width / 2, frame.midY() - size.height / 2, size.width, size.height});
}

Color ActivityIndicatorView::color() const {
  if (color_) return *color_;
  return style_ == ActivityIndicatorStyle::Gray ? Color::grayColor() : Color::whiteColor();
}

void ActivityIndicatorView::setColor(std::optional<Color> color) {
  color_ = color;
  setNeedsDisplay();
}

void ActivityIndicatorView::setHidesWhenStopped(bool hides) {
  hidesWhenStopped_ = hides;
  if (!animating_) setHidden(hides);
}

void ActivityIndicatorView::startAnimating() {
  if (animating_) return;
  animating_ = true;
  setHidden(false);
  BasicAnimation spin;
  spin.keyPath = "transform.rotation.z";
  spin.toValue = 2 * std::numbers::pi;
  spin.duration = 1;
  spin.repeatCount = BasicAnimation::kForever;
  layer().addAnimation(kSpinKey, spin);
}

void ActivityIndicatorView::stopAnimating() {
  if (!animating_) return;
  animating_ = false;
  layer().removeAnimation(kSpinKey);
  if (hidesWhenStopped_) setHidden(true);
}

Size ActivityIndicatorView::sizeThatFits(Size) const {
  double side = style_ == ActivityIndicatorStyle::WhiteLarge ? 37 : 20;
  return {side, side};
}

void ActivityIndicatorView::draw(GraphicsContext& context, const Rect& bounds) {
  double radius = std::min(bounds.width(), bounds.height()) / 2;
  Point center = bounds.center();
  context.setLineWidth(radius * 0.18);
  context.setLineCap(LineCap::Round);
  for (int i = 0; i < kSpokes; ++i) {
    double angle = 2 * std::numbers::pi * i / kSpokes;
    context.setStrokeColor(color().withAlpha(0.25 + 0.75 * i / (kSpokes - 1)));
    context.beginPath();
    context.moveTo({center.x + std::cos(angle) * radius * 0.5, center.y + std::sin(angle) * radius * 0.5});
    context.lineTo({center.x + std::cos(angle) * radius * 0.9, center.y + std::sin(angle) * radius * 0.9});
    context.strokePath();
  }
}

}  // namespace ui
