// Feeds arbitrary bytes to the hub's receive path, as any transport would hand them over, for every kind of
// device rule: Bluetooth LE monitors (authenticated or in the middle of their handshake), accessory devices
// with their repeat rules, the raw protocols and the Wi-Fi scale. Between the pieces the input can move the
// clock (resends, time limits), make the phone send a command, or drop and reopen the device's session.
//
// Input: byte 0 chooses the device; then operations of [operation byte][length byte][length bytes]. Besides
// raw pieces, an operation can hand over a well-formed frame (state, number, payload) so that the fuzzer
// reaches the rules behind the checksum without having to find checksums.

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <deque>
#include <memory>
#include <string>

#include "device/hub/BasicCommunicationObject.h"
#include "device/protocol/DeviceNotificationNames.h"
#include "fuzz/support/FuzzEnvironment.h"
#include "fuzz/support/FuzzOperations.h"
#include "platform/foundation/NotificationCenter.h"
#include "platform/foundation/RunLoop.h"
#include "tools/monitor-sim/SimFrames.h"
#include "tools/monitor-sim/SimKeys.h"
#include "tools/monitor-sim/SimulatedDevice.h"

namespace {

struct Scenario {
  const char* protocol;
  DeviceLinkType link;
  const char* id;
  std::uint8_t productType;
  bool authenticate;  // complete a real handshake before the input's bytes arrive
};

constexpr char kMonitorID[] = "6E7F1D3A-2B4C-4D5E-8F90-A1B2C3D4E5F6";

const Scenario kScenarios[] = {
    {"com.vandu.BPV24", kDeviceLinkBluetoothLE, kMonitorID, 0xA1, true},
    {"com.vandu.BPV24", kDeviceLinkBluetoothLE, kMonitorID, 0xA1, false},
    {"com.vandu.POV11", kDeviceLinkBluetoothLE, kMonitorID, 0xAC, true},
    {"com.vandu.BPV20", kDeviceLinkAccessory, "3", 0xA1, false},
    {"com.vandu.BGV30", kDeviceLinkAccessory, "3", 0xA2, false},
    {"com.nuvexa.sc221", kDeviceLinkAccessory, "3", 0xA6, false},
    {"com.vandu.P930", kDeviceLinkAccessory, "3", 0xA1, false},
    {"com.vandu.BSWV01", kDeviceLinkAccessory, "3", 0xA9, false},
    {"com.vandu.BFSV01", kDeviceLinkWifi, "001122AABBCC", 0xA9, false},
};

// Every transport at once: frames written by the hub are queued for the simulated device while it takes part
// in the handshake, and dropped afterwards.
class FuzzLink : public BleTransport, public AccessoryTransport, public WifiTransport {
 public:
  std::deque<platform::Data> toDevice;
  bool forwarding = true;

  void setDelegate(std::weak_ptr<BasiCommunicationDelegate>) override {}
  void openSelDeviceFromType(unsigned) override {}
  void closeSelDeviceFromType(unsigned) override {}
  std::vector<std::string> getConnectedPeripheralArray(int) override { return {kMonitorID}; }
  bool recIdpsOver(const std::string&) override { return true; }
  platform::Value getSelDeviceIdps(const std::string&) override { return platform::Value::makeDictionary(); }
  bool sendData(const platform::Data& frame, const std::string&, const std::string&) override {
    write(frame);
    return true;
  }
  void cancelSelDevice(const std::string&) override {}
  void cancelAllDevice() override {}
  void clearDisconnectedDeviceList() override {}
  void clearDisconnectedDevice(const std::string&) override {}
  bool btleIsOn() override { return true; }
  bool commandDetectBTFlag() override { return true; }
  void commandSetNotiDisForUUID(const std::string&) override {}

  platform::Value getAllConnectDevice() override { return platform::Value::makeArray(); }
  bool selectDefaultSession(int) override { return true; }
  void sendData(const platform::Data& bytes) override { write(bytes); }

  void searchScales() override {}
  platform::Value getScaleSavedAllInformation() override { return platform::Value::makeDictionary(); }
  void clearDisconnectScale(const std::string&) override {}
  int sendData(const platform::Data& frame, const std::string&) override {
    write(frame);
    return 1;
  }
  void remakeUdpSocket() override {}

 private:
  void write(const platform::Data& frame) {
    if (forwarding) toDevice.push_back(frame);
  }
};

void hand(BasicCommunicationObject& hub, const Scenario& scenario, const platform::Data& bytes) {
  if (scenario.link == kDeviceLinkBluetoothLE) {
    hub.receivedData(bytes, scenario.id, "7365", scenario.protocol);
  } else {
    hub.receivedData(bytes, scenario.id, scenario.protocol);
  }
}

void openSession(const Scenario& scenario) {
  platform::NotificationCenter::defaultCenter().post(
      kDeviceOpenSessionNotification, nullptr,
      platform::Value::makeDictionary({{"ID", scenario.id},
                                       {"Type", static_cast<int>(scenario.link)},
                                       {"ProtocolString", scenario.protocol},
                                       {"DeviceName", "KA10L"}}));
}

// Lets the hub challenge the simulated device and passes frames both ways until the handshake is over.
void authenticate(BasicCommunicationObject& hub, FuzzLink& link, const Scenario& scenario) {
  monitorsim::DeviceSettings settings;
  settings.productType = scenario.productType;
  const std::string keyPath =
      std::string("deviceKeys.bluetoothLE.") + (scenario.productType == 0xAC ? "POV11" : "BPV24");
  settings.authKey = monitorsim::configuredDeviceKey(keyPath).value_or(monitorsim::CipherKey{});
  monitorsim::SimulatedDevice device(settings);
  std::deque<platform::Data> toHub;
  device.setOutput([&](const platform::Data& bytes) { toHub.push_back(bytes); });
  platform::RunLoop::main().advance(0.5);
  while (!link.toDevice.empty() || !toHub.empty()) {
    if (!link.toDevice.empty()) {
      platform::Data frame = std::move(link.toDevice.front());
      link.toDevice.pop_front();
      device.receive(frame);
    } else {
      platform::Data frame = std::move(toHub.front());
      toHub.pop_front();
      hand(hub, scenario, frame);
    }
  }
  if (!hub.isAuthenticated(scenario.id)) std::abort();
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  fuzzsupport::startFuzzEnvironment("device-receive");
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* input, std::size_t size) {
  if (size == 0) return 0;
  fuzzsupport::freshStateForInput();

  const Scenario& scenario = kScenarios[input[0] % std::size(kScenarios)];
  auto link = std::make_shared<FuzzLink>();
  DeviceTransports::install([link](std::uint8_t) { return DeviceTransports{link, link, link}; });
  std::shared_ptr<BasicCommunicationObject> hub = BasicCommunicationObject::basicCommunicationObject();
  openSession(scenario);
  if (scenario.authenticate) authenticate(*hub, *link, scenario);
  link->forwarding = false;

  // Pieces, commands and frames carry bytes; the clock and the reconnect take none.
  fuzzsupport::FuzzOperations operations(input + 1, size - 1);
  while (operations.next()) {
    const std::uint8_t operation = operations.operation();
    const std::uint8_t argument = operations.argument();
    switch (operation % 5) {
      case 0:
        hand(*hub, scenario, operations.take());
        break;
      case 1:
        platform::RunLoop::main().advance(0.25 * (argument % 16 + 1));
        break;
      case 2: {
        const platform::Data bytes = operations.take();
        // Commands are short; a long payload would only be refused.
        platform::Data payload = {scenario.productType};
        payload.insert(payload.end(), bytes.begin(),
                       bytes.begin() + static_cast<std::ptrdiff_t>(std::min<std::size_t>(bytes.size(), 40)));
        hub->sendData(payload, scenario.id, scenario.protocol, (operation & 0x10) != 0,
                      (operation & 0x20) ? 0xA0 : 0, bytes.empty() ? 0 : bytes[0], (operation & 0x40) != 0);
        break;
      }
      case 3:
        platform::NotificationCenter::defaultCenter().post(
            kDeviceDisconnectNotification, nullptr, platform::Value::makeDictionary({{"ID", scenario.id}}));
        openSession(scenario);
        break;
      default: {
        const platform::Data bytes = operations.take();
        if (bytes.size() >= 2) {
          hand(*hub, scenario,
               monitorsim::deviceFrame(bytes[0], bytes[1], platform::Data(bytes.begin() + 2, bytes.end())));
        }
        break;
      }
    }
  }
  platform::RunLoop::main().advance(12);
  return 0;
}
