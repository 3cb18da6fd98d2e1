#pragma once
// The account's devices as the smart-home library keeps them: every device its connect guide brought onto
// the home network in this process, each marked bound once a bind succeeded and keeping the token a bind
// was tried with (a refused device keeps it for the next try). Binding goes through the installed
// DeviceBindingService. Main thread only; answers come later on the main run loop.

#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "platform/smarthome/SmartHomeDevice.h"

namespace smarthome {

class RemoteDeviceManager {
 public:
  using ListResult = std::function<void(const std::vector<SmartHomeDevice>& devices,
                                        const std::optional<SmartHomeError>& error)>;
  using BindFinished = std::function<void()>;

  static RemoteDeviceManager& shared();

  // The account's devices; the local list, network name and access-point address narrow nothing here.
  void fetchDeviceList(const std::vector<SmartHomeDevice>& localDevices, const std::string& ssid,
                       const std::string& bssid, ListResult result);
  void bindDevice(const std::string& did, const std::string& token,
                  const std::optional<std::string>& verifyCode, BindFinished finished);

  // The connect guide's report of a device that joined the home network.
  void deviceJoined(const SmartHomeDevice& device);

 private:
  std::vector<SmartHomeDevice> devices_;
};

}  // namespace smarthome
