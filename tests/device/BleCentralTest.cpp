// The central on the simulated radio, without the hub: which advertising peripheral it connects, the
// connection time-out, adoption, the device record and announcement, writes, power and signal strength.
#include <gtest/gtest.h>

#include "device/btle/BTLEController.h"
#include "device/protocol/DeviceNotificationNames.h"
#include "platform/ble/simulated/SimulatedCentralBackend.h"
#include "platform/foundation/NotificationCenter.h"
#include "platform/foundation/UserDefaults.h"
#include "tests/device/support/DeviceHubTest.h"
#include "tools/monitor-sim/ka10l/SimulatedKA10L.h"

namespace devicetest {
namespace {

using Response = ble::SimulatedPeripheral::ConnectionResponse;

// A second peripheral ID, used for lookups that must miss and for a competing monitor.
constexpr char kOtherMonitorID[] = "0A1B2C3D-4E5F-4061-8273-94A5B6C7D8E9";

// Records what the central hands to the hub.
class RecordingHub : public BasiCommunicationDelegate {
 public:
  // The three-argument form is ignored; only deliveries that name a protocol are recorded.
  void receivedData(const platform::Data&, const std::string&, const std::string&) override {}
  void receivedData(const platform::Data& data, const std::string& from, const std::string& chracteristic,
                    const std::string& protocol) override {
    received.push_back({data, from, chracteristic, protocol});
  }
  // Reports persistence as needed for every ID.
  bool needPersistent(const std::string&) override { return true; }

  struct Received {
    platform::Data data;
    std::string from;
    std::string chracteristic;
    std::string protocol;
  };
  // Deliveries, kept in the order the central made them.
  std::vector<Received> received;
};

class BleCentralTest : public DeviceHubTest {
 protected:
  void SetUp() override {
    DeviceHubTest::SetUp();
    // Monitors placed later go into this same air, so the central's scans can see them.
    air = ble::SimulatedAir::shared();
    // The factory must be installed before any controller is created. Each call replaces
    // `backend`, so it refers to the most recently created controller's backend, which
    // PowerOffIsReportedOnlyAfterAPowerOn relies on.
    ble::CentralBackend::install([this] {
      backend = std::make_shared<ble::SimulatedCentralBackend>(air);
      return backend;
    });
    central = BTLEController::initWithBleFlag(1);
    // The delegate gets the recording hub in place of a real hub, so only the central's own
    // behaviour is under test.
    central->setDelegate(recorder);
    for (const char* name : {kDeviceOpenSessionNotification, kDeviceConnectFailedNotification,
                             kDeviceDisconnectNotification, kBTLEPowerOffNotification})
      record(name);
    // The controller's startup work is drained, so each test starts from a settled central.
    runUntilIdle();
  }

  // The default address A1 B2 C3 D4 E5 F6 is what the announced SerialNumber "A1B2C3D4E5F6" and
  // the binding cases compare against.
  std::shared_ptr<monitorsim::SimulatedKA10L> placeMonitor(const std::string& id = kMonitorID,
                                                           std::array<std::uint8_t, 6> address = {0xA1, 0xB2,
                                                                                                  0xC3, 0xD4,
                                                                                                  0xE5, 0xF6},
                                                           const std::string& name = "KA10L 11070") {
    monitorsim::KA10LIdentity identity;
    identity.peripheralID = id;
    identity.address = address;
    identity.name = name;
    auto monitor = monitorsim::SimulatedKA10L::make(identity);
    monitor->placeIn(air);
    // The fixture keeps each monitor alive for the whole test.
    monitors.push_back(monitor);
    return monitor;
  }
  // The number of scans the backend has started; a growing count shows the central rescanned.
  std::size_t scanCount() const { return backend->scans().size(); }
  // A peripheral counts as adopted when its ID is in the central's connected list under
  // kPeripheralListSelector.
  bool adopted(const std::string& id) const {
    auto ids = central->getConnectedPeripheralArray(kPeripheralListSelector);
    return std::find(ids.begin(), ids.end(), id) != ids.end();
  }

  std::shared_ptr<ble::SimulatedAir> air;
  std::shared_ptr<ble::SimulatedCentralBackend> backend;
  std::shared_ptr<BTLEController> central;
  std::shared_ptr<RecordingHub> recorder = std::make_shared<RecordingHub>();
  std::vector<std::shared_ptr<monitorsim::SimulatedKA10L>> monitors;
};

TEST_F(BleCentralTest, AnAdoptedMonitorIsAnnouncedWithItsDeviceRecord) {
  auto monitor = placeMonitor();
  central->openSelDeviceFromType(kKA10LDeviceTypeMask);
  // advanceUntil returns false if the open-session notification has not arrived within 5 s of
  // simulated time.
  ASSERT_TRUE(platform::RunLoop::main().advanceUntil(
      [&] { return !posted(kDeviceOpenSessionNotification).empty(); }, 5));
  const platform::Value record = posted(kDeviceOpenSessionNotification).front().userInfo;
  // The announcement's userInfo is the complete ten-key device record: the device information
  // values plus the protocol, name, ID and type.
  EXPECT_EQ(record, platform::Value::makeDictionary({{"ModelNumber", "KA10L 11070"},
                                                     {"SerialNumber", "A1B2C3D4E5F6"},
                                                     {"FirmwareVersion", "1.0.2"},
                                                     {"HardwareVersion", "1.0.0"},
                                                     {"BTFirmwareVersion", "2.0.1"},
                                                     {"Manufacture", "Nuvexa"},
                                                     {"ProtocolString", "com.vandu.BPV24"},
                                                     {"DeviceName", "KA10L"},
                                                     {"ID", kMonitorID},
                                                     {"Type", 2}}));
  EXPECT_TRUE(adopted(kMonitorID));
  EXPECT_TRUE(central->recIdpsOver(kMonitorID));
  // An unknown ID gives an empty dictionary, not an error.
  EXPECT_EQ(central->getSelDeviceIdps(kOtherMonitorID), platform::Value::makeDictionary());
  // Selectors other than kPeripheralListSelector list nothing, even while a monitor is adopted.
  EXPECT_TRUE(central->getConnectedPeripheralArray(1023).empty());
  EXPECT_TRUE(central->getConnectedPeripheralArray(1025).empty());

  // Values on the receive characteristic reach the hub as they came, named by their short text.
  monitor->peripheral().notify(*ble::Uuid::fromString("7365642E-7661-6E64-752E-425056323400"),
                               bytes({0xA0, 0x02}));
  runUntilIdle();
  ASSERT_EQ(recorder->received.size(), 1u);
  EXPECT_EQ(recorder->received[0].data, bytes({0xA0, 0x02}));
  EXPECT_EQ(recorder->received[0].from, kMonitorID);
  EXPECT_EQ(recorder->received[0].chracteristic, "7365");
  EXPECT_EQ(recorder->received[0].protocol, "com.vandu.BPV24");

  // A disconnect with a complete record is announced once and forgets the record.
  monitor->peripheral().disconnect();
  runUntilIdle();
  ASSERT_EQ(posted(kDeviceDisconnectNotification).size(), 1u);
  EXPECT_EQ(posted(kDeviceDisconnectNotification)[0].userInfo["ID"].stringValue(), kMonitorID);
  // The disconnect is posted by the central itself, with the ID in its userInfo.
  EXPECT_EQ(posted(kDeviceDisconnectNotification)[0].object, central.get());
  EXPECT_FALSE(central->recIdpsOver(kMonitorID));
}

// One binding scenario: the serial saved in the defaults, the manufacturer data the monitor
// advertises, and whether it should connect.
struct BindingCase {
  const char* binding;
  platform::Data makerData;
  bool connects;
};

class BleCentralBindingTest : public BleCentralTest, public ::testing::WithParamInterface<BindingCase> {};

TEST_P(BleCentralBindingTest, TheBindingChoosesWhichMonitorConnects) {
  const BindingCase& c = GetParam();
  // The binding is stored before the monitor starts advertising, so the very first sighting is
  // judged against it.
  platform::UserDefaults::standard().setString(kKA10LSerialNubKey, c.binding);
  auto monitor = placeMonitor();
  ble::AdvertisementData advertisement = monitor->peripheral().advertisement();
  advertisement.manufacturerData = c.makerData;
  monitor->peripheral().setAdvertisement(advertisement);
  central->openSelDeviceFromType(kKA10LDeviceTypeMask);
  advance(3);
  EXPECT_EQ(monitor->isConnected(), c.connects);
  // A refused monitor is looked at again at every rescan, each 0.5 s after the refusal.
  if (!c.connects) {
    // Within 3 s a refused monitor leads to at least five scans.
    EXPECT_GE(scanCount(), 5u);
  }
}

// The cases show the rules. An empty binding accepts any monitor. A binding is compared
// case-sensitively with the advertised address, which may be the six bytes alone or the six bytes
// after the 0x6B 0x0A pair. Five or seven address bytes never match.
INSTANTIATE_TEST_SUITE_P(
    Bindings, BleCentralBindingTest,
    ::testing::Values(
        BindingCase{"", bytes({0x6B, 0x0A, 0xA1, 0xB2, 0xC3, 0xD4, 0xE5, 0xF6}), true},
        BindingCase{"A1B2C3D4E5F6", bytes({0x6B, 0x0A, 0xA1, 0xB2, 0xC3, 0xD4, 0xE5, 0xF6}), true},
        BindingCase{"A1B2C3D4E5F6", bytes({0xA1, 0xB2, 0xC3, 0xD4, 0xE5, 0xF6}), true},
        BindingCase{"a1b2c3d4e5f6", bytes({0x6B, 0x0A, 0xA1, 0xB2, 0xC3, 0xD4, 0xE5, 0xF6}), false},
        BindingCase{"0A0B0C0D0E0F", bytes({0x6B, 0x0A, 0xA1, 0xB2, 0xC3, 0xD4, 0xE5, 0xF6}), false},
        BindingCase{"A1B2C3D4E5F6", bytes({0xA1, 0xB2, 0xC3, 0xD4, 0xE5}), false},
        BindingCase{"A1B2C3D4E5F6", bytes({0xA1, 0xB2, 0xC3, 0xD4, 0xE5, 0xF6, 0x00}), false}));

class BleCentralSilentAdvertisementTest : public BleCentralTest,
                                          public ::testing::WithParamInterface<bool> {};

TEST_P(BleCentralSilentAdvertisementTest, AdvertisementsWithoutNameOrServicesChangeNothing) {
  auto monitor = placeMonitor();
  ble::AdvertisementData advertisement = monitor->peripheral().advertisement();
  // The parameter picks the missing piece: true clears the service UUIDs, false empties the local
  // name.
  if (GetParam()) {
    advertisement.serviceUuids.clear();
  } else {
    advertisement.localName = "";
  }
  monitor->peripheral().setAdvertisement(advertisement);
  central->openSelDeviceFromType(kKA10LDeviceTypeMask);
  advance(0.25);
  // The count is taken after the first scan has settled, so any later growth would be a rescan.
  const std::size_t scans = scanCount();
  advance(3);
  EXPECT_FALSE(monitor->isConnected());
  // An unusable advertisement is ignored outright: it starts no connection attempt and, unlike a
  // refusal, schedules no rescan.
  EXPECT_EQ(scanCount(), scans) << "no rescan";
  EXPECT_FALSE(central->isConnectBLEDeviceFlag());
}

INSTANTIATE_TEST_SUITE_P(WithoutNameOrServices, BleCentralSilentAdvertisementTest, ::testing::Bool());

TEST_F(BleCentralTest, OneLinkAtATime) {
  auto first = placeMonitor();
  central->openSelDeviceFromType(kKA10LDeviceTypeMask);
  ASSERT_TRUE(platform::RunLoop::main().advanceUntil([&] { return adopted(kMonitorID); }, 5));
  auto second = placeMonitor(kOtherMonitorID, {1, 2, 3, 4, 5, 6});
  // A new search is started while the first monitor holds the only link.
  central->startSearchBtleDevice();
  const std::size_t scans = scanCount();
  advance(2.45);
  EXPECT_FALSE(second->isConnected());
  // 2.45 s allows four refusal-and-rescan rounds, which spaces the rescans about 0.6 s apart, each
  // 0.5 s after a refusal.
  EXPECT_EQ(scanCount() - scans, 4u) << "the refused monitor is looked at again 0.5 s after each refusal";

  first->powerOff();
  advance(1);
  // Once the first monitor's link is gone, the next rescan connects the waiting one.
  EXPECT_TRUE(second->isConnected()) << "the next rescan after the link went finds the other monitor";
}

TEST_F(BleCentralTest, AnAdvertisementInTheSecondOfTheLastConnectionStartIsTriedAgainAfterARescan) {
  auto monitor = placeMonitor();
  monitor->peripheral().setConnectionResponse(Response::Refuse);
  central->openSelDeviceFromType(kKA10LDeviceTypeMask);
  ASSERT_TRUE(platform::RunLoop::main().advanceUntil(
      [&] { return !posted(kDeviceConnectFailedNotification).empty(); }, 0.9));
  EXPECT_FALSE(central->isConnectBLEDeviceFlag());

  // Searched again within the same second: the throttle refuses, the rescan half a second later connects.
  monitor->peripheral().setConnectionResponse(Response::Accept);
  central->openSelDeviceFromType(kKA10LDeviceTypeMask);
  ASSERT_TRUE(platform::RunLoop::main().advanceUntil([&] { return monitor->isConnected(); }, 3));
  // The connection happens only at or after 1.0 s, after the throttled attempt and the rescan that
  // follows it.
  EXPECT_GE(now(), 1.0);
}

TEST_F(BleCentralTest, AConnectionThatDoesNotCompleteTimesOutAfterSixSeconds) {
  auto monitor = placeMonitor();
  monitor->peripheral().setConnectionResponse(Response::NeverAnswer);
  central->openSelDeviceFromType(kKA10LDeviceTypeMask);
  // By 0.35 s a connection attempt is under way and never answered.
  advance(0.35);
  ASSERT_TRUE(central->isConnectBLEDeviceFlag());
  const double started = now();
  ASSERT_TRUE(platform::RunLoop::main().advanceUntil(
      [&] { return !posted(kDeviceConnectFailedNotification).empty(); }, 10));
  // The failure comes 6 s after the attempt started, give or take 0.06 s. It has a null object and
  // clears the discovered list.
  EXPECT_NEAR(posted(kDeviceConnectFailedNotification)[0].time - started, 6.0, 0.06);
  EXPECT_EQ(posted(kDeviceConnectFailedNotification)[0].object, nullptr);
  EXPECT_FALSE(central->isConnectBLEDeviceFlag());
  EXPECT_TRUE(central->getDiscoveredPeripheralArray(kPeripheralListSelector).empty());

  // The attempt was cancelled: the monitor answering late finds no one waiting.
  monitor->peripheral().setConnectionResponse(Response::Accept);
  advance(1);
  EXPECT_FALSE(monitor->isConnected());
}

TEST_F(BleCentralTest, APeripheralWithoutTheMonitorsNameIsNotKeptConnected) {
  // Same ID and address as the real monitor, but the advertised name lacks the monitor's name.
  auto impostor = placeMonitor(kMonitorID, {0xA1, 0xB2, 0xC3, 0xD4, 0xE5, 0xF6}, "BP-Cuff");
  central->openSelDeviceFromType(kKA10LDeviceTypeMask);
  advance(2);
  EXPECT_FALSE(impostor->isConnected());
  EXPECT_FALSE(adopted(kMonitorID));
  // The central does not hold the link, does not adopt the peripheral and announces nothing.
  EXPECT_TRUE(posted(kDeviceOpenSessionNotification).empty());
}

TEST_F(BleCentralTest, AnIncompleteRecordIsNeitherAnnouncedNorWaitedForAfterTheLinkGoes) {
  // The monitor is made with its default identity; adopted(kMonitorID) below depends on that.
  auto monitor = monitorsim::SimulatedKA10L::make();
  monitors.push_back(monitor);
  // Without its manufacturer name the record never holds all eight keys.
  monitor->peripheral().removeCharacteristic(ble::Uuid::from16Bit(0x2A29));
  // The characteristic is removed before the monitor enters the air, so the central never finds
  // it.
  monitor->placeIn(air);
  central->openSelDeviceFromType(kKA10LDeviceTypeMask);
  advance(2);
  EXPECT_TRUE(adopted(kMonitorID));
  // The peripheral is adopted, yet its record is incomplete, so it is not announced.
  EXPECT_FALSE(central->recIdpsOver(kMonitorID));
  EXPECT_TRUE(posted(kDeviceOpenSessionNotification).empty());
  monitor->peripheral().notify(*ble::Uuid::fromString("7365642E-7661-6E64-752E-425056323400"), bytes({0xA0}));
  runUntilIdle();
  EXPECT_TRUE(recorder->received.empty()) << "data before the record is complete is dropped";
  // The central keeps polling for the record to complete; the poll shows as a pending perform on
  // the main run loop.
  EXPECT_GT(platform::RunLoop::main().pendingPerformCount(central.get()), 0u) << "the announcement poll runs";

  monitor->peripheral().disconnect();
  advance(0.5);
  // Losing the link after an incomplete record posts no disconnect. The partial record stays
  // readable, and the poll is cancelled.
  EXPECT_TRUE(posted(kDeviceDisconnectNotification).empty());
  EXPECT_EQ(central->getSelDeviceIdps(kMonitorID)["ModelNumber"].stringValue(), "KA10L 11070");
  EXPECT_EQ(platform::RunLoop::main().pendingPerformCount(central.get()), 0u) << "the poll stopped";
}

TEST_F(BleCentralTest, FramesGoToTheWriteCharacteristicWithoutResponseWhenAllowed) {
  auto monitor = placeMonitor();
  std::vector<platform::Data> written;
  // The handler captures every value written to the monitor, whichever characteristic it targets.
  monitor->peripheral().setWriteHandler(
      [&](const ble::Uuid&, const platform::Data& value) { written.push_back(value); });
  central->openSelDeviceFromType(kKA10LDeviceTypeMask);
  ASSERT_TRUE(platform::RunLoop::main().advanceUntil(
      [&] { return !posted(kDeviceOpenSessionNotification).empty(); }, 5));
  // A write is accepted only for an adopted peripheral with a characteristic argument that is not
  // empty. Both refused calls write nothing, so exactly one frame arrives.
  EXPECT_TRUE(central->sendData(bytes({0xB0, 0x02}), kMonitorID, "0"));
  EXPECT_FALSE(central->sendData(bytes({0xB0, 0x02}), kMonitorID, ""));
  EXPECT_FALSE(central->sendData(bytes({0xB0, 0x02}), kOtherMonitorID, "0"));
  runUntilIdle();
  EXPECT_EQ(written, std::vector<platform::Data>{bytes({0xB0, 0x02})});
  EXPECT_TRUE(backend->scans().size() >= 1);
}

TEST_F(BleCentralTest, PowerOffIsReportedOnlyAfterAPowerOn) {
  // The air is powered off before the second controller is created, so it starts up in the
  // powered-off state.
  air->setState(ble::ManagerState::PoweredOff);
  auto offAtLaunch = BTLEController::initWithBleFlag(1);
  runUntilIdle();
  // At launch in that state the backend shows its power alert exactly once.
  EXPECT_EQ(backend->powerAlertsShown(), 1) << "the platform warns once when asked to";
  // Counts only the notifications from offAtLaunch; the fixture's central sees the same air
  // changes and posts its own.
  auto powerOffs = [&] {
    auto all = posted(kBTLEPowerOffNotification);
    return std::count_if(all.begin(), all.end(),
                         [&](const Posted& p) { return p.object == offAtLaunch.get(); });
  };
  EXPECT_EQ(powerOffs(), 0);
  // This sequence follows the powered-off launch state with two more powered-off states.
  for (auto state : {ble::ManagerState::PoweredOn, ble::ManagerState::PoweredOff,
                     ble::ManagerState::Resetting, ble::ManagerState::PoweredOff}) {
    air->setState(state);
    runUntilIdle();
  }
  // Of the three powered-off states, exactly one produces a notification; the one at launch, with
  // no power-on before it, does not.
  EXPECT_EQ(powerOffs(), 1);
  EXPECT_FALSE(offAtLaunch->btleIsOn());
}

TEST_F(BleCentralTest, PowerOffAnnouncesTheAdoptedDeviceAndPowerOnScansAgain) {
  placeMonitor();
  central->openSelDeviceFromType(kKA10LDeviceTypeMask);
  ASSERT_TRUE(platform::RunLoop::main().advanceUntil(
      [&] { return !posted(kDeviceOpenSessionNotification).empty(); }, 5));
  air->setState(ble::ManagerState::PoweredOff);
  runUntilIdle();
  ASSERT_EQ(posted(kDeviceDisconnectNotification).size(), 1u);
  EXPECT_EQ(posted(kDeviceDisconnectNotification)[0].userInfo["ID"].stringValue(), kMonitorID);
  ASSERT_EQ(posted(kBTLEPowerOffNotification).size(), 1u);
  // The adopted monitor's disconnect is posted no later than the power-off notice, and the
  // connected list is emptied.
  EXPECT_LE(posted(kDeviceDisconnectNotification)[0].time, posted(kBTLEPowerOffNotification)[0].time);
  EXPECT_FALSE(central->btleIsOn());
  EXPECT_TRUE(central->getConnectedPeripheralArray(kPeripheralListSelector).empty());

  // Powered on again, the kept scan set finds the monitor again.
  air->setState(ble::ManagerState::PoweredOn);
  // A second announcement proves the monitor was adopted again without a new openSelDeviceFromType
  // call.
  ASSERT_TRUE(platform::RunLoop::main().advanceUntil(
      [&] { return posted(kDeviceOpenSessionNotification).size() == 2; }, 5));
}

TEST_F(BleCentralTest, AWeakSignalDropsTheMonitor) {
  auto monitor = placeMonitor();
  central->openSelDeviceFromType(kKA10LDeviceTypeMask);
  ASSERT_TRUE(platform::RunLoop::main().advanceUntil([&] { return adopted(kMonitorID); }, 5));
  auto peripheral = central->connectedPeripheralArray().front();
  // The platform reports a strength of its own accord; from then on the central asks every second.
  monitor->peripheral().setRSSI(-60);
  // The platform's own reading is -60 and is not added to the list; it only starts the one-second
  // polling.
  peripheral->readRSSI();
  runUntilIdle();
  monitor->peripheral().setRSSI(-125);
  advance(1.0);
  monitor->peripheral().setRSSI(-130);
  advance(1.0);
  // The two polled readings, -125 and -130, are kept in order under the monitor's ID.
  EXPECT_EQ(central->RSSIDic().at(kMonitorID), (std::vector<int>{-125, -130}));
  monitor->peripheral().setRSSI(-126);
  advance(1.0);
  // A third weak reading of -126 disconnects the monitor and is not added, so the list still holds
  // two values.
  EXPECT_FALSE(monitor->isConnected());
  EXPECT_EQ(central->RSSIDic().at(kMonitorID), (std::vector<int>{-125, -130}));
}

TEST_F(BleCentralTest, ShuttingADeviceDownAnnouncesItOnceMoreThenDropsIt) {
  auto monitor = placeMonitor();
  central->openSelDeviceFromType(kKA10LDeviceTypeMask);
  ASSERT_TRUE(platform::RunLoop::main().advanceUntil(
      [&] { return !posted(kDeviceOpenSessionNotification).empty(); }, 5));
  // The call makes the central announce the device again before dropping it.
  central->commandSetNotiDisForUUID(kMonitorID);
  advance(0.1);
  // Within 0.1 s a second open-session notification arrives while the link is still up.
  EXPECT_EQ(posted(kDeviceOpenSessionNotification).size(), 2u);
  EXPECT_TRUE(monitor->isConnected());
  advance(0.2);
  // By 0.3 s the link is gone, and exactly one disconnect has been posted.
  EXPECT_FALSE(monitor->isConnected());
  EXPECT_EQ(posted(kDeviceDisconnectNotification).size(), 1u);
}

}  // namespace
}  // namespace devicetest
