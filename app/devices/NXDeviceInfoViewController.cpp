/*
 * Shows the monitor page for the bound monitor. The constructor ties the four labels to the
 * outlets of the interface file. viewDidLoad sets the title with its back action, builds a
 * MonitorInfoCard from the battery level and copies the card's texts and bar frame into the
 * labels. The level is read only once, in viewDidLoad, so setMybpBatteryNumber has to be called
 * before the view loads.
 */
#include "app/devices/NXDeviceInfoViewController.h"

#include "app/devices/BoundMonitor.h"
#include "common/shell/PushedPage.h"
#include "platform/ui/interface/InterfaceOwners.h"
#include "platform/ui/views/Label.h"

namespace {

// Lets the interface loader create this controller by its class name when the interface file names
// it as owner.
const ui::InterfaceOwnerRegistration kNXDeviceInfoViewControllerInterface("NXDeviceInfoViewController", [] {
  return std::make_shared<NXDeviceInfoViewController>();
});

}  // namespace

NXDeviceInfoViewController::NXDeviceInfoViewController() : ViewController("NXDeviceInfoViewController") {
  outlet("deviceName", deviceName_);
  outlet("firmware", firmware_);
  outlet("batteryNumLabel", batteryNumLabel_);
  outlet("batteryLabel", batteryLabel_);
}

void NXDeviceInfoViewController::viewDidLoad() {
  showPageTitle(*this, "我的血压计", [this] { back(); });
  // Until setMybpBatteryNumber is called the level is 0, so the page shows an empty bar and "0%".
  show(monitorInfoCard(mybpBatteryNumber_));
}

void NXDeviceInfoViewController::back() {
  popPage(*this);
}

void NXDeviceInfoViewController::show(const MonitorInfoCard& card) {
  deviceName_->setText(card.deviceName);
  firmware_->setText(card.firmware);
  batteryNumLabel_->setText(card.batteryText);
  batteryNumLabel_->setAdjustsFontSizeToFitWidth(true);
  // batteryLabel_ itself is the bar: its frame, and so its width, comes from the card.
  batteryLabel_->setFrame(card.batteryBar);
  batteryLabel_->setAdjustsFontSizeToFitWidth(true);
}
