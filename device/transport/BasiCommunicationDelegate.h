#pragma once
// What the transports call on the hub: the bytes a device sent, in pieces of any size, and whether a device
// should be kept awake.

#include <string>

#include "platform/foundation/Value.h"

class BasiCommunicationDelegate {
 public:
  virtual ~BasiCommunicationDelegate() = default;

  // Accessory and Wi-Fi transports.
  virtual void receivedData(const platform::Data& data, const std::string& from,
                            const std::string& protocol) = 0;
  // Bluetooth LE transport.
  virtual void receivedData(const platform::Data& data, const std::string& from,
                            const std::string& chracteristic, const std::string& protocol) = 0;
  // Asked by the accessory transport's keep-alive.
  virtual bool needPersistent(const std::string& deviceID) = 0;
};
