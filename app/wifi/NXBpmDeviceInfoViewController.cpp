/*
 * Registers the monitor page. The constructor wires its four outlets by name. On load it sets the
 * title with a back action and turns the voice switch off.
 */
#include "app/wifi/NXBpmDeviceInfoViewController.h"

#include "common/shell/PushedPage.h"
#include "platform/ui/interface/InterfaceOwners.h"
#include "platform/ui/views/ImageView.h"
#include "platform/ui/views/Label.h"
#include "platform/ui/views/Switch.h"

namespace {

const ui::InterfaceOwnerRegistration kInterface("NXBpmDeviceInfoViewController", [] {
  return std::make_shared<NXBpmDeviceInfoViewController>();
});

}  // namespace

NXBpmDeviceInfoViewController::NXBpmDeviceInfoViewController()
    : ViewController("NXBpmDeviceInfoViewController") {
  outlet("SerialNumberLabel", SerialNumberLabel_);
  outlet("BatteryImageView", BatteryImageView_);
  outlet("FirmwareVersionLabel", FirmwareVersionLabel_);
  outlet("bpmMeasureButton", bpmMeasureButton_);
}

void NXBpmDeviceInfoViewController::viewDidLoad() {
  showPageTitle(*this, "我的血压计", [this] { back(); });
  // An unconnected switch outlet is skipped.
  if (auto toggle = bpmMeasureButton()) toggle->setOn(false, true);
}

void NXBpmDeviceInfoViewController::back() {
  popPage(*this);
}
