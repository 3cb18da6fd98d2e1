/*
 * Answers the central's requests from the simulated air and its peripherals, and sends every
 * result back as a task on the main run loop. Scans carry a generation number and connection
 * attempts carry an attempt number, so a queued task for an older scan or a voided attempt does
 * nothing when it runs. A peripheral counts as linked here only while its central_ points back at
 * this backend, and every GATT request checks this first. The air calls back in for radio changes,
 * newly visible peripherals, notifications and dropped links.
 */
#include "platform/ble/simulated/SimulatedCentralBackend.h"

#include <algorithm>

#include "platform/foundation/RunLoop.h"

namespace ble {
namespace {

// Between the reports of peripherals advertising side by side.
constexpr double kReportSpacing = 0.01;

const Error kNotConnected{1, "The peripheral is not connected."};
const Error kNotNotifiable{2, "The characteristic does not notify."};
const Error kRefused{4, "The peripheral refused the connection."};

}  // namespace

// The task holds the backend weakly and locks the events sink only when it runs, so a report for a
// destroyed backend or central is dropped silently. A delay of zero or less posts the task without
// a timer.
void SimulatedCentralBackend::later(double delay, std::function<void(CentralBackendEvents&)> report) {
  std::weak_ptr<SimulatedCentralBackend> weak = weak_from_this();
  auto run = [weak, report = std::move(report)] {
    auto self = weak.lock();
    if (!self) return;
    if (auto events = self->events_.lock()) report(*events);
  };
  if (delay > 0) {
    platform::RunLoop::main().postAfter(delay, std::move(run));
  } else {
    platform::RunLoop::main().post(std::move(run));
  }
}

void SimulatedCentralBackend::start(std::weak_ptr<CentralBackendEvents> events,
                                    const CentralOptions& options) {
  events_ = std::move(events);
  options_ = options;
  air_->attach(shared_from_this());
  const ManagerState state = air_->state();
  // An alert is counted only when the radio is PoweredOff and showPowerAlert is unset or true; any
  // other state counts none.
  if (state == ManagerState::PoweredOff && options.showPowerAlert.value_or(true)) ++powerAlertsShown_;
  later(0, [state](CentralBackendEvents& events) { events.backendStateChanged(state); });
}

void SimulatedCentralBackend::radioStateChanged(ManagerState state) {
  // The scan and any pending attempts end without a failure report. Their queued tasks then find
  // scanning_ false or no entry, and return.
  scanning_ = false;
  pendingConnections_.clear();
  later(0, [state](CentralBackendEvents& events) { events.backendStateChanged(state); });
}

// --- Scanning
// ----------------------------------------------------------------------------------------------

void SimulatedCentralBackend::startScan(const std::vector<Uuid>& services) {
  // With the radio off, the request is dropped and scans_ does not record it.
  if (air_->state() != ManagerState::PoweredOn) return;
  scanning_ = true;
  scanServices_ = services;
  // The new generation voids reports still queued from an earlier scan. Clearing reportedThisScan_
  // lets every peripheral be reported again.
  ++scanGeneration_;
  reportedThisScan_.clear();
  scans_.push_back(services);
  std::vector<const SimulatedPeripheral*> visible;
  for (const auto& peripheral : air_->peripherals()) {
    if (peripheral->isVisible()) visible.push_back(peripheral.get());
  }
  for (std::size_t i = 0; i < visible.size(); ++i) {
    // Rotates the order from scan to scan. With three visible peripherals at generation 5,
    // peripherals 0, 1 and 2 get turns 2, 0 and 1, which gives delays of 0.12, 0.10 and 0.11 with
    // the default timings. At generation 6, peripheral 0 goes first. With none visible the loop
    // never runs, so the modulo never divides by zero.
    const std::size_t turn = (i + scanGeneration_) % visible.size();
    scheduleReport(*visible[i],
                   air_->timings().advertisingDelay + static_cast<double>(turn) * kReportSpacing);
  }
}

void SimulatedCentralBackend::stopScan() {
  // Reports already queued stay posted, but each one returns when it sees scanning_ is false.
  scanning_ = false;
}

void SimulatedCentralBackend::peripheralVisible(const SimulatedPeripheral& peripheral) {
  // A peripheral that appears during a scan gets the plain advertising delay, with no spacing.
  if (scanning_) scheduleReport(peripheral, air_->timings().advertisingDelay);
}

void SimulatedCentralBackend::scheduleReport(const SimulatedPeripheral& peripheral, double delay) {
  // The filter is tested against the advertised service UUIDs at the time the report is scheduled.
  // An empty filter lets every peripheral through.
  if (!scanServices_.empty() && !offersAny(peripheral, scanServices_, true)) return;
  std::weak_ptr<SimulatedCentralBackend> weak = weak_from_this();
  const std::string id = peripheral.identifier();
  const std::uint64_t generation = scanGeneration_;
  // The task keeps the identifier rather than the peripheral and looks it up again, so a
  // peripheral removed or hidden in the meantime is not reported.
  platform::RunLoop::main().postAfter(delay, [weak, id, generation] {
    auto self = weak.lock();
    if (!self || !self->scanning_ || self->scanGeneration_ != generation) return;
    auto peripheral = self->air_->find(id);
    // A peripheral scheduled twice in one scan, for example by startScan and again on becoming
    // visible, is reported only once.
    if (!peripheral || !peripheral->isVisible() || self->reportedThisScan_.contains(id)) return;
    self->reportedThisScan_.insert(id);
    if (auto events = self->events_.lock()) {
      events->backendDiscovered(PeripheralRecord{id, peripheral->name()}, peripheral->advertisement(),
                                peripheral->rssi());
    }
  });
}

bool SimulatedCentralBackend::offersAny(const SimulatedPeripheral& peripheral,
                                        const std::vector<Uuid>& services, bool advertised) const {
  auto listed = [&](const Uuid& uuid) {
    return std::find(services.begin(), services.end(), uuid) != services.end();
  };
  // When advertised is true, the peripheral's advertisement UUIDs are searched; otherwise its
  // service database is. An empty services list matches nothing either way.
  if (advertised)
    return std::any_of(peripheral.advertisement().serviceUuids.begin(),
                       peripheral.advertisement().serviceUuids.end(), listed);
  return std::any_of(peripheral.services().begin(), peripheral.services().end(),
                     [&](const SimulatedPeripheral::ServiceEntry& entry) { return listed(entry.uuid); });
}

// --- Links
// -------------------------------------------------------------------------------------------------

void SimulatedCentralBackend::connect(const std::string& id) {
  // The request is dropped while the radio is off, or when this backend already holds the link.
  if (air_->state() != ManagerState::PoweredOn || connectedPeripheral(id)) return;
  const std::uint64_t attempt = nextAttempt_++;
  // A repeated connect overwrites the attempt number. After attempts 1 and 2 for one ID, the task
  // for attempt 1 finds 2 stored and returns, so only the second can complete.
  pendingConnections_[id] = attempt;
  std::weak_ptr<SimulatedCentralBackend> weak = weak_from_this();
  platform::RunLoop::main().postAfter(air_->timings().connectDelay, [weak, id, attempt] {
    auto self = weak.lock();
    if (!self) return;
    auto pending = self->pendingConnections_.find(id);
    if (pending == self->pendingConnections_.end() || pending->second != attempt) return;
    auto peripheral = self->air_->find(id);
    using Response = SimulatedPeripheral::ConnectionResponse;
    // Out of range or not answering: the attempt stays open until it is cancelled.
    if (!peripheral || peripheral->connectionResponse() == Response::NeverAnswer || peripheral->isConnected())
      return;
    // An attempt to a peripheral that already reports a link also stays pending.
    self->pendingConnections_.erase(pending);
    if (peripheral->connectionResponse() == Response::Refuse) {
      if (auto events = self->events_.lock()) events->backendFailedToConnect(id, kRefused);
      return;
    }
    // linkUp ties the peripheral to this backend before the central hears of the connection, so
    // requests made from inside the connected report already pass connectedPeripheral.
    peripheral->linkUp(self);
    if (auto events = self->events_.lock()) events->backendConnected(id);
  });
}

void SimulatedCentralBackend::cancelConnection(const std::string& id) {
  // Removing the entry voids the queued connect task. The central still gets a disconnect, with no
  // error.
  if (pendingConnections_.erase(id) > 0) {
    later(0, [id](CentralBackendEvents& events) { events.backendDisconnected(id, std::nullopt); });
    return;
  }
  auto peripheral = connectedPeripheral(id);
  if (!peripheral) return;
  peripheral->linkDown();
  later(0, [id](CentralBackendEvents& events) { events.backendDisconnected(id, std::nullopt); });
}

void SimulatedCentralBackend::linkDropped(const SimulatedPeripheral& peripheral) {
  const std::string id = peripheral.identifier();
  later(0, [id](CentralBackendEvents& events) {
    events.backendDisconnected(id, Error{3, "The peripheral dropped the link."});
  });
}

std::shared_ptr<SimulatedPeripheral> SimulatedCentralBackend::connectedPeripheral(
    const std::string& id) const {
  auto peripheral = air_->find(id);
  // Linked means the peripheral's central_ is this very backend; a peripheral linked to another
  // backend counts as not connected here.
  if (!peripheral || peripheral->central_.lock().get() != this) return nullptr;
  return peripheral;
}

std::vector<PeripheralRecord> SimulatedCentralBackend::connectedPeripherals(
    const std::vector<Uuid>& services) {
  std::vector<PeripheralRecord> found;
  if (air_->state() != ManagerState::PoweredOn) return found;
  for (const auto& peripheral : air_->peripherals()) {
    // A peripheral that reports a link or is held by the system is listed if its service database,
    // not its advertisement, offers one of the services.
    if (!peripheral->isConnected() && !peripheral->isHeldBySystem()) continue;
    if (offersAny(*peripheral, services, false))
      found.push_back({peripheral->identifier(), peripheral->name()});
  }
  return found;
}

// --- GATT
// --------------------------------------------------------------------------------------------------

void SimulatedCentralBackend::discoverServices(const std::string& id,
                                               const std::optional<std::vector<Uuid>>& services) {
  auto peripheral = connectedPeripheral(id);
  if (!peripheral) return;
  std::vector<ServiceRecord> found;
  for (const auto& entry : peripheral->services()) {
    // An unset filter takes every service. An empty list takes none, and the empty result is still
    // reported.
    if (!services || std::find(services->begin(), services->end(), entry.uuid) != services->end())
      found.push_back({entry.handle, entry.uuid});
  }
  later(0, [id, found](CentralBackendEvents& events) {
    events.backendServicesDiscovered(id, found, std::nullopt);
  });
}

void SimulatedCentralBackend::discoverCharacteristics(
    const std::string& id, std::uint32_t serviceHandle,
    const std::optional<std::vector<Uuid>>& characteristics) {
  auto peripheral = connectedPeripheral(id);
  if (!peripheral) return;
  std::vector<CharacteristicRecord> found;
  for (const auto& service : peripheral->services()) {
    // An unknown service handle leaves the list empty, and that empty list is still reported with
    // no error.
    if (service.handle != serviceHandle) continue;
    for (const auto& entry : service.characteristics) {
      if (!characteristics ||
          std::find(characteristics->begin(), characteristics->end(), entry.uuid) != characteristics->end())
        found.push_back({entry.handle, entry.uuid, entry.properties});
    }
  }
  later(0, [id, serviceHandle, found](CentralBackendEvents& events) {
    events.backendCharacteristicsDiscovered(id, serviceHandle, found, std::nullopt);
  });
}

void SimulatedCentralBackend::readValue(const std::string& id, std::uint32_t characteristicHandle) {
  auto peripheral = connectedPeripheral(id);
  if (!peripheral) return;
  const auto* entry = peripheral->characteristic(characteristicHandle);
  if (!entry) return;
  // The value is copied now, so a change to the database before the task runs does not alter this
  // answer.
  const platform::Data value = entry->value;
  later(0, [id, characteristicHandle, value](CentralBackendEvents& events) {
    events.backendValueUpdated(id, characteristicHandle, value, std::nullopt);
  });
}

void SimulatedCentralBackend::writeValue(const std::string& id, std::uint32_t characteristicHandle,
                                         const platform::Data& value, WriteType type) {
  auto peripheral = connectedPeripheral(id);
  if (!peripheral) return;
  const auto* entry = peripheral->characteristic(characteristicHandle);
  if (!entry) return;
  const Uuid uuid = entry->uuid;
  // The write reaches the peripheral's handler by characteristic UUID, in its own task, which is
  // posted before the acknowledgement.
  std::weak_ptr<SimulatedPeripheral> target = peripheral;
  std::weak_ptr<SimulatedCentralBackend> weak = weak_from_this();
  platform::RunLoop::main().post([target, weak, uuid, value] {
    auto device = target.lock();
    auto self = weak.lock();
    // A write still in the air when the link drops never arrives.
    if (!device || !self || device->central_.lock() != self) return;
    if (device->writeHandler_) device->writeHandler_(uuid, value);
  });
  // Only WithResponse writes are acknowledged; a WithoutResponse write gets no report.
  if (type == WriteType::WithResponse) {
    later(0, [id, characteristicHandle](CentralBackendEvents& events) {
      events.backendValueWritten(id, characteristicHandle, std::nullopt);
    });
  }
}

void SimulatedCentralBackend::setNotifyValue(const std::string& id, std::uint32_t characteristicHandle,
                                             bool enabled) {
  auto peripheral = connectedPeripheral(id);
  if (!peripheral) return;
  const auto* entry = peripheral->characteristic(characteristicHandle);
  if (!entry) return;
  OptionalError error;
  // A characteristic with neither notify nor indicate gets kNotNotifiable. Its subscriptions are
  // left unchanged, and the reply still echoes the requested enabled value.
  if ((entry->properties & (kPropertyNotify | kPropertyIndicate)) == 0) {
    error = kNotNotifiable;
  } else if (enabled) {
    peripheral->subscriptions_.insert(entry->uuid);
  } else {
    peripheral->subscriptions_.erase(entry->uuid);
  }
  later(0, [id, characteristicHandle, enabled, error](CentralBackendEvents& events) {
    events.backendNotificationStateUpdated(id, characteristicHandle, enabled, error);
  });
}

void SimulatedCentralBackend::readRSSI(const std::string& id) {
  auto peripheral = connectedPeripheral(id);
  if (!peripheral) {
    // Unlike the other GATT calls, a request for a peripheral not linked here still gets an
    // answer: an RSSI of 0 with kNotConnected.
    later(0, [id](CentralBackendEvents& events) { events.backendRSSIRead(id, 0, kNotConnected); });
    return;
  }
  const int rssi = peripheral->rssi();
  later(0, [id, rssi](CentralBackendEvents& events) { events.backendRSSIRead(id, rssi, std::nullopt); });
}

void SimulatedCentralBackend::notified(const SimulatedPeripheral& peripheral, std::uint32_t handle,
                                       const platform::Data& value) {
  const std::string id = peripheral.identifier();
  // A notification reaches the central as an ordinary value update with no error.
  later(0, [id, handle, value](CentralBackendEvents& events) {
    events.backendValueUpdated(id, handle, value, std::nullopt);
  });
}

}  // namespace ble
