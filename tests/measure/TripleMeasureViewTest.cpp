// The triple-measurement panel: its layouts, the single/series switch, the series check's alert, and the
// measuring animation through its states, on the virtual clock.

#include <gtest/gtest.h>

#include <fstream>

#include "common/notifications/TripleMeasureNotifications.h"
#include "measure/triple/NXBPMeasureTestView.h"
#include "measure/triple/ThirdMeasureCheck.h"
#include "measure/views/NXBlood_WaveLine.h"
#include "platform/foundation/DeviceFacts.h"
#include "platform/foundation/Json.h"
#include "platform/foundation/LocalizedStrings.h"
#include "platform/foundation/NotificationCenter.h"
#include "platform/foundation/RunLoop.h"
#include "platform/ui/app/Window.h"
#include "platform/ui/controllers/ViewController.h"
#include "platform/ui/render/Renderer.h"
#include "platform/ui/testing/UiDriver.h"
#include "platform/ui/views/Button.h"
#include "platform/ui/views/ImageView.h"
#include "platform/ui/views/Label.h"
#include "tests/measure/support/MeasureFixture.h"

namespace {

// Fixture that records, in posting order, every mode the panel posts with the triple-measurement
// notification.
class TripleMeasureViewTest : public measuretest::MeasureFixture {
 protected:
  void SetUp() override {
    MeasureFixture::SetUp();
    platform::NotificationCenter::defaultCenter().addObserver(
        this, kBPChangeTripleMeasurmentModeNotification,
        [this](const platform::Notification& posted) { modes.push_back(posted.userInfo.integerValue()); });
  }
  // The observer captures `this`, so it has to be removed before the fixture goes away.
  void TearDown() override {
    platform::NotificationCenter::defaultCenter().removeObserver(this);
    MeasureFixture::TearDown();
  }

  // The panel filling the screen of a plain page in the key window.
  std::shared_ptr<NXBPMeasureTestView> showPanel() {
    page = std::make_shared<ui::ViewController>();
    window = std::make_shared<ui::Window>();
    window->makeKeyAndVisible();
    window->setRootViewController(page);
    auto panel = NXBPMeasureTestView::make(page->view()->bounds(), page);
    page->view()->setBackgroundColor(ui::Color::whiteColor());
    page->view()->addSubview(panel);
    driver.settle();
    return panel;
  }
  // Screenshots are written at scale 2 into the NX_MEASURE_RENDERS folder.
  void render(const std::string& name) {
    driver.screenshot(std::string(NX_MEASURE_RENDERS) + "/" + name + ".png", 2);
  }
  static platform::Array numbers(std::initializer_list<double> values) {
    platform::Array array;
    for (double value : values) array.emplace_back(value);
    return array;
  }

  std::shared_ptr<ui::ViewController> page;
  std::vector<std::int64_t> modes;
};

// The screen size picks the connect image and the baseline (439 or 351), while the system version
// only shifts the stop button's centre: before iOS 7 it sits 20 points higher (498 instead of
// 518).
TEST_F(TripleMeasureViewTest, TheTwoLayoutsByScreenAndSystem) {
  struct Case {
    bool tallPhone;
    bool beforeIOS7;
    const char* connectImage;
    double stopCentreY;
    double baseline;
  };
  const Case cases[] = {{true, false, "newBPConnectImage", 518, 439},
                        {true, true, "newBPConnectImage", 498, 439},
                        {false, false, "newBPConnectImage_3.5", 428, 351},
                        {false, true, "newBPConnectImage_3.5", 408, 351}};
  for (const Case& c : cases) {
    TestViewLayout layout = testViewLayoutFor(c.tallPhone, c.beforeIOS7, {320, c.tallPhone ? 568.0 : 667.0});
    EXPECT_STREQ(layout.connectImage, c.connectImage);
    EXPECT_EQ(layout.stopCentreY + layout.y, c.stopCentreY);
    EXPECT_EQ(layout.baseline, c.baseline);
  }
  // A taller phone and a tablet of 568 points take the other layout.
  struct Device {
    const char* model;
    double height;
    const char* connectImage;
  };
  // Only an iPhone with a 568-point screen gets the "newBPConnectImage" layout; a 667-point iPhone
  // and a 568-point iPad both get the 3.5 image.
  for (Device device :
       {Device{"iPhone", 667, "newBPConnectImage_3.5"}, Device{"iPad", 568, "newBPConnectImage_3.5"},
        Device{"iPhone", 568, "newBPConnectImage"}}) {
    platform::DeviceFacts facts = platform::DeviceFacts::current();
    facts.model = device.model;
    facts.screenHeight = device.height;
    platform::DeviceFacts::set(facts);
    EXPECT_STREQ(testViewLayout().connectImage, device.connectImage) << device.model << " " << device.height;
  }
}

// Walks the panel from idle through measuring and result back to idle, checking which parts are
// visible (alpha above 0) in each state.
TEST_F(TripleMeasureViewTest, IdleThenMeasuringThenResultThenIdleAgain) {
  auto panel = showPanel();
  render("triple-idle");
  auto visible = [&](const std::shared_ptr<ui::View>& view) { return view->alpha() > 0; };
  struct Look {
    bool start, startTouchable, stop, animation, controls;
  };
  auto expectLook = [&](const char* state, Look look) {
    EXPECT_EQ(visible(panel->startButton()), look.start) << state;
    EXPECT_EQ(panel->startButton()->isUserInteractionEnabled(), look.startTouchable) << state;
    EXPECT_EQ(visible(panel->stopButton()), look.stop) << state;
    EXPECT_EQ(visible(panel->stopLabel()), look.stop) << state;
    EXPECT_EQ(visible(panel->waveImageView()), look.animation) << state;
    EXPECT_EQ(visible(panel->pressureLabel()), look.animation) << state;
    EXPECT_EQ(visible(panel->controlView()), look.controls) << state;
  };
  // When idle the start button is visible but not yet touchable, and the series views have not
  // been built.
  expectLook("idle", {true, false, false, false, true});
  EXPECT_EQ(panel->stopButton()->center(), (ui::Point{160, 518}));
  EXPECT_EQ(panel->controlView()->frame(), (ui::Rect{0, 389, 320, 130}));
  EXPECT_EQ(panel->thirdMeasurmentView(), nullptr);
  EXPECT_EQ(panel->timesLabel(), nullptr);

  panel->startMeasureAnimating();
  expectLook("measuring", {false, false, true, true, false});
  // A pressure of 120 makes the bar 120 high from y 319, so its bottom meets the 439 baseline; the
  // label bubble sits 10 above it at 309.
  panel->dataOfPressure(numbers({120}));
  EXPECT_EQ(panel->pressureImageView()->frame(), (ui::Rect{15, 319, 17, 120}));
  EXPECT_EQ(panel->pressureLabelImageView()->frame(), (ui::Rect{4, 309, 39, 47}));
  EXPECT_EQ(panel->pressureLabel()->text(), "120");
  // An empty pressure batch leaves the last label text unchanged.
  panel->dataOfPressure({});
  EXPECT_EQ(panel->pressureLabel()->text(), "120");
  // 14 batches of five samples give 70 samples, enough to fill the wave buffer; the heart flag
  // alternates between 0 and 1.
  for (int batch = 0; batch < 14; ++batch) panel->dataWithOutHeart(numbers({40, 60, 80, 100, 60}), batch % 2);
  driver.settle();
  render("triple-measuring");

  // The result hides the stop button but keeps the wave shown; the start button only becomes
  // touchable after kResultRestSeconds.
  panel->didReceivedResult();
  expectLook("result", {false, false, false, true, false});
  advance(NXBPMeasureTestView::kResultRestSeconds);
  EXPECT_TRUE(panel->startButton()->isUserInteractionEnabled());

  auto oldWave = panel->waveImageView();
  // Recovery swaps in a new wave view, detaches the old one, empties the buffer and the label, and
  // brings back the touchable start button.
  panel->recovermeasureView();
  runUntilIdle();
  expectLook("recovered", {true, true, false, false, true});
  EXPECT_NE(panel->waveImageView(), oldWave);
  EXPECT_EQ(oldWave->superview(), nullptr);
  EXPECT_TRUE(panel->activeLineArray().empty());
  EXPECT_TRUE(panel->pressureLabel()->text().empty());
}

// A recovery 0.5 s after a result cancels the result's pending re-enable, and the start button is
// enabled again only kRecoveryRestSeconds after the recovery.
TEST_F(TripleMeasureViewTest, ARecoveryCancelsTheResultsPendingReenableAndAddsItsOwn) {
  auto panel = showPanel();
  panel->startMeasureAnimating();
  panel->didReceivedResult();
  advance(0.5);
  panel->recovermeasureView();
  runUntilIdle();
  panel->startButton()->setUserInteractionEnabled(false);
  advance(1.0);  // when the result's re-enable would have come
  EXPECT_FALSE(panel->startButton()->isUserInteractionEnabled());
  advance(NXBPMeasureTestView::kRecoveryRestSeconds - 1.0);
  EXPECT_TRUE(panel->startButton()->isUserInteractionEnabled());
}

// The buffer keeps the newest 70 samples: 70 + 1 drops sample 1, so 2 becomes the oldest, and 68 +
// 5 drops three, so 4 becomes the oldest. A batch flagged 1 scales the heart by 1.5 and a batch
// flagged 0 restores it.
TEST_F(TripleMeasureViewTest, TheWaveKeepsItsNewestSeventySamplesAndTheHeartBeatsWithThePulse) {
  auto panel = showPanel();
  struct Case {
    std::size_t before;
    std::size_t batch;
    double oldestAfter;
  };
  // Samples are numbered from 1 as they arrive.
  const Case cases[] = {{0, 70, 1}, {70, 1, 2}, {68, 5, 4}};
  for (const Case& c : cases) {
    panel->recovermeasureView();
    runUntilIdle();
    double next = 1;
    platform::Array first, second;
    for (std::size_t i = 0; i < c.before; ++i) first.emplace_back(next++);
    for (std::size_t i = 0; i < c.batch; ++i) second.emplace_back(next++);
    if (!first.empty()) panel->dataWithOutHeart(first, 0);
    panel->dataWithOutHeart(second, 1);
    EXPECT_EQ(panel->activeLineArray().size(), std::min<std::size_t>(c.before + c.batch, 70));
    EXPECT_EQ(panel->activeLineArray().front(), c.oldestAfter) << c.before << " + " << c.batch;
    EXPECT_EQ(panel->activeLineArray().back(), next - 1);
    EXPECT_EQ(panel->activeWaveLine()->sourceDataArray(), panel->activeLineArray());
    EXPECT_EQ(panel->heartImageview()->transform(), ui::AffineTransform::scale(1.5, 1.5));
  }
  panel->dataWithOutHeart(numbers({50}), 0);
  EXPECT_EQ(panel->heartImageview()->transform(), ui::AffineTransform::identity());

  // Switching to the series view zeroes the label, empties the wave line's data and leaves an
  // empty bar at y 429, yet the 70-sample buffer itself is kept.
  panel->changeThirdMeasureView();
  EXPECT_EQ(panel->pressureLabel()->text(), "0");
  EXPECT_TRUE(panel->activeWaveLine()->sourceDataArray().empty());
  EXPECT_EQ(panel->activeLineArray().size(), 70u);  // the buffer itself is kept
  EXPECT_EQ(panel->pressureImageView()->frame(), (ui::Rect{15, 429, 17, 0}));
}

// Each segment tap posts its mode, even when the mode does not change: two right taps post 1 twice
// and the left tap posts 0. The selected segment gets a white background and a blue title, and the
// start picture follows the mode.
TEST_F(TripleMeasureViewTest, TheSegmentsSwitchTheModeAndTellIt) {
  auto panel = showPanel();
  panel->loadThirdMeasurmentView();
  panel->loadThirdMeasurmentTimingView();
  driver.settle();
  render("triple-modes");
  EXPECT_EQ(panel->timesLabel()->text(), "1ST");
  EXPECT_EQ(panel->sencondsLabelNum2()->text(), "--");
  EXPECT_EQ(panel->HeightLeftButton()->backgroundColor(), ui::Color::whiteColor());

  ASSERT_TRUE(driver.tap(*panel->HeightRightButton()));
  ASSERT_TRUE(driver.tap(*panel->HeightRightButton()));
  EXPECT_TRUE(panel->thirdMeasurmentSwitch());
  EXPECT_EQ(panel->HeightRightButton()->backgroundColor(), ui::Color::whiteColor());
  EXPECT_EQ(panel->HeightRightButton()->currentTitleColor(), ui::Color::rgb(72, 160, 220));
  EXPECT_EQ(panel->HeightLeftButton()->currentTitleColor(), ui::Color::rgb(153, 153, 153));
  EXPECT_EQ(driver.imageName(*panel->startButton()), "lastBPResult_thirdMeasureBPStart");
  ASSERT_TRUE(driver.tap(*panel->HeightLeftButton()));
  EXPECT_FALSE(panel->thirdMeasurmentSwitch());
  EXPECT_EQ(driver.imageName(*panel->startButton()), "KA134startimage.png");
  EXPECT_EQ(modes, (std::vector<std::int64_t>{1, 1, 0}));

  // Going away, a built panel tells the single mode once more, even when it never changed.
  modes.clear();
  panel->removeFromSuperview();
  panel.reset();
  EXPECT_EQ(modes, (std::vector<std::int64_t>{0}));
}

// The virtual day begins at 08:00, so three hours later it is 11:00 and the check refuses a series
// run with an untitled alert that has a single button.
TEST_F(TripleMeasureViewTest, TheSeriesCheckExplainsARefusalInAnAlert) {
  signIn();
  auto panel = showPanel();
  // 11:00 on the test's day without a series reading.
  advance(3 * 3600);
  panel->isCanThirdMeasure();
  driver.settle();
  ASSERT_NE(driver.topAlert(), nullptr);
  EXPECT_EQ(driver.alertTitle(), "");
  EXPECT_EQ(driver.alertMessage(), kThirdMeasureDoneTodayMessage);
  EXPECT_EQ(driver.alertButtonTitles(), (std::vector<std::string>{"确定"}));
  render("triple-refused");
  ASSERT_TRUE(driver.pressAlertButton("确定"));
  driver.settle();
  EXPECT_EQ(driver.topAlert(), nullptr);

  // At 07:00 the next morning the series may start: nothing is shown.
  advance(20 * 3600);
  panel->isCanThirdMeasure();
  driver.settle();
  EXPECT_EQ(driver.topAlert(), nullptr);
}

// Keys in the loaded string table are the English texts; the panel and the refusal alert show only
// the table's translations, and no English text is left on screen.
TEST_F(TripleMeasureViewTest, WhatItShowsComesFromTheStringTableByTheEnglishText) {
  const std::pair<std::string, std::string> panelTexts[] = {{"The device is not connected", "设备未连接"},
                                                            {"Upload offline data", "上传离线数据"},
                                                            {"Triple-Check", "三次测量"},
                                                            {"Next measurement:", "下次测量："}};
  platform::Dictionary table{{kThirdMeasureDoneTodayMessage, platform::Value("今天的测量已完成")},
                             {"OK", platform::Value("好的")}};
  for (const auto& [english, shown] : panelTexts) table[english] = platform::Value(shown);
  const std::filesystem::path file = dataDirectory() / "strings.json";
  std::ofstream(file) << platform::toJson(platform::Value(table)).value();
  platform::LocalizedStrings::load(file);

  signIn();
  auto panel = showPanel();
  panel->loadThirdMeasurmentView();
  panel->loadThirdMeasurmentTimingView();
  advance(3 * 3600);  // 11:00 without a series reading: refused
  panel->isCanThirdMeasure();
  driver.settle();
  render("triple-string-table");
  EXPECT_EQ(driver.alertMessage(), "今天的测量已完成");
  EXPECT_EQ(driver.alertButtonTitles(), (std::vector<std::string>{"好的"}));
  ASSERT_TRUE(driver.pressAlertButton("好的"));
  driver.settle();
  for (const auto& [english, shown] : panelTexts) {
    EXPECT_TRUE(driver.findByText(shown)) << english;
    EXPECT_FALSE(driver.findByText(english)) << english;
  }
}

}  // namespace
