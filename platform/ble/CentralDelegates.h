/*
 * Declares the two delegate interfaces that CentralManager calls. The central's delegate hears
 * about radio state, discoveries and connections, and each peripheral's delegate hears the GATT
 * results for that peripheral. Every call passes the manager's own Peripheral, Service and
 * Characteristic objects. By the time a call arrives, the manager has already applied the event to
 * those objects.
 */
#pragma once
// What the central manager and its peripherals tell their delegates, always on the main run loop.

#include <memory>

#include "platform/ble/BleTypes.h"
#include "platform/ble/Gatt.h"

namespace ble {

class CentralManager;
class Peripheral;

// Only the state callback must be implemented; every other callback has an empty default, so a
// delegate overrides just what it needs.
class CentralManagerDelegate {
 public:
  virtual ~CentralManagerDelegate() = default;
  // Called after each state change, including the backend's first report. The new state is already
  // stored, and on a change away from PoweredOn every peripheral has already been marked
  // Disconnected with no per-peripheral call.
  virtual void centralManagerDidUpdateState(CentralManager& central) = 0;
  // Called only while the manager is scanning; the same identifier always yields the same
  // Peripheral object.
  virtual void centralManagerDidDiscoverPeripheral(CentralManager& /*central*/,
                                                   const std::shared_ptr<Peripheral>& /*peripheral*/,
                                                   const AdvertisementData& /*advertisement*/, int /*rssi*/) {
  }
  virtual void centralManagerDidConnectPeripheral(CentralManager& /*central*/,
                                                  const std::shared_ptr<Peripheral>& /*peripheral*/) {}
  // The peripheral is already Disconnected and its services cleared when this is called.
  virtual void centralManagerDidFailToConnectPeripheral(CentralManager& /*central*/,
                                                        const std::shared_ptr<Peripheral>& /*peripheral*/,
                                                        const OptionalError& /*error*/) {}
  virtual void centralManagerDidDisconnectPeripheral(CentralManager& /*central*/,
                                                     const std::shared_ptr<Peripheral>& /*peripheral*/,
                                                     const OptionalError& /*error*/) {}
};

// All of the methods have empty defaults. The manager only calls them while the peripheral is
// Connected.
class PeripheralDelegate {
 public:
  virtual ~PeripheralDelegate() = default;
  virtual void peripheralDidDiscoverServices(const std::shared_ptr<Peripheral>& /*peripheral*/,
                                             const OptionalError& /*error*/) {}
  virtual void peripheralDidDiscoverCharacteristics(const std::shared_ptr<Peripheral>& /*peripheral*/,
                                                    const std::shared_ptr<Service>& /*service*/,
                                                    const OptionalError& /*error*/) {}
  // When error is set, the characteristic still holds its previous value.
  virtual void peripheralDidUpdateValue(const std::shared_ptr<Peripheral>& /*peripheral*/,
                                        const std::shared_ptr<Characteristic>& /*characteristic*/,
                                        const OptionalError& /*error*/) {}
  // When error is set, the characteristic's notifying flag is left unchanged.
  virtual void peripheralDidUpdateNotificationState(const std::shared_ptr<Peripheral>& /*peripheral*/,
                                                    const std::shared_ptr<Characteristic>& /*characteristic*/,
                                                    const OptionalError& /*error*/) {}
  virtual void peripheralDidWriteValue(const std::shared_ptr<Peripheral>& /*peripheral*/,
                                       const std::shared_ptr<Characteristic>& /*characteristic*/,
                                       const OptionalError& /*error*/) {}
  virtual void peripheralDidReadRSSI(const std::shared_ptr<Peripheral>& /*peripheral*/, int /*rssi*/,
                                     const OptionalError& /*error*/) {}
};

}  // namespace ble
