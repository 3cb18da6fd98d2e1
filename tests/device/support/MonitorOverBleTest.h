#pragma once
// The whole Bluetooth LE road on the virtual clock: the hub with the real central (BTLEController) on the
// simulated radio, the KA10L driver owner, and a simulated KA10L in range. Records the notifications a test
// asks for and whatever the driver's blocks receive.

#include <memory>
#include <string>
#include <vector>

#include "device/btle/BTLEController.h"
#include "device/hub/BasicCommunicationObject.h"
#include "device/ka10l/KA10LController.h"
#include "platform/ble/simulated/SimulatedAir.h"
#include "platform/ui/app/Window.h"
#include "platform/ui/testing/UiDriver.h"
#include "tests/device/support/DeviceHubTest.h"
#include "tests/device/support/RecordedNotifications.h"
#include "tools/monitor-sim/ka10l/SimulatedKA10L.h"

namespace devicetest {

// What a driver's blocks received.
struct BlockLog {
  std::vector<int> pressures;
  std::vector<std::vector<double>> wavesWithHeart;
  std::vector<std::vector<double>> wavesNoHeart;
  std::vector<platform::Value> results;
  std::vector<int> errors;
  std::vector<int> energies;
  int stopConfirmations = 0;
};

class MonitorOverBleTest : public nxtest::TestEnvironment, public RecordedNotifications {
 protected:
  void SetUp() override;

  // Starts the KA10L search and runs until "DeviceConnect" (false when it does not come in `limit` s).
  bool connectMonitor(double limit = 10);
  // The driver of the simulated monitor, or nullptr.
  std::shared_ptr<KA10L> driver() const;
  // Starts a measurement whose blocks write into `log`.
  void startMeasurement(const std::shared_ptr<BlockLog>& log);
  // Runs the clock until `done` or `limit` seconds.
  bool runUntil(const std::function<bool()>& done, double limit = 30);

  std::shared_ptr<ble::SimulatedAir> air_;
  std::shared_ptr<BasicCommunicationObject> hub_;
  std::shared_ptr<BTLEController> central_;
  std::shared_ptr<KA10LController> controller_;
  std::shared_ptr<monitorsim::SimulatedKA10L> monitor_;
  std::shared_ptr<ui::Window> window_;
  ui::testing::UiDriver ui_;
};

}  // namespace devicetest
