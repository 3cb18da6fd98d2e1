#pragma once
// The monitor page (title "我的血压计"): the bound monitor's name and firmware version and the battery level
// the monitor answered, as a percentage and as a bar 22 points wide when full.

#include <memory>

#include "platform/ui/controllers/ViewController.h"

namespace ui {
class Label;
}

struct MonitorInfoCard;

class NXDeviceInfoViewController : public ui::ViewController {
 public:
  NXDeviceInfoViewController();

  void viewDidLoad() override;
  void back();

  double mybpBatteryNumber() const { return mybpBatteryNumber_; }
  void setMybpBatteryNumber(double percent) { mybpBatteryNumber_ = percent; }
  const std::shared_ptr<ui::Label>& deviceName() const { return deviceName_; }
  const std::shared_ptr<ui::Label>& firmware() const { return firmware_; }
  const std::shared_ptr<ui::Label>& batteryNumLabel() const { return batteryNumLabel_; }
  const std::shared_ptr<ui::Label>& batteryLabel() const { return batteryLabel_; }

 private:
  void show(const MonitorInfoCard& card);

  std::shared_ptr<ui::Label> deviceName_;
  std::shared_ptr<ui::Label> firmware_;
  std::shared_ptr<ui::Label> batteryNumLabel_;
  std::shared_ptr<ui::Label> batteryLabel_;
  double mybpBatteryNumber_ = 0;
};
