#pragma once
// The smart-home library's local device manager: a device's token, asked of the device itself at its address
// on the home network. Main thread only; the answer comes on the main run loop.

#include <functional>
#include <optional>
#include <string>

#include "platform/smarthome/SmartHomeDevice.h"

namespace smarthome {

class LocalDeviceManager {
 public:
  using TokenFinished = std::function<void(const std::optional<std::string>& token,
                                           const std::optional<SmartHomeError>& error)>;

  static LocalDeviceManager& shared();
  void fetchDeviceToken(const std::string& localIP, TokenFinished finished);
};

}  // namespace smarthome
