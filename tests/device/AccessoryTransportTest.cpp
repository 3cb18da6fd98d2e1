/*
 * Runs the accessory transport against simulated devices plugged into the platform's accessory
 * manager, on the virtual clock. plugIn builds a device that answers the handshake with a
 * configured key, startTransport makes the transport and starts the hub on it, and each test then
 * advances the clock and checks the notifications SetUp records, the records the transport lists
 * and the bytes each device got from the phone. Devices plugged in before startTransport are found
 * when it starts; later ones arrive while it runs.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "device/protocol/DeviceNotificationNames.h"
#include "device/transport/accessory/AccessoryKeepAliveFrame.h"
#include "device/transport/accessory/LXCommunicationEAControler.h"
#include "platform/accessory/AccessoryManager.h"
#include "platform/foundation/Configuration.h"
#include "tests/device/support/RealTransportTest.h"
#include "tools/monitor-sim/SimKeys.h"
#include "tools/monitor-sim/SimulatedAccessoryDevice.h"

namespace devicetest {
namespace {

using monitorsim::SimulatedAccessoryDevice;

// Fields in the order the opened record reflects them: name, maker, model, serial, firmware,
// hardware, then the protocols the device declares.
accessory::AccessoryInfo monitorInfo(std::vector<std::string> protocols = {"com.vandu.BPV20"}) {
  return {"Monitor", "Nuvexa", "BP20 3301", "0123456789AB", "1.0.4", "1.0.0", std::move(protocols)};
}

class AccessoryTransportTest : public RealTransportTest {
 protected:
  void SetUp() override {
    RealTransportTest::SetUp();
    // Only recorded names can be read back with posted, so each notification a test checks is
    // recorded first.
    record(kDeviceOpenSessionNotification);
    record(kDeviceDisconnectNotification);
    record(kDeviceAuthenSuccessNotification);
  }

  // A device of the maker, plugged in now, answering the handshake with the key at `keyPath`.
  std::shared_ptr<SimulatedAccessoryDevice> plugIn(
      accessory::AccessoryInfo info, const std::string& keyPath = "deviceKeys.accessoryOrWifi.BPV20",
      std::size_t window = accessory::SessionChannel::kDefaultWindow) {
    monitorsim::DeviceSettings settings;
    settings.productType = 0xA1;
    // value() throws when the key path names no configured key, failing the test at once.
    settings.authKey = monitorsim::configuredDeviceKey(keyPath).value();
    auto device = SimulatedAccessoryDevice::make(std::move(info), settings);
    // window bounds how many bytes the device takes at a time.
    device->plugIn(window);
    return device;
  }

  void startTransport() {
    transport_ = LXCommunicationEAControler::make();
    startHub(transport_, nullptr);
  }

  static std::vector<double> keepAliveTimes(const SimulatedAccessoryDevice& device) {
    std::vector<double> times;
    for (const monitorsim::BytesFromPhone& piece : device.bytesFromPhone()) {
      // Only pieces that are exactly the keep-alive frame count, so greetings and data are left
      // out.
      if (piece.bytes == kAccessoryKeepAliveFrame) times.push_back(piece.time);
    }
    return times;
  }

  std::shared_ptr<LXCommunicationEAControler> transport_;
};

TEST_F(AccessoryTransportTest, AnAccessoryFoundAtStartUpIsOpenedGreetedAuthenticatedAndHeard) {
  auto monitor = plugIn(monitorInfo());
  const std::string id = std::to_string(monitor->connectionID());
  startTransport();
  // Opening comes one second after start: nothing at 0.99 s, one session at 1.0 s.
  advance(0.99);
  EXPECT_TRUE(posted(kDeviceOpenSessionNotification).empty());
  advance(0.01);

  ASSERT_EQ(posted(kDeviceOpenSessionNotification).size(), 1u);
  const Posted opened = posted(kDeviceOpenSessionNotification)[0];
  EXPECT_EQ(opened.object, transport_->defaultSessionController().get());
  EXPECT_EQ(opened.userInfo, platform::Value::makeDictionary({{"DeviceName", "BP20"},
                                                              {"SerialNumber", "0123456789AB"},
                                                              {"Manufacture", "Nuvexa"},
                                                              {"ModelNumber", "BP20 3301"},
                                                              {"FirmwareVersion", "1.0.4"},
                                                              {"HardwareVersion", "1.0.0"},
                                                              {"ID", id},
                                                              {"ProtocolString", "com.vandu.BPV20"},
                                                              {"Type", 1}}));
  runUntilIdle();
  ASSERT_FALSE(monitor->bytesFromPhone().empty());
  // The first bytes the device gets are the greeting that starts the handshake.
  EXPECT_EQ(hex(monitor->bytesFromPhone()[0].bytes), "B0 04 A0 00 A1 00 00");

  // Authentication is waited for up to 5 seconds of virtual time.
  ASSERT_TRUE(platform::RunLoop::main().advanceUntil([&] { return hub_->isAuthenticated(id); }, 5.0));
  EXPECT_TRUE(monitor->device().authenticated());
  EXPECT_EQ(posted(kDeviceAuthenSuccessNotification).size(), 1u);

  record("com.vandu.BPV20");
  // The device answers the command with three bytes, which reach listeners under a notification
  // named after the protocol.
  monitor->device().setCommandHandler([&](const platform::Data&) {
    monitor->device().answer({0xA1, 0x20, 0x07});
  });
  hub_->sendData(bytes({0xA1, 0x20}), id, "com.vandu.BPV20", true, 0, 0, false);
  runUntilIdle();
  ASSERT_EQ(posted("com.vandu.BPV20").size(), 1u);
  EXPECT_EQ(posted("com.vandu.BPV20")[0].userInfo["ID"].string(), id);
  // Each byte prints as two hex digits and a space, so characters 12 to 19 are bytes 4 to 6: the
  // answer follows a four-byte prefix in the posted data.
  EXPECT_EQ(hex(posted("com.vandu.BPV20")[0].userInfo["Data"].data()).substr(12, 8), "A1 20 07");
}

TEST_F(AccessoryTransportTest,
       EachAccessoryIsOpenedOnItsFirstDeclaredProtocolAndUndeclaredOnesArePassedOver) {
  // Only BPV20 is supported: the foreign and mute devices get no session, and the meter is opened
  // on BPV20 though it declares BGV30 first.
  platform::Configuration::shared().set(kSupportedAccessoryProtocolsSetting,
                                        platform::Value::makeArray({"com.vandu.BPV20"}));
  auto foreign = plugIn(monitorInfo({"com.vandu.Foreign"}));
  auto mute = plugIn(monitorInfo({}));
  auto meter = plugIn(monitorInfo({"com.vandu.BGV30", "com.vandu.BPV20"}));
  startTransport();
  advance(1.0);

  EXPECT_TRUE(foreign->sessionProtocols().empty());
  EXPECT_TRUE(mute->sessionProtocols().empty());
  EXPECT_EQ(meter->sessionProtocols(), std::vector<std::string>{"com.vandu.BPV20"});
  ASSERT_EQ(posted(kDeviceOpenSessionNotification).size(), 1u);
  EXPECT_EQ(posted(kDeviceOpenSessionNotification)[0].userInfo["ID"].string(),
            std::to_string(meter->connectionID()));
  ASSERT_EQ(transport_->sessionControllers().size(), 1u);
  EXPECT_EQ(transport_->defaultSessionController(), transport_->sessionControllers()[0]);
}

TEST_F(AccessoryTransportTest, IdleDevicesGetTheKeepAliveEveryTenSecondsButNotDuringAMeasurement) {
  auto idle = plugIn(monitorInfo({"com.vandu.P930"}));
  auto measuring = plugIn(monitorInfo({"com.vandu.P930"}));
  startTransport();
  advance(1.0);
  hub_->addPersistentDevice(std::to_string(measuring->connectionID()));
  advance(29.0);
  hub_->delPersistentDevice(std::to_string(measuring->connectionID()));
  advance(10.0);

  // The idle device gets the frame when opened at 1 s, then at 10, 20, 30 and 40.
  EXPECT_EQ(keepAliveTimes(*idle), (std::vector<double>{1, 10, 20, 30, 40}));
  // The measuring device gets none from being made persistent at 1 s until released at 30 s; the
  // next comes at 40.
  EXPECT_EQ(keepAliveTimes(*measuring), (std::vector<double>{1, 40}));
}

TEST_F(AccessoryTransportTest,
       AnAccessoryPluggedInLaterIsOpenedHalfASecondAfterItArrivesAndClosedWhenUnplugged) {
  startTransport();
  advance(3.0);
  auto monitor = plugIn(monitorInfo());
  const std::string id = std::to_string(monitor->connectionID());
  // Plugged in at 3 s, the device is opened at 3.5 s: nothing after 0.49 s, one session after 0.5
  // s.
  advance(0.49);
  EXPECT_TRUE(posted(kDeviceOpenSessionNotification).empty());
  advance(0.01);
  ASSERT_EQ(posted(kDeviceOpenSessionNotification).size(), 1u);
  ASSERT_EQ(hub_->getAllEAConnectDevice().size(), 1u);
  EXPECT_EQ(hub_->getAllEAConnectDevice()[0]["ID"].string(), id);

  // Kept to check that the disconnect names the same session.
  const void* session = transport_->sessionControllers()[0].get();
  monitor->unplug();
  runUntilIdle();
  ASSERT_EQ(posted(kDeviceDisconnectNotification).size(), 1u);
  EXPECT_EQ(posted(kDeviceDisconnectNotification)[0].object, session);
  EXPECT_EQ(posted(kDeviceDisconnectNotification)[0].userInfo,
            posted(kDeviceOpenSessionNotification)[0].userInfo);
  EXPECT_TRUE(transport_->getAllConnectDevice().empty());
  // A device gone from the list can no longer be made the default session.
  EXPECT_FALSE(transport_->selectDefaultSession(monitor->connectionID()));
}

TEST_F(AccessoryTransportTest, RecordsNameTheModelAndCarryTheSerialAsEachFamilyReportsIt) {
  // Six raw bytes; the expected records show them in reverse order as hex text.
  const std::string rawSerial = "\x01\x02\x03\x04\x05\x06";
  struct Case {
    const char* what;
    accessory::AccessoryInfo info;
    platform::Value opened;     // the expected "DeviceOpenSession" record (the keys checked)
    platform::Value connected;  // the expected getAllConnectDevice record (the keys checked)
  };
  // An empty value, the expected null for keys a record leaves empty.
  const platform::Value none;
  // A raw serial shows reversed in hex, a text serial as it is and "ABC" as null; the sc221 scale
  // is named SG10 when opened but listed with its own model, its raw serial and no name or maker.
  const Case cases[] = {
      {"scale with a raw serial",
       {"Scale", "Nuvexa", "SG10 11070", rawSerial, "1", "1", {"com.vandu.BGV30"}},
       platform::Value::makeDictionary({{"DeviceName", "SG10"}, {"SerialNumber", "060504030201"}}),
       platform::Value::makeDictionary({{"DeviceName", "SG10"}, {"SerialNumber", "060504030201"}})},
      {"scale with a text serial",
       {"Scale", "Nuvexa", "SG10 11070", "ABCDEF123456", "1", "1", {"com.vandu.BGV30"}},
       platform::Value::makeDictionary({{"SerialNumber", "ABCDEF123456"}}),
       platform::Value::makeDictionary({{"SerialNumber", "ABCDEF123456"}})},
      {"scale with an unusable serial",
       {"Scale", "Nuvexa", "SG10 11070", "ABC", "1", "1", {"com.vandu.BGV30"}},
       platform::Value::makeDictionary({{"SerialNumber", none}}),
       platform::Value::makeDictionary({{"SerialNumber", none}})},
      {"the sc221 scale",
       {"Scale", "Nuvexa", "XY", rawSerial, "1", "1", {"com.nuvexa.sc221"}},
       platform::Value::makeDictionary(
           {{"DeviceName", "SG10"}, {"ModelNumber", "SG10 11070"}, {"SerialNumber", "060504030201"}}),
       platform::Value::makeDictionary({{"DeviceName", none},
                                        {"ModelNumber", "XY"},
                                        {"SerialNumber", rawSerial},
                                        {"Manufacture", none}})},
      {"unnamed raw-protocol device",
       {"", "Nuvexa", "P930 1", "S1", "1", "1", {"com.vandu.P930"}},
       platform::Value::makeDictionary({{"DeviceName", "P930"}, {"Type", 1}}),
       platform::Value::makeDictionary({{"Type", none}})},
  };
  std::vector<std::shared_ptr<SimulatedAccessoryDevice>> devices;
  for (const Case& c : cases) devices.push_back(plugIn(c.info));
  // Plugged in after the cases so its record comes last; opened records follow the plugging order.
  auto unnamed = plugIn({"", "Nuvexa", "BG30 1", "S2", "1", "1", {"com.vandu.BGV30"}});
  startTransport();
  advance(1.0);

  const std::vector<Posted> opened = posted(kDeviceOpenSessionNotification);
  const platform::Value connected = transport_->getAllConnectDevice();
  ASSERT_EQ(opened.size(), std::size(cases) + 1);
  ASSERT_EQ(connected.size(), std::size(cases) + 1);
  for (std::size_t i = 0; i < std::size(cases); ++i) {
    // Only the keys a case names are checked; other keys may hold anything.
    for (const auto& [key, value] : cases[i].opened.dictionary()) {
      EXPECT_EQ(opened[i].userInfo[key], value) << cases[i].what << " opened " << key;
    }
    for (const auto& [key, value] : cases[i].connected.dictionary()) {
      EXPECT_EQ(connected[i][key], value) << cases[i].what << " listed " << key;
    }
  }
  // Without a name, only the raw protocol's devices get a record.
  EXPECT_EQ(opened.back().userInfo, platform::Value::makeDictionary());
}

TEST_F(AccessoryTransportTest, BytesTheAccessoryHasNoRoomForWaitAndAnUnknownSessionGetsNothing) {
  // A 4-byte window with the device not reading: of the 7-byte greeting and 3 data bytes, 4 go out
  // and 7 + 3 - 4 = 6 wait.
  auto device = plugIn(monitorInfo({"com.vandu.P930"}), "deviceKeys.default", 4);
  device->setReading(false);
  startTransport();
  advance(1.0);
  ASSERT_TRUE(transport_->selectDefaultSession(device->connectionID()));
  transport_->sendData(bytes({0x01, 0x02, 0x03}));
  EXPECT_EQ(transport_->defaultSessionController()->bytesWaitingToBeWritten(), 6u);

  // Once the device reads again, the waiting bytes go out in order behind the greeting.
  device->setReading(true);
  runUntilIdle();
  platform::Data arrived;
  for (const auto& piece : device->bytesFromPhone())
    arrived.insert(arrived.end(), piece.bytes.begin(), piece.bytes.end());
  EXPECT_EQ(hex(arrived), "B0 04 A0 00 A1 00 00 01 02 03");

  const std::size_t pieces = device->bytesFromPhone().size();
  // An unknown connection id fails and clears the default session, so the next send reaches no
  // device.
  EXPECT_FALSE(transport_->selectDefaultSession(device->connectionID() + 1));
  EXPECT_EQ(transport_->defaultSessionController(), nullptr);
  transport_->sendData(bytes({0x04}));
  runUntilIdle();
  EXPECT_EQ(device->bytesFromPhone().size(), pieces);
}

TEST_F(AccessoryTransportTest, ASessionHandsOutOnlyWhatItsReadBufferHolds) {
  auto device = plugIn(monitorInfo({"com.vandu.P930"}));
  // A session controller made on its own, bound to the first connected accessory and the P930
  // protocol, without the transport.
  auto controller = std::make_shared<EASessionController>();
  controller->setupControllerForAccessory(
      accessory::AccessoryManager::sharedAccessoryManager().connectedAccessories().at(0), "com.vandu.P930");
  ASSERT_TRUE(controller->openSession());
  device->device().sendRaw({0x01, 0x02, 0x03});
  runUntilIdle();

  ASSERT_EQ(controller->readBytesAvailable(), 3u);
  // Asking for more than is buffered returns nothing and consumes nothing.
  EXPECT_FALSE(controller->readData(4));
  EXPECT_EQ(controller->readBytesAvailable(), 3u);
  // A smaller read takes bytes from the front and leaves the rest.
  EXPECT_EQ(controller->readData(2), bytes({0x01, 0x02}));
  EXPECT_EQ(controller->readBytesAvailable(), 1u);
}

}  // namespace
}  // namespace devicetest
