#pragma once
// A frame sent to a device that may need sending again: filed by the hub under the device ID and the frame's
// sequence number until the device answers it or a later frame takes the number.

#include <cstdint>
#include <optional>
#include <string>

#include "platform/foundation/Value.h"

struct PendingSendRecord {
  platform::Data lastSendData;               // the payload handed in (on Bluetooth LE all segments of it)
  std::optional<platform::Data> singleData;  // Bluetooth LE: this segment's frame as written
  std::string to;
  std::string protocol;
  bool isNeedRespond = false;
  std::uint8_t makeSureStatueID = 0;  // the caller's status, not a segment's state
  std::uint8_t makeSureIndex = 0;     // accessory / Wi-Fi: the caller's; Bluetooth LE: this frame's number
  std::optional<std::uint8_t> sendIndex;  // Bluetooth LE: this frame's number
  bool isNotRespond = false;
  std::string chracteristic;  // empty for accessory and Wi-Fi records
  int reSenderTime = 0;       // Bluetooth LE: resends done for this frame

  bool isBluetoothLE() const { return !chracteristic.empty(); }
};
