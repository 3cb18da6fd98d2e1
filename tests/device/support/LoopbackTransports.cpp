/*
 * Keeps, per link, a map from device id to its record and simulated device, and moves bytes both
 * ways through the main queue. attach stores the entry, wires the device's output and disconnect
 * to this link and announces it; deliver logs each hub write and queues it for the device;
 * handToHub passes device bytes to the hub. Every queued block holds only weak pointers and
 * rechecks that the same device object is still attached, so bytes never cross into a session
 * opened after a detach or reattach.
 */
#include "tests/device/support/LoopbackTransports.h"

#include "device/protocol/DeviceNotificationNames.h"
#include "platform/foundation/NotificationCenter.h"
#include "platform/foundation/RunLoop.h"

namespace devicetest {

void LoopbackLink::attach(const std::string& id, platform::Value record,
                          std::shared_ptr<monitorsim::SimulatedDevice> device) {
  record.set(kDeviceIDKey, id);
  record.set(kDeviceTypeKey, static_cast<int>(link_));
  // Only compared, never dereferenced: it tells a device reattached under the same id apart from
  // the one this closure was made for.
  const monitorsim::SimulatedDevice* identity = device.get();
  std::weak_ptr<LoopbackLink> weak = weak_from_this();
  device->setOutput([weak, id, identity](const platform::Data& bytes) {
    platform::dispatchMain([weak, id, identity, bytes] {
      if (auto link = weak.lock()) link->handToHub(id, identity, bytes);
    });
  });
  device->setDisconnectHandler([weak, id] {
    if (auto link = weak.lock()) link->detachLater(id);
  });
  // Attaching an id already present replaces its entry and releases the old device; the entry is
  // stored before the announcement, so a lookup made while handling it finds the record.
  devices_[id] = Attached{record, std::move(device)};
  platform::NotificationCenter::defaultCenter().post(kDeviceOpenSessionNotification, this, record);
}

void LoopbackLink::detach(const std::string& id) {
  auto found = devices_.find(id);
  if (found == devices_.end()) return;
  // Copied before erasing, since erase destroys the entry; an unknown id, such as a second detach,
  // posts nothing.
  platform::Value record = found->second.record;
  devices_.erase(found);
  platform::NotificationCenter::defaultCenter().post(kDeviceDisconnectNotification, this, record);
}

void LoopbackLink::detachLater(const std::string& id) {
  std::weak_ptr<LoopbackLink> weak = weak_from_this();
  // The drop is announced on a later main-queue turn, never inside the call that asked for it.
  platform::dispatchMain([weak, id] {
    if (auto link = weak.lock()) link->detach(id);
  });
}

std::vector<Write> LoopbackLink::writesTo(const std::string& id) const {
  std::vector<Write> found;
  for (const Write& write : writes_) {
    if (write.to == id) found.push_back(write);
  }
  return found;
}

bool LoopbackLink::deliver(const platform::Data& frame, const std::string& to) {
  // Logged before the lookup, so writes to ids that are not attached also appear in writes() and
  // writesTo().
  writes_.push_back(Write{platform::RunLoop::main().now(), to, frame});
  auto found = devices_.find(to);
  if (found == devices_.end()) return false;
  std::weak_ptr<monitorsim::SimulatedDevice> device = found->second.device;
  std::weak_ptr<LoopbackLink> weak = weak_from_this();
  platform::dispatchMain([weak, device, to, frame] {
    auto link = weak.lock();
    auto target = device.lock();
    // Frames written before a reconnect do not reach the new session.
    if (!link || !target || !link->devices_.contains(to) || link->devices_[to].device != target) return;
    target->receive(frame);
  });
  return true;
}

void LoopbackLink::handToHub(const std::string& id, const monitorsim::SimulatedDevice* device,
                             const platform::Data& bytes) {
  auto found = devices_.find(id);
  // Bytes from a detached or replaced device, or arriving after the hub is gone, are dropped.
  if (found == devices_.end() || found->second.device.get() != device) return;
  auto hub = hub_.lock();
  if (!hub) return;
  const std::string protocol = found->second.record[kProtocolStringKey].stringValue();
  if (link_ == kDeviceLinkBluetoothLE) {
    // Bluetooth LE receives the four-argument call with this fixed string; the other links pass
    // only the id and protocol.
    hub->receivedData(bytes, id, "7365", protocol);
  } else {
    hub->receivedData(bytes, id, protocol);
  }
}

platform::Value LoopbackLink::recordOf(const std::string& id) const {
  auto found = devices_.find(id);
  return found == devices_.end() ? platform::Value::makeDictionary() : found->second.record;
}

std::vector<std::string> LoopbackLink::attachedIDs() const {
  std::vector<std::string> ids;
  for (const auto& [id, attached] : devices_) ids.push_back(id);
  return ids;
}

std::vector<std::string> LoopbackBleTransport::getConnectedPeripheralArray(int selector) {
  // Only selector 1024 lists the attached ids; every other selector gets an empty list.
  return selector == 1024 ? attachedIDs() : std::vector<std::string>{};
}

platform::Value LoopbackBleTransport::getSelDeviceIdps(const std::string& id) {
  return recordOf(id);
}

void LoopbackBleTransport::cancelSelDevice(const std::string& id) {
  // Recorded even for ids that are not attached; any disconnect follows on the main queue.
  cancelledDevices.push_back(id);
  detachLater(id);
}

void LoopbackBleTransport::cancelAllDevice() {
  ++cancelAllCount;
  for (const std::string& id : attachedIDs()) detachLater(id);
}

platform::Value LoopbackAccessoryTransport::getAllConnectDevice() {
  platform::Value records = platform::Value::makeArray();
  for (const std::string& id : attachedIDs()) records.push(recordOf(id));
  return records;
}

bool LoopbackAccessoryTransport::selectDefaultSession(int connectionID) {
  defaultSession_.clear();
  for (const std::string& id : attachedIDs()) {
    // The id is read as an integer and matched against connectionID; if several match, the last in
    // id order wins, and clearing first means a failed select leaves no session.
    if (platform::Value(id).intValue() == connectionID) defaultSession_ = id;
  }
  return !defaultSession_.empty();
}

void LoopbackAccessoryTransport::sendData(const platform::Data& bytes) {
  // Without a selected session the bytes are dropped and not logged.
  if (!defaultSession_.empty()) deliver(bytes, defaultSession_);
}

platform::Value LoopbackWifiTransport::getScaleSavedAllInformation() {
  platform::Value saved = platform::Value::makeDictionary();
  for (const std::string& id : attachedIDs()) saved.set(id, recordOf(id));
  return saved;
}

}  // namespace devicetest
