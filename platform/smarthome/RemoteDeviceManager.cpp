/*
 * Keeps the process's list of joined devices, which the connect guide fills through deviceJoined.
 * It answers list requests with a copy of that list. It binds through whichever
 * DeviceBindingService is installed, writing the outcome back into the list by identifier.
 */
#include "platform/smarthome/RemoteDeviceManager.h"

#include <algorithm>

#include "platform/foundation/ProcessValue.h"
#include "platform/foundation/RunLoop.h"
#include "platform/smarthome/DeviceBindingService.h"

namespace smarthome {

RemoteDeviceManager& RemoteDeviceManager::shared() {
  static platform::ProcessValue<RemoteDeviceManager> manager;
  return manager.get();
}

void RemoteDeviceManager::fetchDeviceList(const std::vector<SmartHomeDevice>&, const std::string&,
                                          const std::string&, ListResult result) {
  // The list is copied when asked, so later joins do not change an answer already posted; the
  // error is always empty.
  platform::dispatchMain([devices = devices_, result = std::move(result)] { result(devices, std::nullopt); });
}

void RemoteDeviceManager::bindDevice(const std::string& did, const std::string& token,
                                     const std::optional<std::string>& verifyCode, BindFinished finished) {
  auto known =
      std::find_if(devices_.begin(), devices_.end(), [&](const SmartHomeDevice& d) { return d.did == did; });
  std::shared_ptr<DeviceBindingService> service = DeviceBindingService::installed();
  // An unknown identifier or a missing service posts finished without touching any device.
  if (known == devices_.end() || !service) {
    platform::dispatchMain(std::move(finished));
    return;
  }
  // The answer looks the list up again by identifier instead of using `known`, since the list may
  // change before the service answers. The token is stored even when the bind is refused.
  service->bindDevice(*known, token, verifyCode, [did, token, finished = std::move(finished)](bool bound) {
    auto& devices = RemoteDeviceManager::shared().devices_;
    for (SmartHomeDevice& device : devices) {
      if (device.did != did) continue;
      device.token = token;
      if (bound) device.isBind = true;
    }
    finished();
  });
}

void RemoteDeviceManager::deviceJoined(const SmartHomeDevice& device) {
  // A device that joins again replaces its old entry and moves to the end. With [A, B] and B
  // joining again, the list becomes [A, B] holding the new B, with the token and bound flag just
  // reported.
  std::erase_if(devices_, [&](const SmartHomeDevice& known) { return known.did == device.did; });
  devices_.push_back(device);
}

}  // namespace smarthome
