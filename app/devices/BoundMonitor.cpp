#include "app/devices/BoundMonitor.h"

#include "common/defaults/BoundMonitorDefaults.h"
#include "device/btle/BTLEController.h"
#include "platform/foundation/UserDefaults.h"

namespace {

constexpr double kBatteryBarWidth = 22;
const ui::Rect kBatteryBarSpot{263, 103, 0, 10};

std::string text(const char* key) {
  return platform::UserDefaults::standard().string(key).value_or("");
}

}  // namespace

bool hasBoundMonitor() {
  return !text(kKA10LSerialNumberKey).empty();
}

bool isMonitorConnected() {
  return text(kBPConnectFlagKey) == "YES";
}

BoundMonitorRowCard boundMonitorRowCard() {
  BoundMonitorRowCard card{text(kKA10LSerialNumberKey), "未连接", ui::Color::darkGrayColor(), "bpDisconnect"};
  if (isMonitorConnected()) {
    card.stateText = "已连接";
    card.stateColor = ui::Color::rgb(255, 102, 51);
    card.stateImage = "bpConnect";
  }
  return card;
}

MonitorInfoCard monitorInfoCard(double batteryLevel) {
  const bool bound = hasBoundMonitor();
  ui::Rect bar = kBatteryBarSpot;
  bar.size.width = batteryLevel / 100 * kBatteryBarWidth;
  return {bound ? text(kKA10LDeviceNameKey) : "--", bound ? text(kKA10LFirmwareVersionKey) : "--",
          std::to_string(static_cast<int>(batteryLevel)) + "%", bar};
}

void unbindMonitor() {
  platform::UserDefaults& defaults = platform::UserDefaults::standard();
  if (!hasBoundMonitor()) return;
  platform::UserDefaults::Batch batch(defaults);
  for (const char* key :
       {kKA10LSerialNumberKey, kKA10LDeviceNameKey, kKA10LFirmwareVersionKey, kKA10LSerialNubKey})
    defaults.remove(key);
}
