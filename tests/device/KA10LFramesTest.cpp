// The KA10L driver's side of the monitor's frames and its commands, against a monitor on the loopback link:
// frames are handed to the driver as the hub posts them, answers and commands go out through the hub.
#include <gtest/gtest.h>

#include "device/ka10l/KA10L.h"
#include "device/ka10l/KA10LDecoding.h"
#include "device/protocol/DeviceNotificationNames.h"
#include "platform/foundation/DateFormatter.h"
#include "platform/foundation/NotificationCenter.h"
#include "platform/ui/app/Application.h"
#include "platform/ui/app/Window.h"
#include "platform/ui/testing/UiDriver.h"
#include "tests/device/support/DeviceHubTest.h"
#include "tests/device/support/MonitorOverBleTest.h"

namespace devicetest {
namespace {

// A device message as the hub hands it on: one segment without its checksum, or a 0xF0 frame with it.
platform::Data message(std::uint8_t state, std::initializer_list<int> payload, bool withChecksum = false) {
  // The layout is 0xA0, then a length byte counting every byte after it except the checksum, then
  // the state byte, 0x10 and the payload. For example, message(0x00, {0xA1, 0x38, 6}) gives A0 05
  // 00 10 A1 38 06.
  platform::Data frame = {0xA0, static_cast<std::uint8_t>(payload.size() + 2), state, 0x10};
  for (int b : payload) frame.push_back(static_cast<std::uint8_t>(b));
  if (withChecksum) {
    unsigned sum = 0;
    // The checksum is the low 8 bits of the sum of every byte from the state byte on. The 0xA0 and
    // length bytes are left out.
    for (std::size_t i = 2; i < frame.size(); ++i) sum += frame[i];
    frame.push_back(static_cast<std::uint8_t>(sum));
  }
  return frame;
}

platform::Data wavePacket(int command, int counter, std::vector<int> samples, bool withChecksum = true) {
  // The length is samples + 7, counting F0, 10, A1, command, counter, 0A and 00. The 0x0A 0x00
  // bytes are the ones a 0x3E frame turns into 187, which is why each packet below adds 187 to the
  // pressures.
  platform::Data frame = {0xA0,
                          static_cast<std::uint8_t>(samples.size() + 7),
                          0xF0,
                          0x10,
                          0xA1,
                          static_cast<std::uint8_t>(command),
                          static_cast<std::uint8_t>(counter),
                          0x0A,
                          0x00};
  for (int s : samples) frame.push_back(static_cast<std::uint8_t>(s));
  if (withChecksum) {
    unsigned sum = 0;
    for (std::size_t i = 2; i < frame.size(); ++i) sum += frame[i];
    frame.push_back(static_cast<std::uint8_t>(sum));
  }
  return frame;
}

class KA10LFramesTest : public DeviceHubTest {
 protected:
  void SetUp() override {
    DeviceHubTest::SetUp();
    window->makeKeyAndVisible();
    // The simulated monitor is attached and authenticated through the hub, so the driver's
    // commands and answers reach it.
    monitor = attachAuthenticatedMonitor();
    // The driver is built directly rather than by the controller. The UUID set here is the ID that
    // time-outs and disconnects must carry to reach it.
    driver = std::make_shared<KA10L>();
    driver->setCurrentUUID(kMonitorID);
    driver->setSerialNumber("A1B2C3D4E5F6");
    // Marks the traffic sent so far as seen, so each test's first sent() returns only what that
    // test caused.
    sent();
  }

  // Frames arrive as a notification named by the KA10L protocol string, with the hub as sender.
  // runUntilIdle lets any answer the frame triggers go out before the caller checks.
  void deliver(const platform::Data& data, const std::string& from = kMonitorID) {
    platform::NotificationCenter::defaultCenter().post(
        kKA10LProtocolString, hub_.get(),
        platform::Value::makeDictionary({{"Data", data}, {"ID", from}, {"Chracteristic", "7365"}}));
    runUntilIdle();
  }
  void startMeasurement() {
    auto doubles = [](const platform::Value& array) {
      std::vector<double> values;
      for (const platform::Value& v : array.array()) values.push_back(v.doubleValue());
      return values;
    };
    // The blocks capture this copy of the pointer. If blocks is swapped afterwards, this run's
    // callbacks keep writing to the old log.
    auto log = blocks;
    driver->commandStartMeasure(
        [log](const platform::Value& a) { log->pressures.push_back(a[0].intValue()); },
        [log, doubles](const platform::Value& a) { log->wavesWithHeart.push_back(doubles(a)); },
        [log, doubles](const platform::Value& a) { log->wavesNoHeart.push_back(doubles(a)); },
        [log](const platform::Value& result) { log->results.push_back(result); },
        [log](std::int32_t code) { log->errors.push_back(code); });
    runUntilIdle();
  }
  // The payloads the monitor received from the phone since the last call.
  std::vector<platform::Data> sent() {
    runUntilIdle();
    const auto& all = monitor->commandsFromPhone();
    // seen counts the payloads already returned. The slice starts there, and seen then moves to
    // the end.
    std::vector<platform::Data> fresh(all.begin() + static_cast<std::ptrdiff_t>(seen), all.end());
    seen = all.size();
    return fresh;
  }

  std::shared_ptr<ui::Window> window = std::make_shared<ui::Window>();
  ui::testing::UiDriver ui;
  std::shared_ptr<monitorsim::SimulatedDevice> monitor;
  std::shared_ptr<KA10L> driver;
  std::shared_ptr<BlockLog> blocks = std::make_shared<BlockLog>();
  std::size_t seen = 0;
};

TEST_F(KA10LFramesTest, CommandsCarryTheirPayloads) {
  struct Case {
    const char* name;
    std::function<void(KA10L&)> send;
    platform::Data payload;
  };
  // Each payload starts with 0xA1 and the command byte. The two start commands differ only in the
  // 0x29 and 0x39 pair.
  const Case cases[] = {
      {"start", [](KA10L& d) { d.commandStartMeasure({}, {}, {}, {}, {}); },
       bytes({0xA1, 0x31, 0x00, 0x55, 0x4B, 0x29, 0x29, 0x1B, 0x1B, 0x1E})},
      {"start with angle", [](KA10L& d) { d.commandStartGetAngle({}, {}); },
       bytes({0xA1, 0x31, 0x00, 0x55, 0x4B, 0x39, 0x39, 0x1B, 0x1B, 0x1E})},
      {"stop", [](KA10L& d) { d.stopBPMeassureErrorBlock({}, {}); }, bytes({0xA1, 0x37, 0x00, 0x00, 0x00})},
      {"battery", [](KA10L& d) { d.commandEnergy({}, {}); }, bytes({0xA1, 0x20, 0x00, 0x00, 0x00})},
      {"Bluetooth on", [](KA10L& d) { d.commandSetBlueConnect(true, {}, {}); },
       bytes({0xA1, 0x25, 0x55, 0x00, 0x00})},
      {"Bluetooth off", [](KA10L& d) { d.commandSetBlueConnect(false, {}, {}); },
       bytes({0xA1, 0x25, 0x00, 0x00, 0x00})},
      {"offline on", [](KA10L& d) { d.commandSetOffline(true, {}); }, bytes({0xA1, 0x24, 0x55, 0x00, 0x00})},
      {"record count", [](KA10L& d) { d.commandBatchUpload({}, {}, {}, {}); },
       bytes({0xA1, 0x40, 0x01, 0x00, 0x00})},
      {"next records", [](KA10L& d) { d.askTransferMemoryDataTo(kMonitorID); },
       bytes({0xA1, 0x41, 0x01, 0x00, 0x00})},
  };
  for (const Case& c : cases) {
    c.send(*driver);
    EXPECT_EQ(sent(), std::vector<platform::Data>{c.payload}) << c.name;
    advance(3);  // the monitor answers none of them; let the resends run out
    // Drops the resends, so the next case sees only its own first payload.
    sent();
  }
}

TEST_F(KA10LFramesTest, TheClockCommandCarriesTheLocalTime) {
  // 2016-03-07 09:05:02 in Shanghai.
  platform::RunLoop::main().resetVirtual(platform::Date{1457312702});
  // The six bytes after 0x21 are the local clock fields, from the two-digit year to the second,
  // each as one plain binary byte.
  driver->commandFounction({}, {});
  EXPECT_EQ(sent(), std::vector<platform::Data>{bytes({0xA1, 0x21, 0x10, 0x03, 0x07, 0x09, 0x05, 0x02})});
}

TEST_F(KA10LFramesTest, CuffPressureAfterZeroingIsReportedAndAnswered) {
  // ka10lCuffPressure combines the high and low bytes. 0x0100 gives 18 mmHg, 0x0FF2 gives 299, and
  // both 0x1000 and 0xFFFF give 300.
  for (auto [high, low, mmHg] : {std::tuple{0x01, 0x00, 18}, std::tuple{0x0F, 0xF2, 299},
                                 std::tuple{0x10, 0x00, 300}, std::tuple{0xFF, 0xFF, 300}}) {
    EXPECT_EQ(ka10lCuffPressure(high, low), mmHg);
  }
  startMeasurement();
  sent();
  // Before the 0x32 zeroing-complete frame, a pressure frame is answered with A1 3E but is not
  // passed to the pressure block.
  deliver(message(0x00, {0xA1, 0x3E, 0x0A, 0x00}));
  EXPECT_TRUE(blocks->pressures.empty()) << "before zeroing completes";
  EXPECT_EQ(sent(), std::vector<platform::Data>{bytes({0xA1, 0x3E})});
  deliver(message(0x00, {0xA1, 0x32, 0x00}));
  // After zeroing completes, the same bytes sent as a checksummed 0xF0 frame give 187 mmHg. They
  // get no answer, so only the 0x32 frame was answered.
  deliver(message(0xF0, {0xA1, 0x3E, 0x0A, 0x00}, true));
  EXPECT_EQ(blocks->pressures, std::vector<int>{187});
  EXPECT_EQ(sent(), std::vector<platform::Data>{bytes({0xA1, 0x32})})
      << "a 0xF0 pressure frame is not answered";
  // A new 0x30 frame puts the driver back before zeroing, so the next pressure frame is held back
  // again.
  deliver(message(0x00, {0xA1, 0x30, 0x00}));
  deliver(message(0x00, {0xA1, 0x3E, 0x0A, 0x00}));
  EXPECT_EQ(blocks->pressures, std::vector<int>{187}) << "zeroing again";
}

TEST_F(KA10LFramesTest, WavePacketsDeliverHalvesBySequence) {
  startMeasurement();
  // The eight samples split into the halves {10,20,30,0} and {40,50,60,70}. In sequence only the
  // first half is delivered, and its 0 does not reach the block. Command 0x3C fills the no-heart
  // list and 0x3D the with-heart list.
  deliver(wavePacket(0x3C, 1, {10, 20, 30, 0, 40, 50, 60, 70}));
  EXPECT_EQ(blocks->wavesNoHeart, (std::vector<std::vector<double>>{{10, 20, 30}}));
  // Counter 3 after 1: out of sequence, the second half comes first. Without a checksum alike.
  deliver(wavePacket(0x3D, 3, {1, 2, 3, 4}, false));
  EXPECT_EQ(blocks->wavesWithHeart, (std::vector<std::vector<double>>{{3, 4}, {1, 2}}));
  // There is one pressure entry per packet, not one per half.
  EXPECT_EQ(blocks->pressures, (std::vector<int>{187, 187}));
  // After 255 the count starts again at 0.
  deliver(wavePacket(0x3C, 255, {9, 9}));
  // Counter 0 after 255 counts as in sequence. So only the first half, {5}, is delivered, and the
  // counter then reads 0.
  deliver(wavePacket(0x3C, 0, {5, 6}));
  EXPECT_EQ(blocks->wavesNoHeart.back(), (std::vector<double>{5}));
  EXPECT_EQ(driver->wavePackageCnt(), 0);
  EXPECT_TRUE(sent().size() == 1) << "only the start command; wave packets are not answered";
}

TEST_F(KA10LFramesTest, FramesTooShortForTheirCommandAreDropped) {
  startMeasurement();
  // Zeroing is completed first, so a well-formed pressure frame would be reported. An empty
  // pressure list below is then due to length alone.
  deliver(message(0x00, {0xA1, 0x32, 0x00}));
  sent();
  // Each frame either lacks a byte its command reads or has a length byte that disagrees with the
  // bytes present. A result needs four bytes after 0x36, and an error needs one after 0x38.
  const platform::Data cases[] = {
      message(0x00, {0xA1, 0x36, 0x28, 0x50, 0x48}),                       // result without its flag
      message(0x00, {0xA1, 0x3E, 0x0A}),                                   // pressure of one byte
      {0xA0, 0x08, 0x00, 0x10, 0xA1, 0x36, 0x28, 0x50, 0x48},              // shorter than its length byte
      {0xA0, 0x04, 0x00, 0x10, 0xA1, 0x36, 0x28, 0x50, 0x48, 0x00, 0x00},  // longer than its length byte
      message(0x00, {0xA1, 0x38}),                                         // error without its number
  };
  // Dropped frames get no answer either, unlike a valid result, which is answered with A1 36.
  for (const platform::Data& frame : cases) deliver(frame);
  EXPECT_TRUE(blocks->results.empty());
  EXPECT_TRUE(blocks->errors.empty());
  EXPECT_TRUE(blocks->pressures.empty());
  EXPECT_TRUE(sent().empty()) << "nothing answered";
}

TEST_F(KA10LFramesTest, AResultInRangeReachesTheResultBlock) {
  startMeasurement();
  sent();
  // The result bytes after 0x36 are systolic, diastolic, pulse and the irregular flag. 0x28 reads
  // as 120, while 0x50 and 0x48 read directly as 80 and 72.
  deliver(message(0x00, {0xA1, 0x36, 0x28, 0x50, 0x48, 0x00}));
  ASSERT_EQ(blocks->results.size(), 1u);
  EXPECT_EQ(blocks->results[0], platform::Value::makeDictionary(
                                    {{"SYS", 120}, {"DIA", 80}, {"heartRate", 72}, {"xinlvbuqi", 0}}));
  EXPECT_EQ(sent(), std::vector<platform::Data>{bytes({0xA1, 0x36})});
  // A result ends the run: the watchdog timer is cleared and the idle timer is allowed again.
  EXPECT_EQ(driver->startMeasureTimer(), nullptr);
  EXPECT_FALSE(ui::Application::shared().isIdleTimerDisabled());
  // The error block went with the result.
  platform::NotificationCenter::defaultCenter().post(kDeviceDisconnectNotification, nullptr,
                                                     platform::Value::makeDictionary({{"ID", kMonitorID}}));
  EXPECT_TRUE(blocks->errors.empty());
}

TEST_F(KA10LFramesTest, RangeTexts) {
  struct Case {
    int systolic;
    int diastolic;
    std::optional<std::string> text;
  };
  // The cases pin the edges. Systolic 60 and 260 pass while 55 and 265 fail; diastolic 40 and 199
  // pass while 35 and 200 fail. With both out of range, as in 270/35, the systolic text wins.
  const Case cases[] = {
      {265, 80, "Systolic pressure exceeds the measurement range"},
      {250, 200, "Diastolic pressure exceeds the measurement range"},
      {55, 40, "Systolic pressure is below the measurement range"},
      {100, 35, "Diastolic pressure is below the measurement range"},
      {270, 35, "Systolic pressure exceeds the measurement range"},
      {60, 40, std::nullopt},
      {260, 199, std::nullopt},
  };
  for (const Case& c : cases) EXPECT_EQ(ka10lRangeText(c.systolic, c.diastolic), c.text) << c.systolic;
}

TEST_F(KA10LFramesTest, AnOutOfRangeResultShowsTheRangeAlertAndReportsEveryTime) {
  startMeasurement();
  // An out-of-range result goes to the error block instead of the result block. It opens an alert
  // whose message is the range text for 265/80.
  deliver(message(0x00, {0xA1, 0x36, 0xB9, 0x50, 0x48, 0x00}));  // 265 / 80
  EXPECT_TRUE(blocks->results.empty());
  EXPECT_EQ(blocks->errors, std::vector<int>{kKA10LOutOfRange});
  EXPECT_EQ(ui.alertTitle(), "错误");
  EXPECT_EQ(ui.alertMessage(), "收缩压超出测量范围");

  // Measured again while the alert is still up: no second alert, but the new run hears its error.
  advance(2);
  startMeasurement();
  deliver(message(0x00, {0xA1, 0x36, 0x14, 0x23, 0x48, 0x00}));  // 55 / 35
  EXPECT_EQ(blocks->errors, (std::vector<int>{kKA10LOutOfRange, kKA10LOutOfRange}));
  // The message is still the first alert's text, because no second alert opened.
  EXPECT_EQ(ui.alertMessage(), "收缩压超出测量范围");
  // Another 3.1 s makes 5.1 s since the alert opened.
  advance(3.1);
  ui.settle();
  EXPECT_EQ(ui.topAlert(), nullptr) << "gone 5 s after it showed";
  // Once the alert closes, the driver's handle to it is cleared as well.
  EXPECT_EQ(driver->Erroralert(), nullptr);
}

TEST_F(KA10LFramesTest, WithoutAScreenErrorsAreReportedAndNothingIsShown) {
  // With no screen services installed, errors still reach the block. No alert is made, and the
  // idle timer is released.
  ui::ScreenServices::install(nullptr);
  startMeasurement();
  deliver(message(0x00, {0xA1, 0x36, 0xB9, 0x50, 0x48, 0x00}));  // 265 / 80
  startMeasurement();
  // Error number 6 from the monitor is reported as kKA10LMonitorError.
  deliver(message(0x00, {0xA1, 0x38, 6}));
  EXPECT_EQ(blocks->errors, (std::vector<int>{kKA10LOutOfRange, kKA10LMonitorError}));
  EXPECT_EQ(driver->Erroralert(), nullptr);
  EXPECT_EQ(ui.topAlert(), nullptr);
  EXPECT_FALSE(ui::Application::shared().isIdleTimerDisabled());
}

TEST_F(KA10LFramesTest, MonitorErrorsShowTheMonitorsText) {
  struct Case {
    int number;
    const char* text;
  };
  // Each error number maps to its own text. Number 11 gives an empty message, but the alert still
  // opens with its title.
  for (const Case& c :
       {Case{6, "袖带压力超过160秒未达到15 mmHg"}, Case{11, ""}, Case{0, "手臂或手腕移动，无法测量。"}}) {
    blocks->errors.clear();
    startMeasurement();
    deliver(message(0x00, {0xA1, 0x38, c.number}));
    EXPECT_EQ(blocks->errors, std::vector<int>{kKA10LMonitorError});
    EXPECT_EQ(ui.alertTitle(), "错误");
    EXPECT_EQ(ui.alertMessage(), c.text);
    // The alert is closed with its button before the next case, so each case reads a fresh alert.
    ui.pressAlertButton("确定");
    ui.settle();
  }
  // Without an error block nothing is shown.
  driver->commandEnergy({}, {});
  deliver(message(0x00, {0xA1, 0x38, 6}));
  EXPECT_EQ(ui.topAlert(), nullptr);
}

TEST_F(KA10LFramesTest, TheMonitorsStopEndsTheMeasurementWithCodeSix) {
  startMeasurement();
  sent();
  // The monitor's stop is sent twice. Both are answered with A1 3B, but only the first ends the
  // run and reports a code.
  deliver(message(0x00, {0xA1, 0x3B, 0x00}));
  deliver(message(0x00, {0xA1, 0x3B, 0x00}));
  EXPECT_EQ(blocks->errors, std::vector<int>{kKA10LStoppedByMonitor});
  EXPECT_EQ(sent(), (std::vector<platform::Data>{bytes({0xA1, 0x3B}), bytes({0xA1, 0x3B})}));
  EXPECT_FALSE(ui::Application::shared().isIdleTimerDisabled());
}

TEST_F(KA10LFramesTest, SettingsBatteryAndAngleAnswers) {
  std::vector<int> energies;
  // The battery answer carries the level in the byte after 0x20.
  driver->commandEnergy([&](int level) { energies.push_back(level); }, {});
  deliver(message(0x00, {0xA1, 0x20, 77}));
  EXPECT_EQ(energies, std::vector<int>{77});

  platform::Value clock;
  driver->commandFounction([&](const platform::Value& flags) { clock = flags; }, {});
  // Here the flags come from the fifth byte after 0x21. 0x0B sets bits 0, 1 and 3, and yields both
  // Bluetooth flags true and both offline flags false.
  deliver(message(0x00, {0xA1, 0x21, 0, 0, 0, 0, 0x0B}));
  EXPECT_EQ(clock,
            platform::Value::makeDictionary(
                {{"haveBlue", true}, {"blueOpen", true}, {"haveOffline", false}, {"offlineOpen", false}}));

  std::vector<bool> bluetooth;
  driver->commandSetBlueConnect(true, [&](bool on) { bluetooth.push_back(on); }, {});
  // 0x55 reads as on and 0x00 as off. 0x33 is neither, so the block is not called.
  for (int setting : {0x55, 0x00, 0x33}) deliver(message(0x00, {0xA1, 0x25, setting}));
  EXPECT_EQ(bluetooth, (std::vector<bool>{true, false}));

  std::vector<platform::Value> angles;
  driver->commandStartGetAngle([&](const platform::Value& angle) { angles.push_back(angle); }, {});
  // The first byte after 0x3A is the angle. A second byte of 90 reads as the left hand; 91 does
  // not.
  deliver(message(0x00, {0xA1, 0x3A, 30, 90}));
  deliver(message(0x00, {0xA1, 0x3A, 31, 91}));
  EXPECT_EQ(angles, (std::vector<platform::Value>{
                        platform::Value::makeDictionary({{"angle", 30}, {"isLeftHand", true}}),
                        platform::Value::makeDictionary({{"angle", 31}, {"isLeftHand", false}})}));
}

TEST_F(KA10LFramesTest, MemoryBatchesReportProgressAndReadings) {
  std::vector<int> counts;
  std::vector<double> progress;
  std::vector<platform::Value> batches;
  driver->commandBatchUpload([&](int n) { counts.push_back(n); },
                             [&](double share) { progress.push_back(share); },
                             [&](const platform::Value& readings) { batches.push_back(readings); }, {});
  sent();
  // The count answer carries 0x01 and then the number of stored records. The driver answers it by
  // asking for the first batch with A1 41 01 00 00.
  deliver(message(0x00, {0xA1, 0x40, 0x01, 5}));
  EXPECT_EQ(counts, std::vector<int>{5});
  EXPECT_EQ(sent(), std::vector<platform::Data>{bytes({0xA1, 0x41, 0x01, 0x00, 0x00})});

  // A batch is 0x01, then a more-to-come byte, then 8-byte records. Each record is a year byte
  // whose top bit is the irregular flag (compare 0x90 with 0x05), then month, day, hour and
  // minute, then three reading bytes read as in a result.
  deliver(message(0x00, {0xA1, 0x41, 0x01, 0x01,                             // more to come
                         0x90, 0x0C, 0x1F, 0x17, 0x3B, 0x28, 0x50, 0x48,     // irregular, 2016-12-31 23:59
                         0x05, 0x01, 0x02, 0x03, 0x04, 0x28, 0x50, 0x48,     // 2005
                         0x10, 0x0D, 0x01, 0x00, 0x00, 0x28, 0x50, 0x48}));  // month 13: no date
  // Progress counts every record received against the five announced. Three of five gives 0.6, and
  // the month-13 record counts even though it is not reported.
  EXPECT_EQ(progress, std::vector<double>{0.6});
  ASSERT_EQ(batches.size(), 1u);
  ASSERT_EQ(batches[0].size(), 2u);
  EXPECT_EQ(batches[0].at(0)["irrgular"].intValue(), 1);
  EXPECT_EQ(platform::formatDate(batches[0].at(0)["time"].date(), "yyyy-MM-dd HH:mm"), "2016-12-31 23:59");
  EXPECT_EQ(batches[0].at(0)["sys"].intValue(), 120);
  EXPECT_EQ(batches[0].at(0)["dia"].intValue(), 80);
  EXPECT_EQ(batches[0].at(0)["pluse"].intValue(), 72);
  EXPECT_EQ(platform::formatDate(batches[0].at(1)["time"].date(), "yyyy-MM-dd HH:mm"), "2005-01-02 03:04");
  EXPECT_EQ(batches[0].at(1)["irrgular"].intValue(), 0);
  EXPECT_EQ(sent(), std::vector<platform::Data>{bytes({0xA1, 0x41, 0x01, 0x00, 0x00})}) << "asks for more";

  // A batch with nothing announced reports everything received, and a last batch asks no more.
  deliver(message(0x00, {0xA1, 0x40, 0x01, 0}));
  deliver(message(0x00, {0xA1, 0x41, 0x01, 0x00, 0x05, 0x01, 0x02, 0x03, 0x04, 0x28, 0x50, 0x48}));
  EXPECT_EQ(progress.back(), 1.0);
  EXPECT_TRUE(sent().empty());
}

TEST_F(KA10LFramesTest, TimeOutsDisconnectsAndPowerOffReachTheirOwnMonitorOnly) {
  auto& center = platform::NotificationCenter::defaultCenter();
  // Posts a hub time-out for the given ID, naming the command that went unanswered.
  auto timeOut = [&](const char* id, int command) {
    center.post(kDeviceTimeOutNotification, hub_.get(),
                platform::Value::makeDictionary({{"ID", id}, {"DeviceTimeOutCommand", command}}));
  };
  startMeasurement();
  // A time-out and a disconnect for another monitor leave this driver's run untouched, watchdog
  // included.
  timeOut(kSecondMonitorID, 0x31);
  center.post(kDeviceDisconnectNotification, nullptr,
              platform::Value::makeDictionary({{"ID", kSecondMonitorID}}));
  EXPECT_TRUE(blocks->errors.empty());
  EXPECT_NE(driver->startMeasureTimer(), nullptr);

  timeOut(kMonitorID, 0x21);
  EXPECT_TRUE(blocks->errors.empty()) << "the clock command's time-out reports nothing";
  EXPECT_EQ(driver->startMeasureTimer(), nullptr) << "... but ends the watchdog";

  // Two time-outs for the stop command report kKA10LNoAnswer only once, under its own alert title.
  timeOut(kMonitorID, 0x37);
  timeOut(kMonitorID, 0x37);
  EXPECT_EQ(blocks->errors, std::vector<int>{kKA10LNoAnswer});
  EXPECT_EQ(ui.alertTitle(), "通信错误");

  startMeasurement();
  // The disconnect and then the power-off both reach this driver. Together they report
  // kKA10LMonitorLost once and clear the measuring flag.
  center.post(kDeviceDisconnectNotification, nullptr, platform::Value::makeDictionary({{"ID", kMonitorID}}));
  center.post(kBTLEPowerOffNotification);
  EXPECT_EQ(blocks->errors, (std::vector<int>{kKA10LNoAnswer, kKA10LMonitorLost}));
  EXPECT_FALSE(driver->beMeasuringFlg());

  // Deaf after the power-off.
  blocks->pressures.clear();
  deliver(wavePacket(0x3C, 1, {1, 2}));
  EXPECT_TRUE(blocks->pressures.empty());
}

TEST_F(KA10LFramesTest, TheWatchdogEndsASilentMeasurement) {
  // The monitor answers each start with a frame of no meaning to the driver, and then keeps quiet.
  monitorsim::SimulatedDevice* device = monitor.get();
  monitor->setCommandHandler([device](const platform::Data& payload) {
    // Two-byte payloads are the driver's answers, so only commands get the A1 23 00 reply.
    if (payload.size() > 2) device->answer({0xA1, 0x23, 0x00});
  });
  startMeasurement();
  advance(9);
  deliver(message(0x00, {0xA1, 0x30, 0x00}));
  advance(10);
  EXPECT_TRUE(blocks->errors.empty()) << "a frame in the period keeps it quiet";
  // A second start replaces the blocks and restarts the watchdog.
  auto second = std::make_shared<BlockLog>();
  std::swap(blocks, second);
  // The watchdog restarts with this start. There is no error at 19.9 s, and kKA10LSilence comes
  // before 20.1 s. It is reported once, to the new blocks only, as the 30 s that follow show.
  startMeasurement();
  advance(19.9);
  EXPECT_TRUE(blocks->errors.empty());
  advance(0.2);
  EXPECT_EQ(blocks->errors, std::vector<int>{kKA10LSilence});
  EXPECT_TRUE(second->errors.empty());
  EXPECT_EQ(ui.alertMessage(), "连接错误，请重新启动您的手机");
  advance(30);
  EXPECT_EQ(blocks->errors.size(), 1u);
}

TEST_F(KA10LFramesTest, StopConfirmsHalfASecondLaterWhateverTheMonitorSays) {
  monitor->faults().silent = true;
  int confirmations = 0;
  startMeasurement();
  // Stopping clears the measuring flag at once. The confirmation at 0.5 s comes without any
  // answer, because the monitor is silent.
  driver->stopBPMeassureErrorBlock([&] { ++confirmations; }, {});
  EXPECT_FALSE(driver->beMeasuringFlg());
  advance(0.49);
  EXPECT_EQ(confirmations, 0);
  advance(0.02);
  EXPECT_EQ(confirmations, 1);
}

}  // namespace
}  // namespace devicetest
