#pragma once
// The radio world of the simulated backend: the phone's Bluetooth power state, the simulated peripherals
// in range, and the centrals listening. Timings are virtual-clock friendly: everything happens through the
// main run loop.

#include <memory>
#include <string>
#include <vector>

#include "platform/ble/BleTypes.h"
#include "platform/ble/simulated/SimulatedPeripheral.h"

namespace ble {

class SimulatedCentralBackend;

class SimulatedAir : public std::enable_shared_from_this<SimulatedAir> {
 public:
  struct Timings {
    // From a scan start (or the start of advertising) to the report.
    double advertisingDelay = 0.1;
    // From a connection request to the link.
    double connectDelay = 0.1;
  };

  // The air of the process (the default backend's); a fresh one after every process reset.
  static std::shared_ptr<SimulatedAir> shared();

  Timings& timings() { return timings_; }

  // The phone's radio. Leaving PoweredOn drops every link and scan without per-link reports.
  void setState(ManagerState state);
  ManagerState state() const { return state_; }

  // Brings a peripheral in range, or takes it away (its link drops).
  void add(const std::shared_ptr<SimulatedPeripheral>& peripheral);
  void remove(const std::shared_ptr<SimulatedPeripheral>& peripheral);
  const std::vector<std::shared_ptr<SimulatedPeripheral>>& peripherals() const { return peripherals_; }
  std::shared_ptr<SimulatedPeripheral> find(const std::string& identifier) const;

  // Used by the backend and the peripherals.
  void attach(const std::shared_ptr<SimulatedCentralBackend>& central);
  void peripheralBecameVisible(const SimulatedPeripheral& peripheral);

 private:
  Timings timings_;
  ManagerState state_ = ManagerState::PoweredOn;
  std::vector<std::shared_ptr<SimulatedPeripheral>> peripherals_;
  std::vector<std::weak_ptr<SimulatedCentralBackend>> centrals_;
};

}  // namespace ble
