#pragma once
// Profile completion, step 6: the height in whole centimetres, 170 at first.

#include "User/wizard/WizardNumberStep.h"

class NXUserRegister6ViewController : public WizardNumberStep {
 public:
  static constexpr int kPreset = 170;
  NXUserRegister6ViewController();
};
