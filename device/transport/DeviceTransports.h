#pragma once
// The hub makes its three transports at start-up through the installed maker, so the application, the demo
// and the tests choose what stands behind each link. A missing transport makes the hub's calls on that link
// do nothing.

#include <cstdint>
#include <functional>
#include <memory>

#include "device/transport/AccessoryTransport.h"
#include "device/transport/BleTransport.h"
#include "device/transport/WifiTransport.h"

struct DeviceTransports {
  std::shared_ptr<AccessoryTransport> eaCommunication;
  std::shared_ptr<WifiTransport> wifiCommunication;
  std::shared_ptr<BleTransport> btleController;

  using Maker = std::function<DeviceTransports(std::uint8_t bleFlag)>;
  // Replaces the maker used by the next hub that is created; forgotten at a process reset.
  static void install(Maker maker);
  static DeviceTransports make(std::uint8_t bleFlag);
};
