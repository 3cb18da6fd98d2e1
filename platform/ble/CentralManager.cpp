/*
 * Connects the backend to the delegates. The manager keeps one Peripheral object per identifier
 * text in peripherals_, sends commands to the backend by that identifier, and maps each backend
 * event back to those objects before calling the central or peripheral delegate. Commands are
 * checked against the radio and peripheral states first. Events that do not fit the current state,
 * such as GATT results for a peripheral that is not Connected, are dropped without any delegate
 * call. When the radio leaves PoweredOn or a link is lost, linkGone resets the peripheral and
 * discards its discovered services.
 */
#include "platform/ble/CentralManager.h"

namespace ble {

std::shared_ptr<CentralManager> CentralManager::make(std::weak_ptr<CentralManagerDelegate> delegate,
                                                     CentralOptions options) {
  return make(std::move(delegate), options, CentralBackend::make());
}

std::shared_ptr<CentralManager> CentralManager::make(std::weak_ptr<CentralManagerDelegate> delegate,
                                                     CentralOptions options,
                                                     std::shared_ptr<CentralBackend> backend) {
  // The manager must be owned by a shared_ptr before start runs, because start receives it as a
  // weak events pointer and peripheralFor later uses weak_from_this.
  auto central = std::make_shared<CentralManager>(Key{}, std::move(delegate), options, std::move(backend));
  // The state stays Unknown until the backend's first report, so a command issued right after make
  // does nothing.
  central->backend_->start(central, options);
  return central;
}

void CentralManager::scanForPeripherals(const std::vector<Uuid>& services) {
  // A scan asked for before PoweredOn is dropped, not queued; the caller must ask again after the
  // state callback.
  if (state_ != ManagerState::PoweredOn) return;
  scanning_ = true;
  backend_->startScan(services);
}

void CentralManager::stopScan() {
  // The flag is cleared in every state, so discoveries that are still queued get ignored even when
  // the backend is not told.
  scanning_ = false;
  if (state_ == ManagerState::PoweredOn) backend_->stopScan();
}

void CentralManager::connect(const std::shared_ptr<Peripheral>& peripheral) {
  if (!peripheral || state_ != ManagerState::PoweredOn) return;
  // A peripheral already Connecting is asked for again, and a Disconnecting one returns to
  // Connecting.
  if (peripheral->state_ == PeripheralState::Connected) return;
  peripheral->state_ = PeripheralState::Connecting;
  backend_->connect(peripheral->identifier());
}

void CentralManager::cancelPeripheralConnection(const std::shared_ptr<Peripheral>& peripheral) {
  // No power check is made here: cancelling while the radio is off reaches the backend too, though
  // the state change has already marked every peripheral Disconnected.
  if (!peripheral || peripheral->state_ == PeripheralState::Disconnected) return;
  peripheral->state_ = PeripheralState::Disconnecting;
  backend_->cancelConnection(peripheral->identifier());
}

std::vector<std::shared_ptr<Peripheral>> CentralManager::retrieveConnectedPeripherals(
    const std::vector<Uuid>& services) {
  std::vector<std::shared_ptr<Peripheral>> found;
  // When not powered on, the result is empty without asking the backend.
  if (state_ != ManagerState::PoweredOn) return found;
  for (const PeripheralRecord& record : backend_->connectedPeripherals(services)) {
    found.push_back(peripheralFor(record));
  }
  return found;
}

std::shared_ptr<Peripheral> CentralManager::peripheralFor(const PeripheralRecord& record) {
  // operator[] inserts an empty slot for a new identifier, so the object is created once and then
  // reused. An empty identifier also gets one shared entry.
  std::shared_ptr<Peripheral>& peripheral = peripherals_[record.identifier];
  if (!peripheral) peripheral = std::make_shared<Peripheral>(record.identifier, weak_from_this());
  // A record without a name keeps the name learned earlier instead of clearing it.
  if (record.name) peripheral->name_ = record.name;
  return peripheral;
}

// Unlike peripheralFor, this never creates an object, so events for identifiers the manager has
// not handed out are dropped.
std::shared_ptr<Peripheral> CentralManager::known(const std::string& id) const {
  auto found = peripherals_.find(id);
  return found == peripherals_.end() ? nullptr : found->second;
}

// A linear search over every service of the peripheral; the first characteristic with a matching
// handle is returned.
std::shared_ptr<Characteristic> CentralManager::characteristic(const Peripheral& peripheral,
                                                               std::uint32_t handle) const {
  for (const auto& service : peripheral.services_) {
    for (const auto& characteristic : service->characteristics_) {
      if (characteristic->handle_ == handle) return characteristic;
    }
  }
  return nullptr;
}

void CentralManager::linkGone(Peripheral& peripheral) {
  peripheral.state_ = PeripheralState::Disconnected;
  // Dropping the services drops their characteristics too, so after a reconnect both must be
  // discovered again before any GATT event can find them.
  peripheral.services_.clear();
}

// --- Backend events
// ----------------------------------------------------------------------------------------

void CentralManager::backendStateChanged(ManagerState state) {
  // The state is stored before anything is reported, so the delegate reads the new state from the
  // manager.
  state_ = state;
  if (state != ManagerState::PoweredOn) {
    // The radio took every link and the scan with it; nothing is reported per peripheral.
    scanning_ = false;
    for (auto& [id, peripheral] : peripherals_) linkGone(*peripheral);
  }
  if (auto delegate = delegate_.lock()) delegate->centralManagerDidUpdateState(*this);
}

void CentralManager::backendDiscovered(const PeripheralRecord& record, const AdvertisementData& advertisement,
                                       int rssi) {
  // Discoveries that arrive after stopScan, or before any scan, are dropped.
  if (!scanning_) return;
  auto peripheral = peripheralFor(record);
  if (auto delegate = delegate_.lock())
    delegate->centralManagerDidDiscoverPeripheral(*this, peripheral, advertisement, rssi);
}

void CentralManager::backendConnected(const std::string& id) {
  auto peripheral = known(id);
  // A connect that is no longer wanted is ignored, for example one whose cancellation has already
  // set Disconnecting.
  if (!peripheral || peripheral->state_ != PeripheralState::Connecting) return;
  peripheral->state_ = PeripheralState::Connected;
  if (auto delegate = delegate_.lock()) delegate->centralManagerDidConnectPeripheral(*this, peripheral);
}

void CentralManager::backendFailedToConnect(const std::string& id, const OptionalError& error) {
  auto peripheral = known(id);
  if (!peripheral) return;
  // The peripheral is reset whatever state it was in, then the delegate is told.
  linkGone(*peripheral);
  if (auto delegate = delegate_.lock())
    delegate->centralManagerDidFailToConnectPeripheral(*this, peripheral, error);
}

void CentralManager::backendDisconnected(const std::string& id, const OptionalError& error) {
  auto peripheral = known(id);
  if (!peripheral) return;
  linkGone(*peripheral);
  if (auto delegate = delegate_.lock())
    delegate->centralManagerDidDisconnectPeripheral(*this, peripheral, error);
}

void CentralManager::backendServicesDiscovered(const std::string& id,
                                               const std::vector<ServiceRecord>& services,
                                               const OptionalError& error) {
  auto peripheral = known(id);
  // Service results are merged by handle, so a repeated discovery adds only handles that are new.
  // The delegate is called even when error is set.
  if (!peripheral || peripheral->state_ != PeripheralState::Connected) return;
  for (const ServiceRecord& record : services) {
    bool present = false;
    for (const auto& service : peripheral->services_) present = present || service->handle_ == record.handle;
    if (!present)
      peripheral->services_.push_back(std::make_shared<Service>(record.handle, record.uuid, peripheral));
  }
  if (auto delegate = peripheral->delegate()) delegate->peripheralDidDiscoverServices(peripheral, error);
}

void CentralManager::backendCharacteristicsDiscovered(
    const std::string& id, std::uint32_t serviceHandle,
    const std::vector<CharacteristicRecord>& characteristics, const OptionalError& error) {
  auto peripheral = known(id);
  if (!peripheral || peripheral->state_ != PeripheralState::Connected) return;
  std::shared_ptr<Service> service;
  // The loop does not stop at a match, so with duplicate handles the last matching service is
  // used.
  for (const auto& candidate : peripheral->services_) {
    if (candidate->handle_ == serviceHandle) service = candidate;
  }
  // An unknown service handle produces no delegate call.
  if (!service) return;
  for (const CharacteristicRecord& record : characteristics) {
    bool present = false;
    for (const auto& known : service->characteristics_) present = present || known->handle_ == record.handle;
    if (!present) {
      service->characteristics_.push_back(
          std::make_shared<Characteristic>(record.handle, record.uuid, record.properties, service));
    }
  }
  if (auto delegate = peripheral->delegate())
    delegate->peripheralDidDiscoverCharacteristics(peripheral, service, error);
}

void CentralManager::backendValueUpdated(const std::string& id, std::uint32_t characteristicHandle,
                                         const platform::Data& value, const OptionalError& error) {
  auto peripheral = known(id);
  if (!peripheral || peripheral->state_ != PeripheralState::Connected) return;
  auto updated = characteristic(*peripheral, characteristicHandle);
  if (!updated) return;
  // On error the stored value is kept, so a failed read does not erase the last good value.
  if (!error) updated->value_ = value;
  if (auto delegate = peripheral->delegate()) delegate->peripheralDidUpdateValue(peripheral, updated, error);
}

void CentralManager::backendNotificationStateUpdated(const std::string& id,
                                                     std::uint32_t characteristicHandle, bool notifying,
                                                     const OptionalError& error) {
  auto peripheral = known(id);
  if (!peripheral || peripheral->state_ != PeripheralState::Connected) return;
  auto updated = characteristic(*peripheral, characteristicHandle);
  if (!updated) return;
  if (!error) updated->notifying_ = notifying;
  if (auto delegate = peripheral->delegate())
    delegate->peripheralDidUpdateNotificationState(peripheral, updated, error);
}

void CentralManager::backendValueWritten(const std::string& id, std::uint32_t characteristicHandle,
                                         const OptionalError& error) {
  auto peripheral = known(id);
  if (!peripheral || peripheral->state_ != PeripheralState::Connected) return;
  auto written = characteristic(*peripheral, characteristicHandle);
  if (!written) return;
  // A write result carries no value; the characteristic's stored value stays as it was.
  if (auto delegate = peripheral->delegate()) delegate->peripheralDidWriteValue(peripheral, written, error);
}

void CentralManager::backendRSSIRead(const std::string& id, int rssi, const OptionalError& error) {
  auto peripheral = known(id);
  if (!peripheral || peripheral->state_ != PeripheralState::Connected) return;
  // The RSSI is only passed to the delegate and is not stored on the peripheral.
  if (auto delegate = peripheral->delegate()) delegate->peripheralDidReadRSSI(peripheral, rssi, error);
}

}  // namespace ble
