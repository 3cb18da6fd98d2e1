#pragma once
// A connected peripheral's services and characteristics as the central has discovered them. Both are
// created and updated by the central; `handle` names the attribute towards the backend.

#include <cstdint>
#include <memory>
#include <vector>

#include "platform/ble/BleTypes.h"

namespace ble {

class Peripheral;
class Service;

class Characteristic {
 public:
  Characteristic(std::uint32_t handle, Uuid uuid, unsigned properties, std::weak_ptr<Service> service)
      : handle_(handle), uuid_(std::move(uuid)), properties_(properties), service_(std::move(service)) {}

  const Uuid& uuid() const { return uuid_; }
  unsigned properties() const { return properties_; }
  // The last value read or notified.
  const platform::Data& value() const { return value_; }
  bool isNotifying() const { return notifying_; }
  std::shared_ptr<Service> service() const { return service_.lock(); }
  std::uint32_t handle() const { return handle_; }

 private:
  friend class CentralManager;
  std::uint32_t handle_;
  Uuid uuid_;
  unsigned properties_;
  std::weak_ptr<Service> service_;
  platform::Data value_;
  bool notifying_ = false;
};

class Service {
 public:
  Service(std::uint32_t handle, Uuid uuid, std::weak_ptr<Peripheral> peripheral)
      : handle_(handle), uuid_(std::move(uuid)), peripheral_(std::move(peripheral)) {}

  const Uuid& uuid() const { return uuid_; }
  const std::vector<std::shared_ptr<Characteristic>>& characteristics() const { return characteristics_; }
  std::shared_ptr<Peripheral> peripheral() const { return peripheral_.lock(); }
  std::uint32_t handle() const { return handle_; }

 private:
  friend class CentralManager;
  std::uint32_t handle_;
  Uuid uuid_;
  std::weak_ptr<Peripheral> peripheral_;
  std::vector<std::shared_ptr<Characteristic>> characteristics_;
};

}  // namespace ble
