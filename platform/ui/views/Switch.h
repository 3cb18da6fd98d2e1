#pragma once
// The on/off switch, 51 x 31 points. A tap flips it and sends ValueChanged.

#include "platform/ui/views/Control.h"

namespace ui {

class Switch : public Control {
 public:
  explicit Switch(const Rect& frame = {});

  bool isOn() const { return on_; }
  void setOn(bool on, bool animated = false);
  Color onTintColor() const { return onTint_.value_or(Color::rgb(76, 217, 100)); }
  void setOnTintColor(std::optional<Color> color);

  Size sizeThatFits(Size) const override { return {51, 31}; }
  void draw(GraphicsContext& context, const Rect& bounds) override;

 protected:
  void touchUpInside(const Touch& touch) override;

 private:
  bool on_ = false;
  std::optional<Color> onTint_;
};

}  // namespace ui
