/*
 * Holds the simulated radio state, the peripherals in range and weak references to the listening
 * backends, and passes each change out to them. Each peripheral reaches the air through the weak
 * air_ pointer, which add sets and remove clears. A backend that no longer exists is skipped when
 * events go out.
 */
#include "platform/ble/simulated/SimulatedAir.h"

#include <algorithm>

#include "platform/ble/simulated/SimulatedCentralBackend.h"
#include "platform/foundation/ProcessValue.h"

namespace ble {

// The air is created on first use, and again whenever the process-held slot has been emptied.
std::shared_ptr<SimulatedAir> SimulatedAir::shared() {
  static platform::ProcessValue<std::shared_ptr<SimulatedAir>> held;
  std::shared_ptr<SimulatedAir>& air = held.get();
  if (!air) air = std::make_shared<SimulatedAir>();
  return air;
}

void SimulatedAir::setState(ManagerState state) {
  if (state == state_) return;
  state_ = state;
  // Links come down before any central hears of the new state.
  if (state != ManagerState::PoweredOn) {
    for (const auto& peripheral : peripherals_) peripheral->linkDown();
  }
  for (const auto& weak : centrals_) {
    if (auto central = weak.lock()) central->radioStateChanged(state);
  }
}

void SimulatedAir::add(const std::shared_ptr<SimulatedPeripheral>& peripheral) {
  if (!peripheral || std::find(peripherals_.begin(), peripherals_.end(), peripheral) != peripherals_.end())
    return;
  peripherals_.push_back(peripheral);
  peripheral->air_ = weak_from_this();
  // A peripheral that is already visible is announced at once, so centrals that are scanning
  // schedule its report.
  if (peripheral->isVisible()) peripheralBecameVisible(*peripheral);
}

void SimulatedAir::remove(const std::shared_ptr<SimulatedPeripheral>& peripheral) {
  auto found = std::find(peripherals_.begin(), peripherals_.end(), peripheral);
  if (found == peripherals_.end()) return;
  peripherals_.erase(found);
  peripheral->air_.reset();
  peripheral->disconnect();
}

std::shared_ptr<SimulatedPeripheral> SimulatedAir::find(const std::string& identifier) const {
  for (const auto& peripheral : peripherals_) {
    if (peripheral->identifier() == identifier) return peripheral;
  }
  return nullptr;
}

void SimulatedAir::attach(const std::shared_ptr<SimulatedCentralBackend>& central) {
  // Expired backends are pruned only here, when a new one attaches; until then setState and
  // peripheralBecameVisible skip them.
  std::erase_if(centrals_, [](const auto& weak) { return weak.expired(); });
  centrals_.push_back(central);
}

void SimulatedAir::peripheralBecameVisible(const SimulatedPeripheral& peripheral) {
  // Nothing is announced while the radio is not PoweredOn.
  if (state_ != ManagerState::PoweredOn) return;
  for (const auto& weak : centrals_) {
    if (auto central = weak.lock()) central->peripheralVisible(peripheral);
  }
}

}  // namespace ble
