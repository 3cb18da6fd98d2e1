#pragma once
// What the receive buffers need of the hub: the frames they find, and the hub's device lookup and send for
// the per-protocol receive rules.

#include <cstdint>
#include <string>

#include "platform/foundation/Value.h"

class CommandDelegate {
 public:
  virtual ~CommandDelegate() = default;

  virtual void runCommand(const platform::Data& message, const std::string& from,
                          const std::string& protocol) = 0;
  virtual void runCommand(const platform::Data& message, const std::string& from,
                          const std::string& chracteristic, const std::string& protocol) = 0;
  // The connected accessory's {"DeviceName", "SerialNumber", "ID", "FirmwareVersion"}, or null.
  virtual platform::Value getSelDeviceFrom(const std::string& deviceID) = 0;
  virtual void sendData(const platform::Data& payload, const std::string& to, const std::string& protocol,
                        bool isNeedRespond, std::uint8_t makeSureStatueID, std::uint8_t makeSureIndex,
                        bool isNotRespond) = 0;
};
