#include "app/devices/NXDeviceInfoViewController.h"

#include "app/devices/BoundMonitor.h"
#include "common/styling/NXCommUIClass.h"
#include "platform/ui/controllers/NavigationController.h"
#include "platform/ui/views/Label.h"

namespace {

constexpr double kTitleMargin = 60;

}  // namespace

NXDeviceInfoViewController::NXDeviceInfoViewController() : ViewController("NXDeviceInfoViewController") {
  outlet("deviceName", deviceName_);
  outlet("firmware", firmware_);
  outlet("batteryNumLabel", batteryNumLabel_);
  outlet("batteryLabel", batteryLabel_);
}

void NXDeviceInfoViewController::viewDidLoad() {
  NXCommUIClass::customNavigationTitle("我的血压计", navigationItem(), kTitleMargin);
  NXCommUIClass::customBackButton(navigationItem(), strongAs<ui::Object>(), [this] { back(); });
  show(monitorInfoCard(mybpBatteryNumber_));
}

void NXDeviceInfoViewController::back() {
  if (auto navigation = navigationController()) navigation->popViewController(true);
}

void NXDeviceInfoViewController::show(const MonitorInfoCard& card) {
  deviceName_->setText(card.deviceName);
  firmware_->setText(card.firmware);
  batteryNumLabel_->setText(card.batteryText);
  batteryNumLabel_->setAdjustsFontSizeToFitWidth(true);
  batteryLabel_->setFrame(card.batteryBar);
  batteryLabel_->setAdjustsFontSizeToFitWidth(true);
}
