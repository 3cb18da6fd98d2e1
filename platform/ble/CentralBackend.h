#pragma once
// What stands behind the central: the radio. A backend scans, connects and talks GATT, and reports every
// outcome to its events sink on the main run loop. Peripherals are named by their identifier text,
// attributes by the handles the backend hands out. The simulated backend (simulated/) serves the tests and
// the demo; a backend for the system's Bluetooth service can be installed instead without changing anything
// that uses the central.

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "platform/ble/BleTypes.h"

namespace ble {

struct PeripheralRecord {
  // Upper-case 8-4-4-4-12 text; may be empty when the platform gives none.
  std::string identifier;
  std::optional<std::string> name;
};

struct ServiceRecord {
  std::uint32_t handle = 0;
  Uuid uuid;
};

struct CharacteristicRecord {
  std::uint32_t handle = 0;
  Uuid uuid;
  unsigned properties = 0;
};

// Implemented by the central manager. Every call arrives on the main run loop.
class CentralBackendEvents {
 public:
  virtual ~CentralBackendEvents() = default;
  virtual void backendStateChanged(ManagerState state) = 0;
  virtual void backendDiscovered(const PeripheralRecord& peripheral, const AdvertisementData& advertisement,
                                 int rssi) = 0;
  virtual void backendConnected(const std::string& id) = 0;
  virtual void backendFailedToConnect(const std::string& id, const OptionalError& error) = 0;
  // The link is gone: dropped by the peripheral, cancelled by the central, or a pending attempt cancelled.
  virtual void backendDisconnected(const std::string& id, const OptionalError& error) = 0;
  virtual void backendServicesDiscovered(const std::string& id, const std::vector<ServiceRecord>& services,
                                         const OptionalError& error) = 0;
  virtual void backendCharacteristicsDiscovered(const std::string& id, std::uint32_t serviceHandle,
                                                const std::vector<CharacteristicRecord>& characteristics,
                                                const OptionalError& error) = 0;
  // A read answer or a notification.
  virtual void backendValueUpdated(const std::string& id, std::uint32_t characteristicHandle,
                                   const platform::Data& value, const OptionalError& error) = 0;
  virtual void backendNotificationStateUpdated(const std::string& id, std::uint32_t characteristicHandle,
                                               bool notifying, const OptionalError& error) = 0;
  virtual void backendValueWritten(const std::string& id, std::uint32_t characteristicHandle,
                                   const OptionalError& error) = 0;
  virtual void backendRSSIRead(const std::string& id, int rssi, const OptionalError& error) = 0;
};

class CentralBackend {
 public:
  virtual ~CentralBackend() = default;

  // Starts reporting to `events`; the first report is the radio's state.
  virtual void start(std::weak_ptr<CentralBackendEvents> events, const CentralOptions& options) = 0;

  // Reports each advertising peripheral that offers one of `services` once per scan (all when empty).
  virtual void startScan(const std::vector<Uuid>& services) = 0;
  virtual void stopScan() = 0;
  // A connection attempt has no time limit of its own.
  virtual void connect(const std::string& id) = 0;
  virtual void cancelConnection(const std::string& id) = 0;
  // Peripherals the system holds connected (for this central or another application) that offer one of
  // `services`.
  virtual std::vector<PeripheralRecord> connectedPeripherals(const std::vector<Uuid>& services) = 0;

  // Every service when `services` is unset.
  virtual void discoverServices(const std::string& id, const std::optional<std::vector<Uuid>>& services) = 0;
  virtual void discoverCharacteristics(const std::string& id, std::uint32_t serviceHandle,
                                       const std::optional<std::vector<Uuid>>& characteristics) = 0;
  virtual void readValue(const std::string& id, std::uint32_t characteristicHandle) = 0;
  virtual void writeValue(const std::string& id, std::uint32_t characteristicHandle,
                          const platform::Data& value, WriteType type) = 0;
  virtual void setNotifyValue(const std::string& id, std::uint32_t characteristicHandle, bool enabled) = 0;
  virtual void readRSSI(const std::string& id) = 0;

  using Factory = std::function<std::shared_ptr<CentralBackend>()>;
  // Chooses the backend of every later central; forgotten at a process reset.
  static void install(Factory factory);
  // The installed backend, or the simulated one on the shared simulated air.
  static std::shared_ptr<CentralBackend> make();
};

}  // namespace ble
