/*
 * Sets up the Bluetooth LE path: the installed factory builds a BTLEController from whatever flag
 * it is given and no accessory or Wi-Fi transport, then the KA10L driver owner, the hub, and a
 * simulated monitor placed in the simulated radio; connect and disconnect notifications are
 * recorded. connectMonitor starts the search and runs the virtual clock until a new connect is
 * posted; driver finds the driver for the monitor's peripheral id, and startMeasurement routes
 * that driver's blocks into a BlockLog.
 */
#include "tests/device/support/MonitorOverBleTest.h"

#include "device/protocol/DeviceNotificationNames.h"
#include "platform/foundation/RunLoop.h"

namespace devicetest {

void MonitorOverBleTest::SetUp() {
  nxtest::TestEnvironment::SetUp();
  window_ = std::make_shared<ui::Window>();
  window_->makeKeyAndVisible();
  air_ = ble::SimulatedAir::shared();
  DeviceTransports::install([](std::uint8_t flag) {
    return DeviceTransports{nullptr, nullptr, BTLEController::initWithBleFlag(flag)};
  });
  controller_ = KA10LController::shareKA10LController();
  hub_ = BasicCommunicationObject::basicCommunicationObject();
  // Null when the hub's controller is not a BTLEController.
  central_ = std::dynamic_pointer_cast<BTLEController>(hub_->btleController());
  monitor_ = monitorsim::SimulatedKA10L::make();
  monitor_->placeIn(air_);
  record(kDeviceConnectNotification);
  record(kDeviceDisconnectNotification);
}

bool MonitorOverBleTest::runUntil(const std::function<bool()>& done, double limit) {
  return platform::RunLoop::main().advanceUntil(done, limit);
}

bool MonitorOverBleTest::connectMonitor(double limit) {
  // Counting beforehand means only a connect posted after this call ends the wait.
  const std::size_t before = posted(kDeviceConnectNotification).size();
  hub_->startKA10L();
  const bool connected = runUntil([&] { return posted(kDeviceConnectNotification).size() > before; }, limit);
  runUntilIdle();
  return connected;
}

std::shared_ptr<KA10L> MonitorOverBleTest::driver() const {
  for (const auto& candidate : controller_->getAllCurrentKA10LInstace()) {
    if (candidate->currentUUID() == monitor_->identity().peripheralID) return candidate;
  }
  return nullptr;
}

void MonitorOverBleTest::startMeasurement(const std::shared_ptr<BlockLog>& log) {
  auto doubles = [](const platform::Value& array) {
    std::vector<double> values;
    for (const platform::Value& v : array.array()) values.push_back(v.doubleValue());
    return values;
  };
  // Each block captures the log's shared_ptr, keeping it alive as long as the driver keeps the
  // blocks; the pressure block keeps only the first element.
  driver()->commandStartMeasure(
      [log](const platform::Value& a) { log->pressures.push_back(a[0].intValue()); },
      [log, doubles](const platform::Value& a) { log->wavesWithHeart.push_back(doubles(a)); },
      [log, doubles](const platform::Value& a) { log->wavesNoHeart.push_back(doubles(a)); },
      [log](const platform::Value& result) { log->results.push_back(result); },
      [log](std::int32_t code) { log->errors.push_back(code); });
}

}  // namespace devicetest
