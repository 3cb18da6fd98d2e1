#pragma once
// The central role: the radio's state, scanning by service, connecting and cancelling, the peripherals the
// system holds connected, and the GATT traffic of the connected peripherals. It reports to its delegate
// and to each peripheral's delegate on the main run loop, whatever backend stands behind it.

#include <map>
#include <memory>
#include <string>
#include <vector>

#include "platform/ble/CentralBackend.h"
#include "platform/ble/CentralDelegates.h"
#include "platform/ble/Peripheral.h"

namespace ble {

class CentralManager : public CentralBackendEvents, public std::enable_shared_from_this<CentralManager> {
 public:
  // A central on the installed backend (CentralBackend::make); its state follows shortly.
  static std::shared_ptr<CentralManager> make(std::weak_ptr<CentralManagerDelegate> delegate,
                                              CentralOptions options = {});
  static std::shared_ptr<CentralManager> make(std::weak_ptr<CentralManagerDelegate> delegate,
                                              CentralOptions options,
                                              std::shared_ptr<CentralBackend> backend);

  ManagerState state() const { return state_; }
  const CentralOptions& options() const { return options_; }
  bool isScanning() const { return scanning_; }

  // Only while powered on.
  void scanForPeripherals(const std::vector<Uuid>& services);
  void stopScan();
  void connect(const std::shared_ptr<Peripheral>& peripheral);
  void cancelPeripheralConnection(const std::shared_ptr<Peripheral>& peripheral);
  std::vector<std::shared_ptr<Peripheral>> retrieveConnectedPeripherals(const std::vector<Uuid>& services);

  // Used by Peripheral.
  CentralBackend& backend() { return *backend_; }

  // CentralBackendEvents.
  void backendStateChanged(ManagerState state) override;
  void backendDiscovered(const PeripheralRecord& record, const AdvertisementData& advertisement,
                         int rssi) override;
  void backendConnected(const std::string& id) override;
  void backendFailedToConnect(const std::string& id, const OptionalError& error) override;
  void backendDisconnected(const std::string& id, const OptionalError& error) override;
  void backendServicesDiscovered(const std::string& id, const std::vector<ServiceRecord>& services,
                                 const OptionalError& error) override;
  void backendCharacteristicsDiscovered(const std::string& id, std::uint32_t serviceHandle,
                                        const std::vector<CharacteristicRecord>& characteristics,
                                        const OptionalError& error) override;
  void backendValueUpdated(const std::string& id, std::uint32_t characteristicHandle,
                           const platform::Data& value, const OptionalError& error) override;
  void backendNotificationStateUpdated(const std::string& id, std::uint32_t characteristicHandle,
                                       bool notifying, const OptionalError& error) override;
  void backendValueWritten(const std::string& id, std::uint32_t characteristicHandle,
                           const OptionalError& error) override;
  void backendRSSIRead(const std::string& id, int rssi, const OptionalError& error) override;

 private:
  // Only the class can make one, so only `make` constructs a manager (through make_shared).
  struct Key {
    explicit Key() = default;
  };

 public:
  CentralManager(Key, std::weak_ptr<CentralManagerDelegate> delegate, CentralOptions options,
                 std::shared_ptr<CentralBackend> backend)
      : delegate_(std::move(delegate)), options_(options), backend_(std::move(backend)) {}

 private:
  std::shared_ptr<Peripheral> peripheralFor(const PeripheralRecord& record);
  std::shared_ptr<Peripheral> known(const std::string& id) const;
  std::shared_ptr<Characteristic> characteristic(const Peripheral& peripheral, std::uint32_t handle) const;
  void linkGone(Peripheral& peripheral);

  std::weak_ptr<CentralManagerDelegate> delegate_;
  CentralOptions options_;
  std::shared_ptr<CentralBackend> backend_;
  ManagerState state_ = ManagerState::Unknown;
  bool scanning_ = false;
  std::map<std::string, std::shared_ptr<Peripheral>> peripherals_;
};

}  // namespace ble
