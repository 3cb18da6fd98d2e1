#pragma once
// The one-line entry of an alert (plain or secure): a text field in the alert's look. As any field, a tap
// makes it the first responder and it brings up the keyboard; secure entry shows dots.

#include "platform/ui/text/TextField.h"

namespace ui {

class AlertTextField : public TextField {
 public:
  explicit AlertTextField(const Rect& frame = {});
};

}  // namespace ui
