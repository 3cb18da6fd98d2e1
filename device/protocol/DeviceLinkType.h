#pragma once
// How a device is reached; each transport reports it as "Type" when it opens the device's session.

enum DeviceLinkType : int {
  kDeviceLinkNone = 0,
  kDeviceLinkAccessory = 1,
  kDeviceLinkBluetoothLE = 2,
  kDeviceLinkWifi = 3,
};
