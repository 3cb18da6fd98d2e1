#pragma once
// The bound KA10L monitor as device management sees it in the user defaults: whether one is bound, its row
// and its page, and the unbinding.

#include <string>

#include "platform/ui/geometry/Geometry.h"
#include "platform/ui/graphics/Color.h"

struct BoundMonitorRowCard {
  std::string serial;
  // "已连接" in orange with "bpConnect" while "bpConnectFlag" is "YES", else "未连接" in dark grey with
  // "bpDisconnect".
  std::string stateText;
  ui::Color stateColor;
  std::string stateImage;
};

struct MonitorInfoCard {
  // "--" once the monitor is no longer bound.
  std::string deviceName;
  std::string firmware;
  // The level cut to whole percent: "57%".
  std::string batteryText;
  // 22 points wide for a full battery.
  ui::Rect batteryBar;
};

// A monitor is bound while "KA10L_serialNumber" holds text.
bool hasBoundMonitor();
bool isMonitorConnected();
BoundMonitorRowCard boundMonitorRowCard();
MonitorInfoCard monitorInfoCard(double batteryLevel);
// Forgets the bound monitor: its serial number, name and firmware, and the address the Bluetooth search
// connects to, so that the monitor whose row is gone connects no more by itself.
void unbindMonitor();
