/*
 * Plays the KA10L upper-arm monitor as a simulated Bluetooth LE peripheral, wired to a
 * SimulatedDevice that handles the protocol framing. Writes to the receive characteristic go to
 * the device. Decoded payloads come back through handleCommand, where byte 1 is the command and
 * any later bytes are its arguments. A measurement runs as a chain of delayed steps through
 * after(): zeroing, inflation frames, deflation wave packets, then the scripted ending. Each step
 * checks measuring_ and the run_ number it was scheduled under, so a stop, an abort or a new start
 * cancels every step still pending.
 */
#include "tools/monitor-sim/ka10l/SimulatedKA10L.h"

#include <algorithm>
#include <cstdio>

#include "platform/foundation/Log.h"
#include "platform/foundation/RunLoop.h"
#include "tools/monitor-sim/SimKeys.h"
#include "tools/monitor-sim/ka10l/MonitorCommand.h"

namespace monitorsim {
namespace {

// The first byte of every frame this monitor builds.
constexpr std::uint8_t kProductType = 0xA1;
// Readings per answer to 0x41; the answer's fourth byte says whether more remain.
constexpr std::size_t kRecordsPerBatch = 3;
// A start whose fourth argument (payload byte 5) equals this also gets the angle frame after
// zeroing.
constexpr std::uint8_t kAngleVariant = 0x39;

const char kService[] = "636F6D2E-7661-6E64-752E-425056323400";
const char kSendCharacteristic[] = "7365642E-7661-6E64-752E-425056323400";
const char kReceiveCharacteristic[] = "7265632E-7661-6E64-752E-425056323400";

ble::Uuid uuid(const char* text) {
  return *ble::Uuid::fromString(text);
}

platform::Data textValue(const std::string& text) {
  return platform::Data(text.begin(), text.end());
}

}  // namespace

std::shared_ptr<SimulatedKA10L> SimulatedKA10L::make(KA10LIdentity identity) {
  auto monitor = std::make_shared<SimulatedKA10L>(Key{}, std::move(identity));
  // buildPeripheral runs here rather than in the constructor because weak_from_this() is empty
  // until a shared_ptr owns the object.
  monitor->buildPeripheral();
  return monitor;
}

// Without a configured key the error is logged and the device is still built, with
// settings.authKey left at its default.
SimulatedKA10L::SimulatedKA10L(Key, KA10LIdentity identity) : identity_(std::move(identity)) {
  DeviceSettings settings;
  settings.link = Link::BluetoothLE;
  settings.productType = kProductType;
  if (auto key = configuredDeviceKey("deviceKeys.bluetoothLE.BPV24")) {
    settings.authKey = *key;
  } else {
    platform::logError("simulated KA10L: no BPV24 device key is configured");
  }
  device_ = std::make_shared<SimulatedDevice>(settings);
}

std::string SimulatedKA10L::serialNumber() const {
  char digits[13];
  const auto& a = identity_.address;
  // The buffer holds 12 hex digits plus the terminator; the default address gives "A1B2C3D4E5F6".
  std::snprintf(digits, sizeof digits, "%02X%02X%02X%02X%02X%02X", a[0], a[1], a[2], a[3], a[4], a[5]);
  return digits;
}

void SimulatedKA10L::buildPeripheral() {
  peripheral_ = std::make_shared<ble::SimulatedPeripheral>(identity_.peripheralID, identity_.name);

  ble::AdvertisementData advertisement;
  advertisement.localName = identity_.name;
  advertisement.serviceUuids = {uuid(kService)};
  // Company ID low byte first, then the six address bytes: the default identity gives 6B 0A A1 B2
  // C3 D4 E5 F6.
  advertisement.manufacturerData = {static_cast<std::uint8_t>(identity_.companyID & 0xFF),
                                    static_cast<std::uint8_t>(identity_.companyID >> 8)};
  advertisement.manufacturerData.insert(advertisement.manufacturerData.end(), identity_.address.begin(),
                                        identity_.address.end());
  peripheral_->setAdvertisement(advertisement);

  const ble::Uuid information = ble::Uuid::from16Bit(0x180A);
  peripheral_->addService(information);
  // Captures by reference, so it is only called within this function.
  auto readable = [&](std::uint16_t characteristic, platform::Data value) {
    peripheral_->addCharacteristic(information, ble::Uuid::from16Bit(characteristic), ble::kPropertyRead,
                                   std::move(value));
  };
  readable(0x2A24, textValue(identity_.modelNumber));
  readable(0x2A25, platform::Data(identity_.address.begin(), identity_.address.end()));
  readable(0x2A26, textValue(identity_.firmwareVersion));
  readable(0x2A27, textValue(identity_.hardwareVersion));
  readable(0x2A28, textValue(identity_.bluetoothFirmwareVersion));
  readable(0x2A29, textValue(identity_.manufacturer));
  readable(0xFF01, textValue(identity_.protocolString));
  readable(0xFF02, textValue(identity_.deviceName));

  peripheral_->addService(uuid(kService));
  peripheral_->addCharacteristic(uuid(kService), uuid(kSendCharacteristic), ble::kPropertyNotify);
  peripheral_->addCharacteristic(uuid(kService), uuid(kReceiveCharacteristic),
                                 ble::kPropertyWrite | ble::kPropertyWriteWithoutResponse);

  // The handlers hold weak pointers so that the peripheral and device they are stored in do not
  // keep the monitor alive.
  std::weak_ptr<SimulatedKA10L> weak = weak_from_this();
  peripheral_->setWriteHandler([weak](const ble::Uuid& characteristic, const platform::Data& value) {
    auto self = weak.lock();
    // Writes to any other characteristic are ignored.
    if (self && characteristic == uuid(kReceiveCharacteristic)) self->device_->receive(value);
  });
  peripheral_->setConnectionHandler([weak](bool connected) {
    auto self = weak.lock();
    if (!self || connected) return;
    // The phone's side went away: the protocol session ends with the link.
    self->abortMeasurement();
    // Stops the device's disconnect handler, which runs from inside disconnect(), from
    // disconnecting the peripheral that is already going away.
    self->droppingLink_ = true;
    self->device_->disconnect();
    self->droppingLink_ = false;
  });
  device_->setOutput([weak](const platform::Data& frame) {
    if (auto self = weak.lock()) self->peripheral_->notify(uuid(kSendCharacteristic), frame);
  });
  // A disconnect started on the protocol side drops the radio link too, unless the link is what
  // triggered it.
  device_->setDisconnectHandler([weak] {
    auto self = weak.lock();
    if (!self || self->droppingLink_) return;
    self->abortMeasurement();
    self->peripheral_->disconnect();
  });
  device_->setCommandHandler([weak](const platform::Data& payload) {
    if (auto self = weak.lock()) self->handleCommand(payload);
  });
  // Advertising is on from the start; the phone sees it only once placeIn has added the peripheral
  // to the air.
  peripheral_->setAdvertising(true);
}

void SimulatedKA10L::placeIn(const std::shared_ptr<ble::SimulatedAir>& air) {
  air->add(peripheral_);
}

void SimulatedKA10L::powerOff() {
  abortMeasurement();
  peripheral_->setAdvertising(false);
  peripheral_->disconnect();
}

void SimulatedKA10L::powerOn() {
  peripheral_->setAdvertising(true);
}

// --- Commands
// -----------------------------------------------------------------------------------------------

void SimulatedKA10L::handleCommand(const platform::Data& payload) {
  if (payload.size() < 2) return;
  const std::uint8_t command = payload[1];
  // Arguments missing from a short payload read as 0.
  auto argument = [&](std::size_t i) -> std::uint8_t { return payload.size() > 2 + i ? payload[2 + i] : 0; };
  // A bare product type and command byte is the phone's answer to one of the monitor's frames; it
  // is recorded and gets no reply.
  if (payload.size() == 2) {
    answersFromPhone_.push_back(command);
    return;
  }
  // Commands listed here are dropped without a reply, so the phone waits until it times out.
  if (unanswered_.contains(command)) return;
  switch (static_cast<MonitorCommand>(command)) {
    case MonitorCommand::Battery:
      device_->answer({kProductType, command, static_cast<std::uint8_t>(batteryLevel_)});
      return;
    case MonitorCommand::Clock:
      clockSetting_.assign(payload.begin() + 2, payload.end());
      device_->answer({kProductType, command, 0x00, 0x00, 0x00, 0x00, clockFlags_});
      return;
    case MonitorCommand::OfflineSetting:
      offlineSetting_ = argument(0);
      device_->answer({kProductType, command, argument(0)});
      return;
    case MonitorCommand::BluetoothSetting:
      bluetoothSetting_ = argument(0);
      device_->answer({kProductType, command, argument(0)});
      return;
    case MonitorCommand::Start:
      // The zeroing reply goes out first, then the stream begins. A start during a measurement
      // restarts it, because startMeasurement bumps run_.
      device_->answer({kProductType, code(MonitorCommand::Zeroing), 0x00});
      startMeasurement(argument(3) == kAngleVariant);
      return;
    case MonitorCommand::Stop:
      abortMeasurement();
      device_->answer({kProductType, command, 0x00});
      return;
    case MonitorCommand::StoredCount:
      // The count resets the record cursor, so the next 0x41 starts from the first reading; the
      // count is one byte.
      nextRecord_ = 0;
      device_->answer({kProductType, command, 0x01, static_cast<std::uint8_t>(records_.size())});
      return;
    case MonitorCommand::StoredRecords:
      answerNextRecords();
      return;
    default:
      return;
  }
}

// Goes through sendSegmented, unlike wave packets, which use device_->send and want no answer.
void SimulatedKA10L::sendAnswerable(const platform::Data& payload) {
  device_->sendSegmented(payload);
}

void SimulatedKA10L::setStoredRecords(std::vector<KA10LStoredRecord> records) {
  records_ = std::move(records);
  nextRecord_ = 0;
}

KA10LStoredRecord SimulatedKA10L::storedRecord(int year, int month, int day, int hour, int minute,
                                               const KA10LReading& reading) {
  // Byte 0 holds year minus 2000 in 7 bits and the irregular flag in bit 7. The next bytes are the
  // difference between systolic and diastolic, then diastolic and pulse. Example: 2024 irregular
  // gives 0x98, and 120/80 gives 40, 80.
  return {static_cast<std::uint8_t>(((year - 2000) & 0x7F) | (reading.irregular ? 0x80 : 0)),
          static_cast<std::uint8_t>(month),
          static_cast<std::uint8_t>(day),
          static_cast<std::uint8_t>(hour),
          static_cast<std::uint8_t>(minute),
          static_cast<std::uint8_t>(reading.systolic - reading.diastolic),
          static_cast<std::uint8_t>(reading.diastolic),
          static_cast<std::uint8_t>(reading.pulse)};
}

void SimulatedKA10L::answerNextRecords() {
  // With 7 records the batches are 0-2 and 3-5 with more=1, then 6 with more=0. Further requests
  // give an empty batch with more=0 until a count resets the cursor.
  const std::size_t end = std::min(records_.size(), nextRecord_ + kRecordsPerBatch);
  platform::Data payload = {kProductType, code(MonitorCommand::StoredRecords), 0x01,
                            static_cast<std::uint8_t>(end < records_.size() ? 1 : 0)};
  for (std::size_t i = nextRecord_; i < end; ++i)
    payload.insert(payload.end(), records_[i].begin(), records_[i].end());
  nextRecord_ = end;
  device_->answer(payload);
}

// --- The measurement
// ----------------------------------------------------------------------------------------

void SimulatedKA10L::after(double delay, std::function<void(SimulatedKA10L&)> step) {
  std::weak_ptr<SimulatedKA10L> weak = weak_from_this();
  // The run number at scheduling time; abortMeasurement or a new start bumps run_, so this step is
  // skipped.
  const std::uint64_t run = run_;
  platform::dispatchMainAfter(delay, [weak, run, step = std::move(step)] {
    auto self = weak.lock();
    if (self && self->measuring_ && self->run_ == run) step(*self);
  });
}

void SimulatedKA10L::startMeasurement(bool withAngle) {
  // Bumping first invalidates any step still pending from an earlier measurement.
  ++run_;
  measuring_ = true;
  ++measurementsStarted_;
  after(script_.zeroingTime, [withAngle](SimulatedKA10L& self) {
    self.sendAnswerable({kProductType, code(MonitorCommand::ZeroingDone), 0x00});
    if (withAngle) {
      self.sendAnswerable({kProductType, code(MonitorCommand::Angle), static_cast<std::uint8_t>(self.angle_),
                           static_cast<std::uint8_t>(self.hand_)});
    }
    // The first cuff pressure frame follows one frame interval after zeroing completes.
    self.after(self.script_.frameInterval, [](SimulatedKA10L& next) { next.playInflation(0); });
  });
}

void SimulatedKA10L::abortMeasurement() {
  measuring_ = false;
  ++run_;
}

void SimulatedKA10L::playInflation(std::size_t step) {
  // Deflation starts in this same step, with no extra delay after the last inflation frame.
  if (step >= script_.inflation.size()) {
    playDeflation(0);
    return;
  }
  const std::uint16_t raw = ka10lRawPressure(script_.inflation[step]);
  sendAnswerable({kProductType, code(MonitorCommand::CuffPressure), static_cast<std::uint8_t>(raw >> 8),
                  static_cast<std::uint8_t>(raw)});
  after(script_.frameInterval, [step](SimulatedKA10L& self) { self.playInflation(step + 1); });
}

void SimulatedKA10L::playDeflation(int packet) {
  // packetsBeforeEnding only cuts the stream short. Pressures are still spread over all
  // wavePackets, so an early ending leaves the cuff above deflatedPressure.
  const int packets = script_.packetsBeforeEnding >= 0
                          ? std::min(script_.packetsBeforeEnding, script_.wavePackets)
                          : script_.wavePackets;
  if (packet >= packets) {
    playEnding();
    return;
  }
  const int top = script_.inflation.empty() ? 0 : script_.inflation.back();
  // Integer steps from the top down to deflatedPressure. With the default 185 and 60 over 30
  // packets, packet 0 gives 185 - 125*1/30 = 181 and packet 29 gives 60.
  const int pressure =
      top - (top - script_.deflatedPressure) * (packet + 1) / std::max(script_.wavePackets, 1);
  // With heartbeatEvery 4, packets 3, 7, 11 and so on (numbered 4, 8, 12) carry the beat; 0 or
  // less means no beat packets.
  const bool heartbeat = script_.heartbeatEvery > 0 && (packet + 1) % script_.heartbeatEvery == 0;
  const std::uint16_t raw = ka10lRawPressure(pressure);
  platform::Data payload = {kProductType,
                            code(heartbeat ? MonitorCommand::WavePacketWithBeat : MonitorCommand::WavePacket),
                            static_cast<std::uint8_t>((packet + 1) % 256),
                            static_cast<std::uint8_t>(raw >> 8), static_cast<std::uint8_t>(raw)};
  for (std::uint8_t sample : ka10lWaveSamples(script_, packet)) payload.push_back(sample);
  // Wave packets are sent without waiting for the phone's answer.
  device_->send(payload);
  after(script_.frameInterval, [packet](SimulatedKA10L& self) { self.playDeflation(packet + 1); });
}

void SimulatedKA10L::playEnding() {
  const KA10LReading& r = script_.result;
  switch (script_.ending) {
    case KA10LEnding::Result:
      // Clearing measuring_ before the final frame makes any step still queued do nothing.
      measuring_ = false;
      sendAnswerable({kProductType, code(MonitorCommand::Result),
                      static_cast<std::uint8_t>(r.systolic - r.diastolic),
                      static_cast<std::uint8_t>(r.diastolic), static_cast<std::uint8_t>(r.pulse),
                      static_cast<std::uint8_t>(r.irregular ? 1 : 0)});
      return;
    case KA10LEnding::MonitorError:
      measuring_ = false;
      sendAnswerable(
          {kProductType, code(MonitorCommand::Error), static_cast<std::uint8_t>(script_.monitorErrorNumber)});
      return;
    case KA10LEnding::StopByMonitor:
      measuring_ = false;
      sendAnswerable({kProductType, code(MonitorCommand::StoppedByMonitor), 0x00});
      return;
    case KA10LEnding::Silence:
      measuring_ = false;
      return;
    case KA10LEnding::Disconnect:
      // The link drops but the peripheral keeps advertising, unlike PowerOff.
      abortMeasurement();
      peripheral_->disconnect();
      return;
    case KA10LEnding::PowerOff:
      // powerOff also stops advertising, so the phone cannot find it again until powerOn.
      powerOff();
      return;
  }
}

}  // namespace monitorsim
