/*
 * Stores the installed transport maker. make calls it with the BLE flag, or returns a
 * DeviceTransports with all three pointers null when none is installed.
 */
#include "device/transport/DeviceTransports.h"

#include "platform/foundation/ProcessValue.h"

namespace {

DeviceTransports::Maker& installedMaker() {
  static platform::ProcessValue<DeviceTransports::Maker> maker;
  return maker.get();
}

}  // namespace

void DeviceTransports::install(Maker maker) {
  installedMaker() = std::move(maker);
}

DeviceTransports DeviceTransports::make(std::uint8_t bleFlag) {
  const Maker& maker = installedMaker();
  return maker ? maker(bleFlag) : DeviceTransports{};
}
