#pragma once
// Profile completion, step 7: the sex, male at first; the chosen button carries the picture "性别1.png",
// the other "性别2.png".

#include <memory>

#include "platform/ui/controllers/ViewController.h"

namespace ui {
class Button;
}

class NXUserRegister7ViewController : public ui::ViewController {
 public:
  static constexpr int kMale = 0;
  static constexpr int kFemale = 1;

  NXUserRegister7ViewController();

  void viewDidLoad() override;
  void maleImageViewPressed();
  void famaleImageViewPressed();
  void nextButtonPressed();
  void back();

  std::weak_ptr<ui::Button> maleButton, famaleButton;
  bool isFamale = false;

 private:
  void choose(bool female);
};
