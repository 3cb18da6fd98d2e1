#pragma once
// The family-doctor page of an account with the service: a button that calls the service and one that
// opens the doctor's question page.

#include <memory>

#include "platform/ui/controllers/ViewController.h"

namespace ui {
class ScrollView;
}

class DVXPhoneDoctorView2 : public ui::ViewController {
 public:
  DVXPhoneDoctorView2();

  void viewDidLoad() override;
  void back();
  void callMyPersonalDoctorButtonPressed();
  void doctorQandA();

  std::shared_ptr<ui::ScrollView> containerScrollView() const { return containerScrollView_.lock(); }

 private:
  std::weak_ptr<ui::ScrollView> containerScrollView_;
};
