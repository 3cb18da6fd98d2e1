#pragma once
// The central's backend on a SimulatedAir: scans report each visible peripheral once per scan (several of
// them a few milliseconds apart, the first one changing from scan to scan, as advertising intervals would
// have it), connections
// complete after the air's delay (or never, for a peripheral that does not accept them), and GATT requests
// are answered from the peripheral's database. Every report reaches the central on the main run loop.

#include <cstdint>
#include <map>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "platform/ble/CentralBackend.h"
#include "platform/ble/simulated/SimulatedAir.h"

namespace ble {

class SimulatedCentralBackend : public CentralBackend,
                                public std::enable_shared_from_this<SimulatedCentralBackend> {
 public:
  explicit SimulatedCentralBackend(std::shared_ptr<SimulatedAir> air) : air_(std::move(air)) {}

  void start(std::weak_ptr<CentralBackendEvents> events, const CentralOptions& options) override;
  void startScan(const std::vector<Uuid>& services) override;
  void stopScan() override;
  void connect(const std::string& id) override;
  void cancelConnection(const std::string& id) override;
  std::vector<PeripheralRecord> connectedPeripherals(const std::vector<Uuid>& services) override;
  void discoverServices(const std::string& id, const std::optional<std::vector<Uuid>>& services) override;
  void discoverCharacteristics(const std::string& id, std::uint32_t serviceHandle,
                               const std::optional<std::vector<Uuid>>& characteristics) override;
  void readValue(const std::string& id, std::uint32_t characteristicHandle) override;
  void writeValue(const std::string& id, std::uint32_t characteristicHandle, const platform::Data& value,
                  WriteType type) override;
  void setNotifyValue(const std::string& id, std::uint32_t characteristicHandle, bool enabled) override;
  void readRSSI(const std::string& id) override;

  const CentralOptions& options() const { return options_; }
  // What the central asked for, for tests.
  const std::vector<std::vector<Uuid>>& scans() const { return scans_; }
  bool isScanning() const { return scanning_; }
  int powerAlertsShown() const { return powerAlertsShown_; }

  // Used by the air and the peripherals.
  void radioStateChanged(ManagerState state);
  void peripheralVisible(const SimulatedPeripheral& peripheral);
  void notified(const SimulatedPeripheral& peripheral, std::uint32_t handle, const platform::Data& value);
  void linkDropped(const SimulatedPeripheral& peripheral);

 private:
  // Runs `report` on the main run loop while this backend and its central live.
  void later(double delay, std::function<void(CentralBackendEvents&)> report);
  std::shared_ptr<SimulatedPeripheral> connectedPeripheral(const std::string& id) const;
  bool offersAny(const SimulatedPeripheral& peripheral, const std::vector<Uuid>& services,
                 bool advertised) const;
  void scheduleReport(const SimulatedPeripheral& peripheral, double delay);

  std::shared_ptr<SimulatedAir> air_;
  std::weak_ptr<CentralBackendEvents> events_;
  CentralOptions options_;
  bool scanning_ = false;
  std::vector<Uuid> scanServices_;
  std::uint64_t scanGeneration_ = 0;
  std::set<std::string> reportedThisScan_;
  // Connection attempts by peripheral ID, with the number that tells a cancelled attempt from a new one.
  std::map<std::string, std::uint64_t> pendingConnections_;
  std::uint64_t nextAttempt_ = 1;
  std::vector<std::vector<Uuid>> scans_;
  int powerAlertsShown_ = 0;
};

}  // namespace ble
