/*
 * Chooses each new central's backend: an installed factory when there is one, otherwise the
 * simulated backend on the shared simulated air.
 */
#include "platform/ble/CentralBackend.h"

#include "platform/ble/simulated/SimulatedCentralBackend.h"
#include "platform/foundation/ProcessValue.h"

namespace ble {
namespace {

CentralBackend::Factory& installedFactory() {
  static platform::ProcessValue<CentralBackend::Factory> factory;
  return factory.get();
}

}  // namespace

void CentralBackend::install(Factory factory) {
  installedFactory() = std::move(factory);
}

std::shared_ptr<CentralBackend> CentralBackend::make() {
  // An empty std::function tests false, so installing an empty factory restores the simulated
  // default.
  if (const Factory& factory = installedFactory()) return factory();
  return std::make_shared<SimulatedCentralBackend>(SimulatedAir::shared());
}

}  // namespace ble
