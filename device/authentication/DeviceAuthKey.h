#pragma once
// The 128-bit keys from which each device's session key is derived: a default key and per-protocol variants,
// which differ between answers on Bluetooth LE and one-frame answers on accessory and Wi-Fi links. They are
// operator settings under "deviceKeys" in the configuration, four 32-bit words each as hexadecimal text.

#include <string>

#include "device/authentication/Encode.h"

enum class AuthAnswerForm {
  BluetoothLE,
  OneFrame,  // accessory or Wi-Fi, the whole answer in one frame
  TwoParts,  // accessory or Wi-Fi, the answer in two frames (always the default key)
};

class DeviceAuthKey {
 public:
  static Encode::Key forProtocol(int protocolIndex, AuthAnswerForm form);
  // The configuration entry naming the key of a protocol and answer form ("deviceKeys.bluetoothLE.BPV24",
  // "deviceKeys.accessoryOrWifi.BGV31", "deviceKeys.default" ...).
  static std::string configurationKeyPath(int protocolIndex, AuthAnswerForm form);
};
