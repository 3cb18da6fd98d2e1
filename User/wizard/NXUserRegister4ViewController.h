#pragma once
// Profile completion, step 4: the birthday, kept in the wizard's record from the moment the screen loads
// and at each turn of the date wheel, which offers no later date than that moment and reads its days in
// China's time, as every screen that shows a birthday does. The wizard's first step: it has no way back to
// the screen that opened it.

#include <memory>

#include "platform/ui/controllers/ViewController.h"

namespace ui {
class DatePicker;
}

class NXUserRegister4ViewController : public ui::ViewController {
 public:
  NXUserRegister4ViewController();

  void viewDidLoad() override;
  void datePick();
  void nextButtonPressed();

  std::shared_ptr<ui::DatePicker> datePicker;
};
