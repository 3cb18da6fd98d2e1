#pragma once
// A remote peripheral as the central knows it: identifier, name, link state, the services found so far and
// the GATT requests. The central makes one object per identifier and reports that same object every time.
// Requests on a peripheral that is not connected are dropped.

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "platform/ble/BleTypes.h"
#include "platform/ble/CentralDelegates.h"
#include "platform/ble/Gatt.h"

namespace ble {

class CentralManager;

class Peripheral : public std::enable_shared_from_this<Peripheral> {
 public:
  Peripheral(std::string identifier, std::weak_ptr<CentralManager> central)
      : identifier_(std::move(identifier)), central_(std::move(central)) {}

  const std::string& identifier() const { return identifier_; }
  const std::optional<std::string>& name() const { return name_; }
  PeripheralState state() const { return state_; }
  const std::vector<std::shared_ptr<Service>>& services() const { return services_; }

  void setDelegate(std::weak_ptr<PeripheralDelegate> delegate) { delegate_ = std::move(delegate); }
  std::shared_ptr<PeripheralDelegate> delegate() const { return delegate_.lock(); }

  // Every service when `services` is unset.
  void discoverServices(const std::optional<std::vector<Uuid>>& services);
  void discoverCharacteristics(const std::optional<std::vector<Uuid>>& characteristics,
                               const std::shared_ptr<Service>& service);
  void readValue(const std::shared_ptr<Characteristic>& characteristic);
  void writeValue(const platform::Data& value, const std::shared_ptr<Characteristic>& characteristic,
                  WriteType type);
  void setNotifyValue(bool enabled, const std::shared_ptr<Characteristic>& characteristic);
  void readRSSI();

 private:
  friend class CentralManager;
  bool canRequest() const;

  std::string identifier_;
  std::weak_ptr<CentralManager> central_;
  std::optional<std::string> name_;
  PeripheralState state_ = PeripheralState::Disconnected;
  std::vector<std::shared_ptr<Service>> services_;
  std::weak_ptr<PeripheralDelegate> delegate_;
};

}  // namespace ble
