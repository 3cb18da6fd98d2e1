// The measurement road against the simulated KA10L over the simulated radio: connect and authenticate,
// measure, every way a measurement can end, the battery, the monitor's memory, the binding and power-off.
#include <gtest/gtest.h>

#include "device/protocol/DeviceNotificationNames.h"
#include "platform/foundation/UserDefaults.h"
#include "platform/ui/app/Application.h"
#include "tests/device/support/MonitorOverBleTest.h"

namespace devicetest {
namespace {

using monitorsim::KA10LEnding;

class KA10LMeasurementTest : public MonitorOverBleTest {};

TEST_F(KA10LMeasurementTest, AMeasurementDeliversPressureWaveAndTheResult) {
  ASSERT_TRUE(connectMonitor());
  ASSERT_EQ(posted(kDeviceConnectNotification).size(), 1u);
  // The connect notification is posted by the controller and carries the monitor's name, serial
  // number and both versions.
  const Posted connect = posted(kDeviceConnectNotification).front();
  EXPECT_EQ(connect.object, controller_.get());
  EXPECT_EQ(connect.userInfo["DeviceName"].stringValue(), "KA10L");
  EXPECT_EQ(connect.userInfo["SerialNumber"].stringValue(), "A1B2C3D4E5F6");
  EXPECT_EQ(connect.userInfo["FirmwareVersion"].stringValue(), "1.0.2");
  EXPECT_EQ(connect.userInfo["HardwareVersion"].stringValue(), "1.0.0");
  ASSERT_NE(driver(), nullptr);
  EXPECT_EQ(driver()->serialNumber(), "A1B2C3D4E5F6");
  EXPECT_EQ(hub_->getAllConnectDevice().size(), 1u);

  auto log = std::make_shared<BlockLog>();
  startMeasurement(log);
  // While measuring, the idle timer is disabled and the hub does not mark the peripheral as
  // needing persistence. Both flip back once the result arrives.
  EXPECT_TRUE(ui::Application::shared().isIdleTimerDisabled());
  EXPECT_FALSE(hub_->needPersistent(monitor_->identity().peripheralID));
  ASSERT_TRUE(runUntil([&] { return !log->results.empty(); }));
  EXPECT_EQ(log->results, std::vector<platform::Value>{platform::Value::makeDictionary(
                              {{"SYS", 120}, {"DIA", 80}, {"heartRate", 72}, {"xinlvbuqi", 0}})});
  EXPECT_TRUE(log->errors.empty());
  EXPECT_FALSE(ui::Application::shared().isIdleTimerDisabled());
  EXPECT_TRUE(hub_->needPersistent(monitor_->identity().peripheralID));

  // Every pressure frame after zeroing and every wave packet got through, in order.
  const monitorsim::KA10LMeasurementScript& script = monitor_->measurementScript();
  // The expected pressures are the inflation values, then one per wave packet falling from 185
  // toward deflatedPressure with integer division. For example, with 65 and 30 packets, packet 15
  // gives 185 - 120 * 15 / 30 = 125.
  std::vector<int> expected = script.inflation;
  for (int packet = 1; packet <= script.wavePackets; ++packet) {
    expected.push_back(185 - (185 - script.deflatedPressure) * packet / script.wavePackets);
  }
  EXPECT_EQ(log->pressures, expected);
  // The halves split into 7 with-heart and 23 no-heart, each of five samples.
  EXPECT_EQ(log->wavesWithHeart.size(), 7u);
  EXPECT_EQ(log->wavesNoHeart.size(), 23u);
  for (const auto& half : log->wavesNoHeart) EXPECT_EQ(half.size(), 5u);
  // The monitor heard the answers the protocol wants: zeroing, zeroing complete, each pressure, the result.
  std::vector<std::uint8_t> answers = {0x30, 0x32};
  answers.insert(answers.end(), script.inflation.size(), 0x3E);
  answers.push_back(0x36);
  EXPECT_EQ(monitor_->answersFromPhone(), answers);
}

TEST_F(KA10LMeasurementTest, AtTheMonitorsPaceAMeasurementTakesHalfAMinuteWithAWaveTheScreenCanDraw) {
  ASSERT_TRUE(connectMonitor());
  monitor_->setMeasurementScript(monitorsim::KA10LMeasurementScript::atTheMonitorsPace());
  auto log = std::make_shared<BlockLog>();
  const double start = now();
  startMeasurement(log);
  ASSERT_TRUE(runUntil([&] { return !log->results.empty(); }, 60));
  // At the monitor's pace, the run takes between 30 and 40 s of virtual time.
  EXPECT_GE(now() - start, 30);
  EXPECT_LE(now() - start, 40);
  // The measuring screen draws samples between 0 and 125 and trims those below 20 from the ends.
  std::size_t samples = 0;
  // Every delivered sample, in both kinds of half, is checked against the drawable band.
  for (const auto* packets : {&log->wavesWithHeart, &log->wavesNoHeart})
    for (const auto& half : *packets)
      for (double sample : half) {
        EXPECT_GE(sample, 20);
        EXPECT_LE(sample, 125);
        ++samples;
      }
  EXPECT_EQ(samples, 600u);  // 25 samples a second for 24 s
  EXPECT_EQ(log->wavesWithHeart.size(), 30u);
}

// Each packet's second five samples equal the previous packet's first five. That is why one half
// per packet is enough while packets arrive in sequence.
TEST(KA10LWaveSamplesTest, APacketRepeatsThePreviousPacketsSamplesAfterItsOwn) {
  const auto script = monitorsim::KA10LMeasurementScript::atTheMonitorsPace();
  for (int packet : {1, 2, 3, 50, 119}) {
    std::vector<std::uint8_t> previous = monitorsim::ka10lWaveSamples(script, packet - 1);
    std::vector<std::uint8_t> samples = monitorsim::ka10lWaveSamples(script, packet);
    ASSERT_EQ(samples.size(), 10u);
    EXPECT_TRUE(std::equal(samples.begin() + 5, samples.end(), previous.begin())) << packet;
  }
}

TEST_F(KA10LMeasurementTest, OneLinkCarriesMeasurementAfterMeasurement) {
  ASSERT_TRUE(connectMonitor());
  // A reading is systolic, diastolic, pulse and the irregular flag, which the result reports as
  // xinlvbuqi 1 or 0.
  const std::vector<monitorsim::KA10LReading> readings = {{138, 88, 75, true}, {117, 76, 69, false}};
  for (const auto& reading : readings) {
    monitor_->measurementScript().result = reading;
    auto log = std::make_shared<BlockLog>();
    startMeasurement(log);
    ASSERT_TRUE(runUntil([&] { return !log->results.empty(); }));
    EXPECT_EQ(log->results.front(),
              platform::Value::makeDictionary({{"SYS", reading.systolic},
                                               {"DIA", reading.diastolic},
                                               {"heartRate", reading.pulse},
                                               {"xinlvbuqi", reading.irregular ? 1 : 0}}));
    EXPECT_EQ(log->pressures.size(), 40u);
    EXPECT_TRUE(log->errors.empty());
    // A two-second pause separates the runs on the one link.
    advance(2);
  }
  int level = 0;
  // The battery query still works after two runs on the same link. The simulated level here is 85.
  driver()->commandEnergy([&](int answer) { level = answer; }, {});
  ASSERT_TRUE(runUntil([&] { return level != 0; }, 2));
  EXPECT_EQ(level, 85);
}

// One way for a measurement to end. It holds how to arrange it on the monitor or the air, the code
// expected, and the alert title and message left after 30 s. A null message is not checked.
struct EndingCase {
  const char* name;
  std::function<void(monitorsim::SimulatedKA10L&, ble::SimulatedAir&)> arrange;
  int code;
  const char* alertTitle;
  const char* alertMessage;
};

class KA10LEndingTest : public MonitorOverBleTest, public ::testing::WithParamInterface<EndingCase> {};

TEST_P(KA10LEndingTest, EachEndingIsReportedExactlyOnce) {
  const EndingCase& c = GetParam();
  ASSERT_TRUE(connectMonitor());
  c.arrange(*monitor_, *air_);
  auto log = std::make_shared<BlockLog>();
  startMeasurement(log);
  ASSERT_TRUE(runUntil([&] { return !log->errors.empty(); }, 40)) << c.name;
  // The extra 30 s would bring out any second report of the ending. It also lets self-closing
  // alerts go, which is why the out-of-range case expects an empty title even though its alert
  // showed for five seconds.
  advance(30);
  EXPECT_EQ(log->errors, std::vector<int>{c.code}) << c.name;
  EXPECT_TRUE(log->results.empty()) << c.name;
  EXPECT_EQ(ui_.alertTitle(), c.alertTitle) << c.name;
  if (c.alertMessage) {
    EXPECT_EQ(ui_.alertMessage(), c.alertMessage) << c.name;
  }
}

// Lets five wave packets arrive before the scripted ending.
void ending(monitorsim::SimulatedKA10L& monitor, KA10LEnding end) {
  monitor.measurementScript().ending = end;
  monitor.measurementScript().packetsBeforeEnding = 5;
}

INSTANTIATE_TEST_SUITE_P(
    Endings, KA10LEndingTest,
    ::testing::Values(
        EndingCase{"monitor error",
                   [](auto& m, auto&) {
                     ending(m, KA10LEnding::MonitorError);
                     // Number 6 puts the cuff-pressure text in the alert.
                     m.measurementScript().monitorErrorNumber = 6;
                   },
                   kKA10LMonitorError, "错误", "袖带压力超过160秒未达到15 mmHg"},
        EndingCase{"no answer to the start", [](auto& m, auto&) { m.unansweredCommands().insert(0x31); },
                   kKA10LNoAnswer, "通信错误", ""},
        EndingCase{"silence", [](auto& m, auto&) { ending(m, KA10LEnding::Silence); }, kKA10LSilence, "错误",
                   "连接错误，请重新启动您的手机"},
        EndingCase{"out of range",
                   [](auto& m, auto&) {
                     // Systolic 265 is above the measurement range, so an error replaces the
                     // result.
                     m.measurementScript().result = {265, 80, 72, false};
                   },
                   kKA10LOutOfRange, "", nullptr},
        EndingCase{"monitor disconnects", [](auto& m, auto&) { ending(m, KA10LEnding::Disconnect); },
                   kKA10LMonitorLost, "", ""},
        EndingCase{"monitor switched off", [](auto& m, auto&) { ending(m, KA10LEnding::PowerOff); },
                   kKA10LMonitorLost, "", ""},
        EndingCase{"stopped by the monitor", [](auto& m, auto&) { ending(m, KA10LEnding::StopByMonitor); },
                   kKA10LStoppedByMonitor, "", ""}),
    [](const ::testing::TestParamInfo<EndingCase>& info) {
      // gtest parameter names may hold only letters, digits and underscores, so spaces become
      // underscores.
      std::string name = info.param.name;
      std::replace(name.begin(), name.end(), ' ', '_');
      return name;
    });

TEST_F(KA10LMeasurementTest, TheOutOfRangeAlertShowsForFiveSeconds) {
  ASSERT_TRUE(connectMonitor());
  monitor_->measurementScript().result = {265, 80, 72, false};
  auto log = std::make_shared<BlockLog>();
  startMeasurement(log);
  ASSERT_TRUE(runUntil([&] { return !log->errors.empty(); }));
  EXPECT_EQ(ui_.alertTitle(), "错误");
  EXPECT_EQ(ui_.alertMessage(), "收缩压超出测量范围");
  // 5.1 s puts the check just past the alert's five seconds.
  advance(5.1);
  ui_.settle();
  EXPECT_EQ(ui_.topAlert(), nullptr);
}

TEST_F(KA10LMeasurementTest, BluetoothSwitchedOffEndsTheMeasurementAndTheDrivers) {
  ASSERT_TRUE(connectMonitor());
  record(kBTLEPowerOffNotification);
  auto log = std::make_shared<BlockLog>();
  startMeasurement(log);
  advance(1);
  // Switching the air off ends the run with kKA10LMonitorLost. It brings one power-off post and
  // one disconnect post, and empties the hub at once.
  air_->setState(ble::ManagerState::PoweredOff);
  runUntilIdle();
  EXPECT_EQ(log->errors, std::vector<int>{kKA10LMonitorLost});
  EXPECT_EQ(posted(kBTLEPowerOffNotification).size(), 1u);
  EXPECT_EQ(posted(kDeviceDisconnectNotification).size(), 1u);
  EXPECT_TRUE(hub_->getAllConnectDevice().empty());
  EXPECT_EQ(controller_->getAllCurrentKA10LInstace().size(), 1u) << "dropped a moment later";
  // The driver goes within 0.25 s, after the hub has already let go.
  advance(0.25);
  EXPECT_TRUE(controller_->getAllCurrentKA10LInstace().empty());
  EXPECT_FALSE(monitor_->isConnected());

  // Back on, the monitor connects and authenticates again with a new driver.
  air_->setState(ble::ManagerState::PoweredOn);
  ASSERT_TRUE(runUntil([&] { return posted(kDeviceConnectNotification).size() == 2; }, 10));
  runUntilIdle();
  EXPECT_EQ(controller_->getAllCurrentKA10LInstace().size(), 1u);
  // The old run's log hears nothing from the reconnect.
  EXPECT_EQ(log->errors.size(), 1u);
}

TEST_F(KA10LMeasurementTest, StopEndsTheRunAndIsConfirmed) {
  ASSERT_TRUE(connectMonitor());
  auto log = std::make_shared<BlockLog>();
  startMeasurement(log);
  advance(1);
  ASSERT_TRUE(monitor_->isMeasuring());
  driver()->stopBPMeassureErrorBlock([log] { ++log->stopConfirmations; },
                                     [log](std::int32_t code) { log->errors.push_back(code); });
  // The confirmation comes within 0.6 s and the monitor has stopped. No result or error follows in
  // the next 30 s.
  advance(0.6);
  EXPECT_EQ(log->stopConfirmations, 1);
  EXPECT_FALSE(monitor_->isMeasuring());
  advance(30);
  EXPECT_TRUE(log->results.empty());
  EXPECT_TRUE(log->errors.empty());
}

TEST_F(KA10LMeasurementTest, TheBatteryQueryIsAnswered) {
  ASSERT_TRUE(connectMonitor());
  monitor_->setBatteryLevel(62);
  auto log = std::make_shared<BlockLog>();
  driver()->commandEnergy([log](int level) { log->energies.push_back(level); },
                          [log](std::int32_t code) { log->errors.push_back(code); });
  ASSERT_TRUE(runUntil([&] { return !log->energies.empty(); }, 2));
  EXPECT_EQ(log->energies, std::vector<int>{62});

  // With 0x20 left unanswered, the resends run out within 10 s and kKA10LNoAnswer is reported.
  monitor_->unansweredCommands().insert(0x20);
  driver()->commandEnergy([log](int level) { log->energies.push_back(level); },
                          [log](std::int32_t code) { log->errors.push_back(code); });
  advance(10);
  EXPECT_EQ(log->energies.size(), 1u);
  EXPECT_EQ(log->errors, std::vector<int>{kKA10LNoAnswer});
}

TEST_F(KA10LMeasurementTest, TheMonitorsMemoryIsDownloadedInBatches) {
  using monitorsim::SimulatedKA10L;
  // The stored day cannot exist, so this record is dropped from the readings while still counted
  // as received.
  monitorsim::KA10LStoredRecord impossible = SimulatedKA10L::storedRecord(2016, 2, 30, 8, 0, {});
  monitor_->setStoredRecords({SimulatedKA10L::storedRecord(2016, 3, 1, 7, 30, {130, 85, 66, true}),
                              SimulatedKA10L::storedRecord(2016, 3, 1, 19, 45, {121, 79, 70, false}),
                              impossible,
                              SimulatedKA10L::storedRecord(2016, 3, 2, 7, 5, {118, 77, 64, false}),
                              SimulatedKA10L::storedRecord(2016, 3, 2, 20, 10, {125, 82, 68, false})});
  ASSERT_TRUE(connectMonitor());
  std::vector<int> counts;
  std::vector<double> progress;
  std::vector<int> systolics;
  driver()->commandBatchUpload([&](int n) { counts.push_back(n); },
                               [&](double share) { progress.push_back(share); },
                               [&](const platform::Value& readings) {
                                 for (const auto& r : readings.array())
                                   systolics.push_back(r["sys"].intValue());
                               },
                               {});
  advance(3);
  EXPECT_EQ(counts, std::vector<int>{5});
  // The five records come in a batch of three and a batch of two, giving 0.6 and then 1.0. The
  // dropped record counts in the progress.
  EXPECT_EQ(progress, (std::vector<double>{0.6, 1.0}));
  EXPECT_EQ(systolics, (std::vector<int>{130, 121, 118, 125})) << "the reading dated 30 February is left out";
}

TEST_F(KA10LMeasurementTest, ABoundMonitorKeepsAnotherFromConnecting) {
  // A serial is stored under kKA10LSerialNubKey. The default monitor's serial differs from it, so
  // that monitor never connects.
  platform::UserDefaults::standard().setString(kKA10LSerialNubKey, "0A0B0C0D0E0F");
  EXPECT_FALSE(connectMonitor(10));
  EXPECT_FALSE(monitor_->isConnected());
  EXPECT_TRUE(controller_->getAllCurrentKA10LInstace().empty());

  // The bound monitor comes in range and is the one that connects.
  monitorsim::KA10LIdentity bound;
  bound.peripheralID = kSecondMonitorID;
  // The serial number reported is these address bytes in hex, which matches the bound serial.
  bound.address = {0x0A, 0x0B, 0x0C, 0x0D, 0x0E, 0x0F};
  auto boundMonitor = monitorsim::SimulatedKA10L::make(bound);
  boundMonitor->placeIn(air_);
  ASSERT_TRUE(runUntil([&] { return !posted(kDeviceConnectNotification).empty(); }, 10));
  EXPECT_EQ(posted(kDeviceConnectNotification)[0].userInfo["SerialNumber"].stringValue(), "0A0B0C0D0E0F");
  EXPECT_FALSE(monitor_->isConnected());
}

}  // namespace
}  // namespace devicetest
