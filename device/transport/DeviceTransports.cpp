#include "device/transport/DeviceTransports.h"

#include "platform/foundation/ProcessReset.h"

namespace {

DeviceTransports::Maker& installedMaker() {
  static DeviceTransports::Maker maker;
  static const bool registered = [] {
    platform::registerProcessReset([] { installedMaker() = nullptr; });
    return true;
  }();
  (void)registered;
  return maker;
}

}  // namespace

void DeviceTransports::install(Maker maker) {
  installedMaker() = std::move(maker);
}

DeviceTransports DeviceTransports::make(std::uint8_t bleFlag) {
  const Maker& maker = installedMaker();
  return maker ? maker(bleFlag) : DeviceTransports{};
}
