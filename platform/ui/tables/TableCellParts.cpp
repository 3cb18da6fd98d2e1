/*
 * Draws the small controls at a table row's edges: the accessory on the right (grey chevron,
 * tinted checkmark, or an info circle followed by a chevron) and the editing control on the left
 * (red minus, green plus, or a selection circle). Each is a Control whose size comes from its kind
 * and whose draw strokes or fills paths in the given context. Two shared helpers stroke the
 * chevron and the checkmark, so accessories and the selection circle draw the same shapes.
 */
#include "platform/ui/tables/TableCellParts.h"

#include "platform/ui/graphics/GraphicsContext.h"

namespace ui {
namespace {

const Color kChevronGrey = Color::rgb(199, 199, 204);
const Color kDeleteRed = Color::rgb(255, 59, 48);
const Color kInsertGreen = Color::rgb(76, 217, 100);

// The tip is the rightmost point; the arms reach 6 points left and 6.5 up and down, a 6 by 13
// shape.
void strokeChevron(GraphicsContext& context, Point tip, const Color& color) {
  context.beginPath();
  context.moveTo({tip.x - 6, tip.y - 6.5});
  context.lineTo(tip);
  context.lineTo({tip.x - 6, tip.y + 6.5});
  context.setStrokeColor(color);
  context.setLineWidth(2);
  context.setLineCap(LineCap::Round);
  context.setLineJoin(LineJoin::Round);
  context.strokePath();
}

// Left middle, down to the bottom edge at 38% of the width, then up to the top-right corner; in a
// 12 by 9 box the low point sits 4.56 in.
void strokeCheck(GraphicsContext& context, const Rect& box, const Color& color, double width) {
  context.beginPath();
  context.moveTo({box.minX(), box.midY()});
  context.lineTo({box.minX() + box.width() * 0.38, box.maxY()});
  context.lineTo({box.maxX(), box.minY()});
  context.setStrokeColor(color);
  context.setLineWidth(width);
  context.setLineCap(LineCap::Round);
  context.setLineJoin(LineJoin::Round);
  context.strokePath();
}

// These sizes fix each mark's frame; None gets an empty one.
Size accessorySize(TableViewCellAccessoryType type) {
  switch (type) {
    case TableViewCellAccessoryType::DisclosureIndicator:
      return {8, 13};
    case TableViewCellAccessoryType::Checkmark:
      return {14, 11};
    case TableViewCellAccessoryType::DetailDisclosureButton:
      return {40, 22};
    case TableViewCellAccessoryType::None:
      break;
  }
  return {};
}

}  // namespace

AccessoryMark::AccessoryMark(TableViewCellAccessoryType type)
    : Control(Rect({0, 0}, accessorySize(type))), type_(type) {
  // Only the detail button takes taps; the other marks let them through to the row.
  setUserInteractionEnabled(type == TableViewCellAccessoryType::DetailDisclosureButton);
}

void AccessoryMark::draw(GraphicsContext& context, const Rect& bounds) {
  switch (type_) {
    case TableViewCellAccessoryType::DisclosureIndicator:
      // The tip sits 1 point inside the right edge so the round cap of the 2-point line stays
      // within bounds.
      strokeChevron(context, {bounds.maxX() - 1, bounds.midY()}, kChevronGrey);
      break;
    case TableViewCellAccessoryType::Checkmark:
      strokeCheck(context, bounds.insetBy(1, 1), tintColor(), 2);
      break;
    case TableViewCellAccessoryType::DetailDisclosureButton: {
      // A 20-point circle 1 point from the left, vertically centred; the chevron takes the right
      // end of the 40-point box.
      Rect circle{bounds.minX() + 1, bounds.midY() - 10, 20, 20};
      // A pressed detail button dims its ring to 40% of the tint.
      context.setStrokeColor(isHighlighted() ? tintColor().withAlpha(0.4) : tintColor());
      context.setLineWidth(1);
      context.strokeEllipse(circle);
      TextOptions options;
      options.font = Font::boldSystemFont(14);
      options.color = tintColor();
      options.alignment = TextAlignment::Center;
      options.width = circle.width();
      // The text box is nudged 1 point down inside the circle.
      context.drawText("i", {circle.minX(), circle.minY() + 1, circle.width(), circle.height()}, options);
      strokeChevron(context, {bounds.maxX() - 1, bounds.midY()}, kChevronGrey);
      break;
    }
    case TableViewCellAccessoryType::None:
      break;
  }
}

EditingControl::EditingControl(TableViewCellEditingStyle style) : Control(Rect(0, 0, 38, 44)), style_(style) {
  // The selection circle marks the row that a tap anywhere on it marks; the other controls act themselves.
  setUserInteractionEnabled(style != TableViewCellEditingStyle::MultipleSelection);
}

void EditingControl::setChecked(bool checked) {
  checked_ = checked;
  // The circle's look depends on checked_, so the control must redraw.
  setNeedsDisplay();
}

void EditingControl::draw(GraphicsContext& context, const Rect& bounds) {
  // A 22-point circle centred in the 38 by 44 frame.
  Rect circle{bounds.midX() - 11, bounds.midY() - 11, 22, 22};
  switch (style_) {
    case TableViewCellEditingStyle::Delete:
    case TableViewCellEditingStyle::Insert: {
      bool deleting = style_ == TableViewCellEditingStyle::Delete;
      context.setFillColor(deleting ? kDeleteRed : kInsertGreen);
      context.fillEllipse(circle);
      context.setFillColor(Color::whiteColor());
      // The bar spans 12 of the circle's 22 points, leaving 5 on each side, 2 points tall around
      // the middle.
      context.fillRect({circle.minX() + 5, circle.midY() - 1, 12, 2});
      // Insert crosses the bar with an upright one to make a plus.
      if (!deleting) context.fillRect({circle.midX() - 1, circle.minY() + 5, 2, 12});
      break;
    }
    case TableViewCellEditingStyle::MultipleSelection:
      if (checked_) {
        context.setFillColor(tintColor());
        context.fillEllipse(circle);
        // The check box is 10 by 7 inside the 22-point circle.
        strokeCheck(context, circle.insetBy(6, 7.5), Color::whiteColor(), 1.5);
      } else {
        context.setStrokeColor(kChevronGrey);
        context.setLineWidth(1);
        // Inset by half the 1-point line width so the stroke stays inside the 22-point circle.
        context.strokeEllipse(circle.insetBy(0.5, 0.5));
      }
      break;
    case TableViewCellEditingStyle::None:
      break;
  }
}

}  // namespace ui
