/*
 * Gives every alert entry field a 13-point system font and a rounded-rect border.
 */
#include "platform/ui/alerts/AlertTextField.h"

namespace ui {

AlertTextField::AlertTextField(const Rect& frame) : TextField(frame) {
  setFont(Font::systemFont(13));
  setBorderStyle(TextBorderStyle::RoundedRect);
}

}  // namespace ui
