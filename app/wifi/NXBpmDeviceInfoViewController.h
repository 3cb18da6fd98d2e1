#pragma once
// The Wi-Fi monitor's page (title "我的血压计"): its serial number, firmware version and battery, a switch
// for the monitor's voice (off when the page opens) and a delete button. Nothing fills the values or acts
// on the switch and the button yet.

#include <memory>

#include "platform/ui/controllers/ViewController.h"

namespace ui {
class ImageView;
class Label;
class Switch;
}  // namespace ui

class NXBpmDeviceInfoViewController : public ui::ViewController {
 public:
  NXBpmDeviceInfoViewController();

  void viewDidLoad() override;
  void back();

  std::shared_ptr<ui::Label> SerialNumberLabel() const { return SerialNumberLabel_.lock(); }
  std::shared_ptr<ui::ImageView> BatteryImageView() const { return BatteryImageView_.lock(); }
  std::shared_ptr<ui::Label> FirmwareVersionLabel() const { return FirmwareVersionLabel_.lock(); }
  std::shared_ptr<ui::Switch> bpmMeasureButton() const { return bpmMeasureButton_.lock(); }

 private:
  std::weak_ptr<ui::Label> SerialNumberLabel_;
  std::weak_ptr<ui::ImageView> BatteryImageView_;
  std::weak_ptr<ui::Label> FirmwareVersionLabel_;
  std::weak_ptr<ui::Switch> bpmMeasureButton_;
};
