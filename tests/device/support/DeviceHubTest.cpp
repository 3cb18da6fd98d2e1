/*
 * Builds a fresh hub per test whose transports are loopback links, plus helpers that make
 * simulated devices with configured keys and attach them over the Bluetooth LE loopback. SetUp
 * must run first: it creates the three loopbacks and installs the transport factory before the hub
 * is made. attachMonitor posts the open-session announcement at once, and
 * attachAuthenticatedMonitor then advances the virtual clock until the hub reports that id
 * authenticated.
 */
#include "tests/device/support/DeviceHubTest.h"

#include <cstdio>

#include "device/protocol/DeviceNotificationNames.h"
#include "platform/foundation/RunLoop.h"
#include "tools/monitor-sim/SimKeys.h"

namespace devicetest {

void DeviceHubTest::SetUp() {
  nxtest::TestEnvironment::SetUp();
  ble_ = std::make_shared<LoopbackBleTransport>();
  accessory_ = std::make_shared<LoopbackAccessoryTransport>();
  wifi_ = std::make_shared<LoopbackWifiTransport>();
  // The factory ignores its flag byte and always hands back these three shared loopbacks, in
  // accessory, Wi-Fi, Bluetooth LE order.
  DeviceTransports::install([ble = ble_, accessory = accessory_, wifi = wifi_](std::uint8_t) {
    return DeviceTransports{accessory, wifi, ble};
  });
  hub_ = BasicCommunicationObject::basicCommunicationObject();
}

std::shared_ptr<monitorsim::SimulatedDevice> DeviceHubTest::makeDevice(monitorsim::Link link,
                                                                       std::uint8_t productType,
                                                                       const std::string& keyPath) {
  monitorsim::DeviceSettings settings;
  settings.link = link;
  settings.productType = productType;
  auto key = monitorsim::configuredDeviceKey(keyPath);
  // A missing key fails the test naming the path, yet a device without a key is still returned so
  // the test can go on.
  EXPECT_TRUE(key) << keyPath;
  if (key) settings.authKey = *key;
  return std::make_shared<monitorsim::SimulatedDevice>(settings);
}

platform::Value DeviceHubTest::monitorRecord() {
  return platform::Value::makeDictionary({{"ModelNumber", "KA10L 11070"},
                                          {"SerialNumber", "A1B2C3D4E5F6"},
                                          {"FirmwareVersion", "1.0.2"},
                                          {"HardwareVersion", "1.0.0"},
                                          {"BTFirmwareVersion", "2.0.1"},
                                          {"Manufacture", "Nuvexa"},
                                          {"ProtocolString", kKA10LProtocol},
                                          {"DeviceName", "KA10L"}});
}

std::shared_ptr<monitorsim::SimulatedDevice> DeviceHubTest::attachMonitor(const std::string& id) {
  auto monitor = makeDevice(monitorsim::Link::BluetoothLE, 0xA1, "deviceKeys.bluetoothLE.BPV24");
  ble_->attach(id, monitorRecord(), monitor);
  return monitor;
}

std::shared_ptr<monitorsim::SimulatedDevice> DeviceHubTest::attachAuthenticatedMonitor(
    const std::string& id) {
  auto monitor = attachMonitor(id);
  auto hub = hub_;
  // Waits at most 5 s of virtual time; the idle run after it drains work queued by the
  // authentication itself.
  EXPECT_TRUE(platform::RunLoop::main().advanceUntil([&] { return hub->isAuthenticated(id); }, 5.0));
  runUntilIdle();
  return monitor;
}

platform::Data bytes(std::initializer_list<int> values) {
  platform::Data data;
  // Each value is cut to its low byte, so 0x1FF and -1 both become 0xFF.
  for (int v : values) data.push_back(static_cast<std::uint8_t>(v));
  return data;
}

std::string hex(const platform::Data& data) {
  std::string text;
  for (std::uint8_t b : data) {
    char two[4];
    // Four bytes hold a space, two digits and the terminator; only the first byte has no leading
    // space, so {0x0A, 0xFF} gives "0A FF" and empty data gives "".
    std::snprintf(two, sizeof two, text.empty() ? "%02X" : " %02X", b);
    text += two;
  }
  return text;
}

}  // namespace devicetest
