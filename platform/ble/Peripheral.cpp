/*
 * Turns the peripheral's GATT requests into backend calls keyed by its identifier and the
 * attribute's handle, reaching the backend through the owning central. When canRequest fails, or a
 * service or characteristic argument is null, the request is dropped with no report. Answers never
 * come from these methods; they arrive later through the central.
 */
#include "platform/ble/Peripheral.h"

#include "platform/ble/CentralManager.h"

namespace ble {

// True only while the link state is Connected and the central still exists; each request relies on
// this before calling lock() on the central.
bool Peripheral::canRequest() const {
  return state_ == PeripheralState::Connected && !central_.expired();
}

void Peripheral::discoverServices(const std::optional<std::vector<Uuid>>& services) {
  if (!canRequest()) return;
  central_.lock()->backend().discoverServices(identifier_, services);
}

void Peripheral::discoverCharacteristics(const std::optional<std::vector<Uuid>>& characteristics,
                                         const std::shared_ptr<Service>& service) {
  if (!canRequest() || !service) return;
  central_.lock()->backend().discoverCharacteristics(identifier_, service->handle(), characteristics);
}

void Peripheral::readValue(const std::shared_ptr<Characteristic>& characteristic) {
  if (!canRequest() || !characteristic) return;
  central_.lock()->backend().readValue(identifier_, characteristic->handle());
}

void Peripheral::writeValue(const platform::Data& value,
                            const std::shared_ptr<Characteristic>& characteristic, WriteType type) {
  if (!canRequest() || !characteristic) return;
  central_.lock()->backend().writeValue(identifier_, characteristic->handle(), value, type);
}

void Peripheral::setNotifyValue(bool enabled, const std::shared_ptr<Characteristic>& characteristic) {
  if (!canRequest() || !characteristic) return;
  central_.lock()->backend().setNotifyValue(identifier_, characteristic->handle(), enabled);
}

void Peripheral::readRSSI() {
  if (!canRequest()) return;
  central_.lock()->backend().readRSSI(identifier_);
}

}  // namespace ble
