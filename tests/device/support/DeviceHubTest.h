#pragma once
// A fresh hub per test, connected through loopback transports to simulated devices, with every device
// notification recorded.

#include <memory>
#include <string>
#include <vector>

#include "device/hub/BasicCommunicationObject.h"
#include "tests/device/support/LoopbackTransports.h"
#include "tests/device/support/RecordedNotifications.h"
#include "tests/support/TestEnvironment.h"
#include "tools/monitor-sim/SimulatedDevice.h"

namespace devicetest {

inline constexpr char kMonitorID[] = "6E7F1D3A-2B4C-4D5E-8F90-A1B2C3D4E5F6";
inline constexpr char kSecondMonitorID[] = "0A1B2C3D-4E5F-4061-8273-94A5B6C7D8E9";
inline constexpr char kKA10LProtocol[] = "com.vandu.BPV24";

class DeviceHubTest : public nxtest::TestEnvironment, public RecordedNotifications {
 protected:
  void SetUp() override;

  // A simulated device answering with the key at that configuration path.
  std::shared_ptr<monitorsim::SimulatedDevice> makeDevice(monitorsim::Link link, std::uint8_t productType,
                                                          const std::string& keyPath);
  // A simulated KA10L on Bluetooth LE, attached under `id` (its session opens at once).
  std::shared_ptr<monitorsim::SimulatedDevice> attachMonitor(const std::string& id = kMonitorID);
  // Attaches a monitor and runs the clock until the hub has authenticated it.
  std::shared_ptr<monitorsim::SimulatedDevice> attachAuthenticatedMonitor(const std::string& id = kMonitorID);
  static platform::Value monitorRecord();

  std::shared_ptr<LoopbackBleTransport> ble_;
  std::shared_ptr<LoopbackAccessoryTransport> accessory_;
  std::shared_ptr<LoopbackWifiTransport> wifi_;
  std::shared_ptr<BasicCommunicationObject> hub_;
};

platform::Data bytes(std::initializer_list<int> values);
std::string hex(const platform::Data& data);

}  // namespace devicetest
