// A measurement on the simulated KA10L through the measuring screen, end to end, then the History module: the
// panel and the charts show the reading the monitor sent.

#include "app/road/HeadlessMeasurementRoad.h"
#include "app/startup/DeviceStartup.h"
#include "platform/ble/simulated/SimulatedAir.h"
#include "platform/foundation/Configuration.h"
#include "tests/BPHistory/HistoryFixture.h"
#include "tools/monitor-sim/ka10l/SimulatedKA10L.h"

namespace historytest {
namespace {

class HistoryAfterMeasurementTest : public HistoryFixture {
 protected:
  void SetUp() override {
    platform::Configuration::shared().set("wifi.localPort", 0);
    HistoryFixture::SetUp();
    createDeviceCommunication();
    monitor = monitorsim::SimulatedKA10L::make();
    monitor->measurementScript().result = {138, 88, 75, false};
    monitor->placeIn(ble::SimulatedAir::shared());
  }
  std::shared_ptr<BPMeasureResult> measure() {
    std::optional<HeadlessMeasurementRoad::Outcome> outcome;
    auto road =
        HeadlessMeasurementRoad::start([&](const HeadlessMeasurementRoad::Outcome& done) { outcome = done; });
    EXPECT_TRUE(platform::RunLoop::main().advanceUntil([&] { return outcome.has_value(); }, 60));
    runUntilIdle();
    return outcome ? outcome->reading : nullptr;
  }
  ui::Color onScreen(double x, double y) const {
    return driver.screenshot(2)->pixelColor(static_cast<int>(x * 2), static_cast<int>(y * 2));
  }
  std::shared_ptr<monitorsim::SimulatedKA10L> monitor;
};

TEST_F(HistoryAfterMeasurementTest, TheMeasuredReadingIsThePanelAndTheChartsFirstPoint) {
  auto page = openHistory();
  ASSERT_NE(page, nullptr);
  EXPECT_EQ(text("recentOneHighBpValueLabel"), "--/--");

  auto reading = measure();
  ASSERT_NE(reading, nullptr);
  // The road measured on the measuring screen and opened the result; the person goes back to History.
  topScreen()->navigationController()->popToRootViewController(false);
  showHome();
  page = openHistory();
  ASSERT_NE(page, nullptr);
  EXPECT_EQ(page->recentOneBpResult(), reading);
  render("history-after-measurement");
  EXPECT_EQ(text("recentOneHighBpValueLabel"), "138/88");
  EXPECT_EQ(text("recentOneHeartRateValueLabel"), "75");
  EXPECT_EQ(driver.find("lastDataView")->backgroundColor(), ui::Color::rgb(201, 215, 94));  // level 4
  EXPECT_EQ(driver.find("lastDataView")->frame(), ui::Rect(0, 64, 320, 95));
  // One reading: one dot per series at x 45; systolic 138 at y 79, diastolic 88 at y 107, pulse 75 at y 95.
  EXPECT_EQ(onScreen(45, 166 + 79), ui::Color::rgb(255, 102, 51));
  EXPECT_EQ(onScreen(45, 166 + 107), ui::Color::rgb(0, 158, 150));
  EXPECT_EQ(onScreen(45, 342 + 95), ui::Color::rgb(143, 195, 31));
  EXPECT_EQ(text("bpTrendsXAxisFirstDateLabel"), "6月15日");
  EXPECT_TRUE(driver.find("bpTrendsXAxisSeventhDateLabel")->isHidden());
}

}  // namespace
}  // namespace historytest
