#pragma once
// Profile completion, step 5: the weight in whole kilograms, 70 at first.

#include "User/wizard/WizardNumberStep.h"

class NXUserRegister5ViewController : public WizardNumberStep {
 public:
  static constexpr int kPreset = 70;
  NXUserRegister5ViewController();
};
