#pragma once
// The KA10L upper-arm monitor as a simulated Bluetooth LE peripheral: it advertises its service with the
// manufacturer data of its address, serves the device-information characteristics, speaks the device
// protocol through a SimulatedDevice (authentication with the configured BPV24 key, acknowledgements,
// segments), and answers the monitor's commands: battery, clock, Bluetooth and offline settings, start and
// stop of a measurement (played from a KA10LMeasurementScript), and the download of its stored readings.
//
// Commands the phone's frames may carry and what the monitor answers (A1 = product type):
//   20 battery -> A1 20 level          21 clock -> A1 21 00 00 00 00 flags     24 offline -> A1 24 vv
//   25 Bluetooth -> A1 25 vv           31 start -> A1 30 00 and the stream     37 stop -> A1 37 00
//   40 count -> A1 40 01 n             41 next records -> A1 41 01 more, up to 3 readings of 8 bytes
// The phone's answers to the monitor's frames (A1 and a command byte) are only recorded.

#include <array>
#include <cstdint>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "platform/ble/simulated/SimulatedAir.h"
#include "platform/ble/simulated/SimulatedPeripheral.h"
#include "platform/foundation/Lifetime.h"
#include "tools/monitor-sim/SimulatedDevice.h"
#include "tools/monitor-sim/ka10l/KA10LMeasurementScript.h"

namespace monitorsim {

struct KA10LIdentity {
  std::string peripheralID = "6E7F1D3A-2B4C-4D5E-8F90-A1B2C3D4E5F6";
  std::string name = "KA10L 11070";
  // Advertised after the company identifier and served as the serial number.
  std::array<std::uint8_t, 6> address = {0xA1, 0xB2, 0xC3, 0xD4, 0xE5, 0xF6};
  std::uint16_t companyID = 0x0A6B;
  std::string modelNumber = "KA10L 11070";
  std::string firmwareVersion = "102";
  std::string hardwareVersion = "100";
  std::string bluetoothFirmwareVersion = "201";
  std::string manufacturer = "Nuvexa";
  std::string protocolString = "com.vandu.BPV24";
  std::string deviceName = "KA10L";
};

using KA10LStoredRecord = std::array<std::uint8_t, 8>;

class SimulatedKA10L : public std::enable_shared_from_this<SimulatedKA10L> {
  // Explicit, so that `{}` cannot make one outside the class.
  struct Key {
    explicit Key() = default;
  };

 public:
  // A monitor answering with the configured key; it advertises once placed in the air.
  static std::shared_ptr<SimulatedKA10L> make(KA10LIdentity identity = {});

  // Brings it in range of the phone's (simulated) radio, advertising.
  void placeIn(const std::shared_ptr<ble::SimulatedAir>& air);

  const KA10LIdentity& identity() const { return identity_; }
  // The address as the phone writes it: 12 upper-case hexadecimal digits.
  std::string serialNumber() const;
  ble::SimulatedPeripheral& peripheral() { return *peripheral_; }
  SimulatedDevice& device() { return *device_; }

  // --- What the monitor holds
  void setBatteryLevel(int level) { batteryLevel_ = level; }
  // Clock answer flags: bit 0 Bluetooth function present, 1 on, 2 offline function present, 3 on.
  void setClockFlags(std::uint8_t flags) { clockFlags_ = flags; }
  void setAngle(int angle, int hand) {
    angle_ = angle;
    hand_ = hand;
  }
  void setStoredRecords(std::vector<KA10LStoredRecord> records);
  static KA10LStoredRecord storedRecord(int year, int month, int day, int hour, int minute,
                                        const KA10LReading& reading);
  void setMeasurementScript(KA10LMeasurementScript script) { script_ = std::move(script); }
  KA10LMeasurementScript& measurementScript() { return script_; }
  // Commands received but never answered (the phone then times out).
  std::set<std::uint8_t>& unansweredCommands() { return unanswered_; }

  // --- The monitor's own actions
  void powerOff();
  void powerOn();
  // A frame of the monitor's own that wants the phone's answer (one segment, state 0).
  void sendAnswerable(const platform::Data& payload);

  // --- What it saw
  bool isConnected() const { return peripheral_->isConnected(); }
  bool isMeasuring() const { return measuring_; }
  int measurementsStarted() const { return measurementsStarted_; }
  // The phone's clock setting: yy MM dd HH mm ss.
  const platform::Data& clockSetting() const { return clockSetting_; }
  int bluetoothSetting() const { return bluetoothSetting_; }
  int offlineSetting() const { return offlineSetting_; }
  // The command bytes of the phone's answers to the monitor's frames, in order.
  const std::vector<std::uint8_t>& answersFromPhone() const { return answersFromPhone_; }

  // Made only through make() (Key is private).
  SimulatedKA10L(Key, KA10LIdentity identity);

 private:
  void buildPeripheral();
  void handleCommand(const platform::Data& payload);
  void startMeasurement(bool withAngle);
  void abortMeasurement();
  void after(double delay, std::function<void(SimulatedKA10L&)> step);
  void playInflation(std::size_t step);
  void playDeflation(int packet);
  void playEnding();
  void answerNextRecords();

  KA10LIdentity identity_;
  std::shared_ptr<ble::SimulatedPeripheral> peripheral_;
  std::shared_ptr<SimulatedDevice> device_;
  bool droppingLink_ = false;

  int batteryLevel_ = 85;
  std::uint8_t clockFlags_ = 0x03;
  int angle_ = 30;
  int hand_ = 45;
  std::vector<KA10LStoredRecord> records_;
  std::size_t nextRecord_ = 0;
  KA10LMeasurementScript script_;
  std::set<std::uint8_t> unanswered_;

  bool measuring_ = false;
  std::uint64_t run_ = 0;
  int measurementsStarted_ = 0;
  platform::Data clockSetting_;
  int bluetoothSetting_ = -1;
  int offlineSetting_ = -1;
  std::vector<std::uint8_t> answersFromPhone_;
  platform::Lifetime lifetime_;
};

}  // namespace monitorsim
