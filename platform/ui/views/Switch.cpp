/*
 * An on/off control that always takes a 51x31 frame. A tap flips its state and sends ValueChanged.
 * draw paints a pill-shaped track: the on tint when on, and white with a light grey outline when
 * off. It then paints a round knob, which sits at the right end when on and the left end when off.
 */
#include "platform/ui/views/Switch.h"

#include "platform/ui/graphics/GraphicsContext.h"

namespace ui {

// The origin of the passed frame is kept and its size is replaced.
Switch::Switch(const Rect& frame) : Control(Rect(frame.origin, {51, 31})) {}

void Switch::setOn(bool on, bool) {
  on_ = on;
  setNeedsDisplay();
}

void Switch::setOnTintColor(std::optional<Color> color) {
  onTint_ = color;
  setNeedsDisplay();
}

void Switch::touchUpInside(const Touch&) {
  setOn(!on_, true);
  sendActions(ControlEvent::ValueChanged);
}

void Switch::draw(GraphicsContext& context, const Rect& bounds) {
  // Insets by half a point so the 1.5-wide outline is not clipped. With radius half the height, a
  // 50x30 track gives a 15 radius.
  Rect track = bounds.insetBy(0.5, 0.5);
  double radius = track.height() / 2;
  context.beginPath();
  context.addRoundedRect(track, radius);
  context.setFillColor(on_ ? onTintColor() : Color::whiteColor());
  context.fillPath();
  if (!on_) {
    context.beginPath();
    context.addRoundedRect(track, radius);
    context.setStrokeColor(Color::withWhite(0.9));
    context.setLineWidth(1.5);
    context.strokePath();
  }
  // For a 30-high track the knob is 28, with a 1-point gap at each end.
  double knob = track.height() - 2;
  double x = on_ ? track.maxX() - knob - 1 : track.minX() + 1;
  // A faint shadow is drawn one point lower first, and the knob is drawn over it.
  context.setFillColor(Color::withWhite(0, 0.12));
  context.fillEllipse({x, track.minY() + 2, knob, knob});
  // A disabled switch gets an off-white knob.
  context.setFillColor(isEnabled() ? Color::whiteColor() : Color::withWhite(0.95));
  context.fillEllipse({x, track.minY() + 1, knob, knob});
}

}  // namespace ui
