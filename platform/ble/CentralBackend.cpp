#include "platform/ble/CentralBackend.h"

#include "platform/ble/simulated/SimulatedCentralBackend.h"
#include "platform/foundation/ProcessReset.h"

namespace ble {
namespace {

CentralBackend::Factory& installedFactory() {
  static CentralBackend::Factory factory;
  static const bool registered = [] {
    platform::registerProcessReset([] { installedFactory() = nullptr; });
    return true;
  }();
  (void)registered;
  return factory;
}

}  // namespace

void CentralBackend::install(Factory factory) {
  installedFactory() = std::move(factory);
}

std::shared_ptr<CentralBackend> CentralBackend::make() {
  if (const Factory& factory = installedFactory()) return factory();
  return std::make_shared<SimulatedCentralBackend>(SimulatedAir::shared());
}

}  // namespace ble
