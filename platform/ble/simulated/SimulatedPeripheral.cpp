/*
 * Keeps one simulated device: what it advertises, a GATT database of services holding
 * characteristics, and its link to at most one central, held weakly so that the device is
 * connected only while that central lives. Every service and characteristic takes its handle from
 * the single counter nextHandle_, and the centrals find characteristics by that handle. It counts
 * as visible while it advertises and has no link, and the air is told each time it becomes visible
 * again. The air and the central backend bring the link up and down; the device model sends
 * notifications or drops the link.
 */
#include "platform/ble/simulated/SimulatedPeripheral.h"

#include "platform/ble/simulated/SimulatedAir.h"
#include "platform/ble/simulated/SimulatedCentralBackend.h"
#include "platform/foundation/RunLoop.h"

namespace ble {

SimulatedPeripheral::SimulatedPeripheral(std::string identifier, std::string name)
    : identifier_(std::move(identifier)), name_(std::move(name)) {
  // The name is the default local name; setAdvertisement replaces the whole advertisement, name
  // included.
  advertisement_.localName = name_;
}

void SimulatedPeripheral::setAdvertising(bool advertising) {
  // Visibility is taken before the change so that only a change from hidden to visible is
  // announced. For example, turning advertising on while connected announces nothing; the
  // announcement comes when the link goes down.
  const bool wasVisible = isVisible();
  advertising_ = advertising;
  if (!wasVisible && isVisible()) {
    if (auto air = air_.lock()) air->peripheralBecameVisible(*this);
  }
}

const Uuid& SimulatedPeripheral::addService(const Uuid& uuid) {
  // Services and characteristics share the counter: a first service gets 1, its characteristic 2,
  // and the next service 3.
  services_.push_back(ServiceEntry{nextHandle_++, uuid, {}});
  // The reference points into services_, so a later addService may move it.
  return services_.back().uuid;
}

void SimulatedPeripheral::addCharacteristic(const Uuid& service, const Uuid& characteristic,
                                            unsigned properties, platform::Data value) {
  // Only the first service with that UUID takes the characteristic. With no such service nothing
  // is added and no handle is used.
  for (ServiceEntry& entry : services_) {
    if (entry.uuid == service) {
      entry.characteristics.push_back(
          CharacteristicEntry{nextHandle_++, characteristic, properties, std::move(value)});
      return;
    }
  }
}

void SimulatedPeripheral::setValue(const Uuid& characteristic, platform::Data value) {
  for (ServiceEntry& service : services_) {
    for (CharacteristicEntry& entry : service.characteristics) {
      // Every characteristic with this UUID in any service takes a copy of the value; no central
      // is told.
      if (entry.uuid == characteristic) entry.value = value;
    }
  }
}

void SimulatedPeripheral::removeCharacteristic(const Uuid& characteristic) {
  for (ServiceEntry& service : services_) {
    // Handles of removed characteristics are never given again, because nextHandle_ only grows.
    std::erase_if(service.characteristics,
                  [&](const CharacteristicEntry& entry) { return entry.uuid == characteristic; });
  }
}

const SimulatedPeripheral::CharacteristicEntry* SimulatedPeripheral::characteristic(
    std::uint32_t handle) const {
  // A linear search; null for a handle that was never given or was removed.
  for (const ServiceEntry& service : services_) {
    for (const CharacteristicEntry& entry : service.characteristics) {
      if (entry.handle == handle) return &entry;
    }
  }
  return nullptr;
}

bool SimulatedPeripheral::notify(const Uuid& characteristic, const platform::Data& value) {
  auto central = central_.lock();
  // Only a connected central that subscribed to the characteristic hears anything.
  if (!central || !subscriptions_.contains(characteristic)) return false;
  for (const ServiceEntry& service : services_) {
    for (const CharacteristicEntry& entry : service.characteristics) {
      if (entry.uuid == characteristic) {
        // The first characteristic with the UUID carries the value, identified to the central by
        // its handle.
        central->notified(*this, entry.handle, value);
        return true;
      }
    }
  }
  // The central subscribed, but no characteristic with this UUID remains in the database.
  return false;
}

void SimulatedPeripheral::disconnect() {
  // Locked before linkDown resets central_, so that the central can still be told afterwards.
  auto central = central_.lock();
  if (!central) return;
  linkDown();
  // The central hears last, after the device has lost its subscriptions, heard the drop and been
  // announced again.
  central->linkDropped(*this);
}

void SimulatedPeripheral::linkUp(const std::shared_ptr<SimulatedCentralBackend>& central) {
  central_ = central;
  // A new link starts with no subscriptions.
  subscriptions_.clear();
  if (connectionHandler_) connectionHandler_(true);
}

void SimulatedPeripheral::linkDown() {
  // Without a link nothing is done, so a drop already handled does not call the handler a second
  // time.
  if (central_.expired()) return;
  central_.reset();
  subscriptions_.clear();
  if (connectionHandler_) connectionHandler_(false);
  // A device that still advertises becomes visible to scanners again once its link is gone.
  if (isVisible()) {
    if (auto air = air_.lock()) air->peripheralBecameVisible(*this);
  }
}

}  // namespace ble
