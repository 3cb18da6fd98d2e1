// The adopted peripheral's link to the hub: services and characteristics, the device-information record,
// notifications on, the announcement ("DeviceOpenSession"), incoming values, writes, shutting a device down
// and the signal-strength watch.
#include <algorithm>
#include <cstdlib>

#include "device/btle/BTLEController.h"
#include "device/btle/DeviceInformation.h"
#include "device/protocol/DeviceLinkType.h"
#include "device/protocol/DeviceNotificationNames.h"
#include "platform/foundation/DeviceFacts.h"
#include "platform/foundation/NotificationCenter.h"

namespace {

// Carries an adopted peripheral from service discovery through to data. Known services get their
// receive and send characteristics discovered, Device Information gets its fields read, and the
// receive characteristic gets notifications turned on. Decoded information fields fill idpsDic_
// under the peripheral's id. Once that record is complete, the notification-state callback, or its
// 0.1 s poll, posts the open-session announcement, and from then on other values go to the
// delegate. Writes pick the adopted peripheral by id; shutdown turns notifications off and cancels
// the link 0.2 s later. A once-a-second RSSI loop can drop one named monitor.
constexpr double kAnnouncementPoll = 0.1;
constexpr double kShutdownCancelDelay = 0.2;
constexpr double kRSSIInterval = 1.0;
// Counts every key in the record, whatever its source.
constexpr std::size_t kCompleteRecordKeys = 8;
constexpr std::size_t kRSSIWindow = 3;
// Compared with the absolute value of the average, so an average of -121 exceeds it.
constexpr int kWeakestAverageRSSI = 120;
// The monitor whose link is dropped when its signal stays too weak.
constexpr char kWatchedMonitorName[] = "KA10L 11070";

bool isDeviceInformation(const ble::Uuid& uuid) {
  return BTLEController::commandGetUUIDStringFromCBUUID(uuid) == kDeviceInformationService;
}

void postConnectFailed() {
  platform::NotificationCenter::defaultCenter().post(kDeviceConnectFailedNotification);
}

std::optional<ble::Uuid> uuidOf(const std::string& text) {
  return ble::Uuid::fromString(text);
}

}  // namespace

// --- Services and characteristics
// --------------------------------------------------------------------------

void BTLEController::peripheralDidDiscoverServices(const PeripheralPtr& peripheral,
                                                   const ble::OptionalError& error) {
  // On error the failure is posted, but the peripheral stays adopted.
  if (error) {
    postConnectFailed();
    return;
  }
  for (const auto& service : peripheral->services()) {
    const std::string text = commandGetUUIDStringFromCBUUID(service->uuid());
    // Table services get their receive and send characteristics discovered, Device Information
    // gets the request-order list, and any other service is ignored.
    if (auto row = table_.rowOfService(text)) {
      peripheral->discoverCharacteristics(
          uuidsOfTexts({table_.characterRecArray[*row], table_.characterSendArray[*row]}), service);
    } else if (text == kDeviceInformationService) {
      peripheral->discoverCharacteristics(uuidsOfTexts(deviceInformationRequestOrder()), service);
    }
  }
}

void BTLEController::peripheralDidDiscoverCharacteristics(const PeripheralPtr& peripheral,
                                                          const std::shared_ptr<ble::Service>& service,
                                                          const ble::OptionalError& error) {
  if (error) {
    postConnectFailed();
    return;
  }
  const std::string text = commandGetUUIDStringFromCBUUID(service->uuid());
  if (text == kDeviceInformationService) {
    // Only characteristics in the read-order list are read, and that list can differ from the
    // request order used for discovery.
    const std::vector<std::string>& wanted = deviceInformationReadOrder();
    for (const auto& characteristic : service->characteristics()) {
      if (std::find(wanted.begin(), wanted.end(), CBUUIDToString(characteristic->uuid())) != wanted.end())
        peripheral->readValue(characteristic);
    }
    return;
  }
  auto row = table_.rowOfService(text);
  if (!row) return;
  const auto receive = uuidOf(table_.characterRecArray[*row]);
  for (const auto& characteristic : service->characteristics()) {
    // Only the first receive-characteristic match in a service gets notifications, and the method
    // then returns.
    if (receive && characteristic->uuid() == *receive) {
      peripheral->setNotifyValue(true, characteristic);
      return;
    }
  }
}

// --- Values
// -------------------------------------------------------------------------------------------------

void BTLEController::peripheralDidUpdateValue(const PeripheralPtr& peripheral,
                                              const std::shared_ptr<ble::Characteristic>& characteristic,
                                              const ble::OptionalError& error) {
  if (error) return;
  const std::string id = getUUIDString(peripheral);
  const platform::Data& value = characteristic->value();
  for (const DeviceInformationField& field : deviceInformationFields()) {
    // A characteristic that matches an information field never reaches the delegate, even when
    // decoding it fails.
    if (characteristic->uuid() != uuidOf(field.characteristic)) continue;
    if (auto decoded = decodeDeviceInformation(field.kind, value)) handleIdpsInfo(id, field.key, *decoded);
    return;
  }
  // Data goes to the delegate only once the record is complete, the value is non-empty and the id
  // is known.
  if (recIdpsOver(id) && !value.empty() && !id.empty()) {
    handleData(value, id, CBUUIDToString(characteristic->uuid()),
               idpsDic_[id][kProtocolStringKey].stringValue());
  }
}

void BTLEController::handleIdpsInfo(const std::string& deviceID, const std::string& key,
                                    const std::string& value) {
  // The first field creates the record, and a repeated key overwrites its earlier value.
  idpsDic_[deviceID].set(key, value);
}

void BTLEController::handleData(const platform::Data& value, const std::string& peripheralUUID,
                                const std::string& characteristicUIID, const std::string& protocal) {
  if (auto delegate = delegate_.lock())
    delegate->receivedData(value, peripheralUUID, characteristicUIID, protocal);
}

bool BTLEController::recIdpsOver(const std::string& deviceID) {
  auto record = idpsDic_.find(deviceID);
  return record != idpsDic_.end() && record->second.size() >= kCompleteRecordKeys;
}

platform::Value BTLEController::getSelDeviceIdps(const std::string& deviceID) {
  auto record = idpsDic_.find(deviceID);
  // An unknown id gives an empty dictionary.
  return record == idpsDic_.end() ? platform::Value::makeDictionary() : record->second;
}

// --- Announcing the device
// ---------------------------------------------------------------------------------

void BTLEController::peripheralDidUpdateNotificationState(const PeripheralPtr& peripheral,
                                                          const std::shared_ptr<ble::Characteristic>&,
                                                          const ble::OptionalError& error) {
  if (error) {
    postConnectFailed();
    return;
  }
  const std::string id = getUUIDString(peripheral);
  if (id.empty()) return;
  // pending serves only as the poll's argument and cancel key; announce takes the name from the
  // record, not from pending.
  platform::Value pending = platform::Value::makeDictionary({{kDeviceIDKey, id}});
  if (peripheral->name()) pending.set(kDeviceNameKey, *peripheral->name());
  if (recIdpsOver(id)) {
    announce(id);
    return;
  }
  platform::RunLoop::main().perform(
      this, "delaySendConnectedMessage", pending, kAnnouncementPoll,
      [this](const platform::Value& argument) { delaySendConnectedMessage(argument); }, liveness());
}

void BTLEController::delaySendConnectedMessage(const platform::Value& pending) {
  // Cancels any other poll queued with an equal pending value, so repeated notification-state
  // callbacks for one device leave a single chain.
  platform::RunLoop::main().cancelPerform(this, "delaySendConnectedMessage", pending);
  const std::string id = pending[kDeviceIDKey].stringValue();
  if (recIdpsOver(id)) {
    announce(id);
    return;
  }
  // A device that went away before its record was complete is not waited for.
  if (!isAdopted(id)) return;
  platform::RunLoop::main().perform(
      this, "delaySendConnectedMessage", pending, kAnnouncementPoll,
      [this](const platform::Value& argument) { delaySendConnectedMessage(argument); }, liveness());
}

void BTLEController::announce(const std::string& deviceID) {
  platform::Value record = idpsDic_[deviceID];
  if (const platform::Value* model = record.find(kModelNumberKey)) {
    const std::string text = model->stringValue();
    // The name is the model number up to its first space, so "KA10L 11070" gives "KA10L", and a
    // model number without a space is used whole.
    record.set(kDeviceNameKey, text.substr(0, text.find(' ')));
  }
  record.set(kDeviceIDKey, deviceID);
  record.set(kDeviceTypeKey, static_cast<int>(kDeviceLinkBluetoothLE));
  // Stores the enriched record back, so later lookups also see the name, id and type. Each call
  // posts the announcement again.
  idpsDic_[deviceID] = record;
  platform::NotificationCenter::defaultCenter().post(kDeviceOpenSessionNotification, this, record);
}

// --- Writing
// ------------------------------------------------------------------------------------------------

bool BTLEController::setDefaultPeripheral(const std::string& deviceID) {
  // Searches from the end, so the most recently adopted match wins; on a miss, defaultPeripheral_
  // keeps its previous value.
  for (auto it = connectedPeripheralArray_.rbegin(); it != connectedPeripheralArray_.rend(); ++it) {
    if (getUUIDString(*it) == deviceID) {
      defaultPeripheral_ = *it;
      return true;
    }
  }
  return false;
}

bool BTLEController::sendData(const platform::Data& frame, const std::string& to,
                              const std::string& characteristicUUID) {
  // Returns false only for empty arguments or an id that is not adopted; it also returns true when
  // no writable characteristic was found and nothing was written.
  if (to.empty() || characteristicUUID.empty()) return false;
  if (!setDefaultPeripheral(to)) return false;
  const std::vector<ble::Uuid> writable = uuidsOfTexts(table_.characterSendArray);
  for (const auto& service : defaultPeripheral_->services()) {
    if (isDeviceInformation(service->uuid())) continue;
    for (const auto& characteristic : service->characteristics()) {
      for (const ble::Uuid& uuid : writable) {
        if (characteristic->uuid() != uuid) continue;
        // When a characteristic allows both write kinds, the write without response is chosen.
        if (characteristic->properties() & ble::kPropertyWriteWithoutResponse) {
          defaultPeripheral_->writeValue(frame, characteristic, ble::WriteType::WithoutResponse);
          return true;
        }
        if (characteristic->properties() & ble::kPropertyWrite) {
          defaultPeripheral_->writeValue(frame, characteristic, ble::WriteType::WithResponse);
          return true;
        }
      }
    }
  }
  return true;
}

void BTLEController::recData(const std::string& deviceID, const std::string& characteristicUUID) {
  // The result is ignored, so for an id that is not adopted the previous default peripheral is the
  // one read.
  setDefaultPeripheral(deviceID);
  const auto wanted = uuidOf(characteristicUUID);
  if (!defaultPeripheral_ || !wanted) return;
  for (const auto& service : defaultPeripheral_->services()) {
    for (const auto& characteristic : service->characteristics()) {
      if (characteristic->uuid() == *wanted) defaultPeripheral_->readValue(characteristic);
    }
  }
}

// --- Shutting a device down
// --------------------------------------------------------------------------------

void BTLEController::commandSetNotiDisForUUID(const std::string& deviceID) {
  // Each receive characteristic on the matching peripheral has notifications turned off and gets
  // its own cancel scheduled 0.2 s later.
  const std::vector<ble::Uuid> receiving = uuidsOfTexts(table_.characterRecArray);
  for (const PeripheralPtr& peripheral : std::vector(connectedPeripheralArray_)) {
    if (getUUIDString(peripheral) != deviceID) continue;
    for (const auto& service : peripheral->services()) {
      for (const auto& characteristic : service->characteristics()) {
        if (std::find(receiving.begin(), receiving.end(), characteristic->uuid()) == receiving.end())
          continue;
        peripheral->setNotifyValue(false, characteristic);
        later(kShutdownCancelDelay, [peripheral](BTLEController& self) { self.cancel(peripheral); });
      }
    }
  }
}

// --- Signal strength
// ---------------------------------------------------------------------------------------

void BTLEController::peripheralDidReadRSSI(const PeripheralPtr& peripheral, int rssi,
                                           const ble::OptionalError& error) {
  detectConnectPeripheral(peripheral, rssi, error);
}

void BTLEController::detectConnectPeripheral(const PeripheralPtr& peripheral, int rssi,
                                             const ble::OptionalError& error) {
  // Errors and non-negative readings are not recorded, but the next read is still scheduled.
  if (!error && rssi < 0) {
    const std::string id = getUUIDString(peripheral);
    std::vector<int> readings = RSSIDic_[id];
    readings.push_back(rssi);
    bool cancelled = false;
    // Three readings are kept: -125, -119 and -122 sum to -366, which divided by 3 gives -122, and
    // its absolute value 122 exceeds 120. Below the limit, or with another name, the oldest
    // reading is dropped.
    if (readings.size() >= kRSSIWindow) {
      int sum = 0;
      for (int reading : readings) sum += reading;
      const int average = std::abs(sum / static_cast<int>(readings.size()));
      if (average > kWeakestAverageRSSI && peripheral->name() == kWatchedMonitorName) {
        cancel(peripheral);
        cancelled = true;
      } else {
        readings.erase(readings.begin());
      }
    }
    // After a cancel, the stored list stays as it was before this reading.
    if (!cancelled) RSSIDic_[id] = readings;
  }
  // The loop continues only while each delayed task finds the system at version 7 or later and the
  // peripheral still connected.
  later(kRSSIInterval, [peripheral](BTLEController&) {
    if (platform::DeviceFacts::current().systemVersionNumber() >= 7.0 &&
        peripheral->state() == ble::PeripheralState::Connected)
      peripheral->readRSSI();
  });
}
