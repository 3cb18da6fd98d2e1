#pragma once
// The about page: the application's facts from its interface file, two labels placed by the screen's height,
// and a contact button that calls the maker's customer-service line.

#include <memory>

#include "platform/ui/controllers/ViewController.h"

namespace ui {
class Button;
class Label;
}  // namespace ui

class NXAboutUsViewController : public ui::ViewController {
 public:
  NXAboutUsViewController();

  void viewDidLoad() override;
  void back();
  void contactUsButtonPressed();

  const std::shared_ptr<ui::Label>& infoLabel() const { return infoLabel_; }
  const std::shared_ptr<ui::Label>& infoLabel2() const { return infoLabel2_; }

 private:
  std::shared_ptr<ui::Label> infoLabel_;
  std::shared_ptr<ui::Label> infoLabel2_;
  std::weak_ptr<ui::Button> contactUsButton_;
};
