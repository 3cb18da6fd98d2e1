#pragma once
// Where the remote device manager binds a device to the account: the service the application installs.
// Without one nothing can be bound.

#include <functional>
#include <optional>
#include <string>

#include "platform/foundation/ServiceSlot.h"
#include "platform/smarthome/SmartHomeDevice.h"

namespace smarthome {

class DeviceBindingService : public platform::ServiceSlot<DeviceBindingService> {
 public:
  // True when the device is bound now; called once, on the main run loop.
  using Finished = std::function<void(bool bound)>;

  virtual ~DeviceBindingService() = default;
  virtual void bindDevice(const SmartHomeDevice& device, const std::string& token,
                          const std::optional<std::string>& verifyCode, Finished finished) = 0;
};

}  // namespace smarthome
