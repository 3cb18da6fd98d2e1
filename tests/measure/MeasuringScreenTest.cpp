// The measuring screen driven as a person drives it: the search for the simulated KA10L, the measurement
// with its gauge and wave line, the reading saved, queued and shown on the result screen, and the error path.

#include <gtest/gtest.h>

#include "common/notifications/ReadingNotifications.h"
#include "measure/run/PulseWave.h"
#include "measure/screens/MeasureMemberViewController.h"
#include "measure/views/NXBlood_WaveLine.h"
#include "platform/foundation/NotificationCenter.h"
#include "platform/foundation/UserDefaults.h"
#include "platform/ui/alerts/ProgressOverlay.h"
#include "platform/ui/bars/NavigationBar.h"
#include "platform/ui/controllers/NavigationController.h"
#include "platform/ui/graphics/TextLayout.h"
#include "platform/ui/keyboard/KeyboardHost.h"
#include "platform/ui/keyboard/KeyboardView.h"
#include "platform/ui/text/TextField.h"
#include "platform/ui/views/Button.h"
#include "platform/ui/views/Label.h"
#include "store/NXUserDatabaseControllerYQ.h"
#include "tests/measure/support/MeasureFixture.h"

namespace measuretest {
namespace {

constexpr int kHolderBloodPressure = 0;

class MeasuringScreenTest : public MeasureFixture {
 protected:
  // The account holder on the measure module with the monitor connected.
  void connectSignedIn() {
    signIn();
    showHome();
    ASSERT_TRUE(waitForMonitor());
  }
  // Typed into the test field, editing ended by a tap beside it, then 添加.
  void addTypedReading(const std::string& typed) {
    driver.tap(*driver.find<ui::TextField>("addDataTextField"));
    driver.type(typed);
    driver.tapAt({20, 120});
    driver.settle();
    driver.tapText("添加");
    driver.settle();
  }
  // The test field tapped, its number pad up, then 开始测量 tapped as the next thing a person does.
  void startWhileTyping(ui::TextField& field) {
    EXPECT_TRUE(driver.tap(field));
    driver.settle();
    EXPECT_TRUE(ui::KeyboardHost::shared().isVisible());
    EXPECT_TRUE(driver.tap(*driver.find("bpStartMeasureButton")));
    driver.settle();
  }
};

TEST_F(MeasuringScreenTest, TheSignedInScreenFindsTheMonitorAndShowsTheStartButton) {
  signIn();
  showHome();
  EXPECT_TRUE(visible("bpConnectButton"));
  EXPECT_FALSE(visible("bpStartMeasureButton"));
  ASSERT_TRUE(waitForMonitor());
  EXPECT_FALSE(visible("bpConnectButton"));
  EXPECT_FALSE(visible("bpDisConnectImage"));
  EXPECT_EQ(ui::ProgressOverlay::findOn(measuring()->view()), nullptr);
  platform::UserDefaults& defaults = platform::UserDefaults::standard();
  EXPECT_EQ(defaults.string("KA10L_SerialNub"), monitor->serialNumber());
  EXPECT_EQ(defaults.string("KA10L_DeviceName"), "KA10L");
  EXPECT_EQ(defaults.string("bpConnectFlag"), "YES");
}

TEST_F(MeasuringScreenTest, AMeasurementDrawsTheGaugeAndWaveAndOpensTheSavedReading) {
  monitorMeasures({118, 76, 64, false});
  connectSignedIn();
  int refreshes = 0;
  platform::NotificationCenter::defaultCenter().addObserver(
      this, kBPHistoryViewShouldRefreshNotification, [&](const platform::Notification&) { ++refreshes; });

  driver.tap(*driver.find("bpStartMeasureButton"));
  ASSERT_TRUE(runUntil([this] { return text("pressureLabel") == "150"; }));
  auto bar = driver.find("pressureImageView");
  ASSERT_NE(bar, nullptr);
  EXPECT_EQ(frame("pressureImageView"), ui::Rect(34, 260, 10, 160));
  EXPECT_EQ(frame("pressureLabelImageView").y(), 245);
  EXPECT_EQ(frame("pressureLabel").y(), 245);
  std::size_t mostPoints = 0;
  ASSERT_TRUE(runUntil([&] {
    if (auto line = measuring()->activeWaveLine())
      mostPoints = std::max(mostPoints, line->sourceDataArray().size());
    return !measuring()->isMeasuring();
  }));
  EXPECT_EQ(mostPoints, kWaveLinePoints);
  ASSERT_TRUE(waitForMeasurementEnd());

  auto result = resultScreen();
  ASSERT_NE(result, nullptr);
  EXPECT_EQ(result->pageFrom(), "Measure");
  EXPECT_EQ(text("bpSys"), "118");
  EXPECT_EQ(text("bpDia"), "76");
  EXPECT_EQ(text("bpLevelLabel"), "理想血压");
  EXPECT_EQ(driver.find<ui::Label>("bpSys")->textColor(), ui::Color::rgb(76, 136, 98));
  EXPECT_EQ(driver.imageName(*driver.find("bpLevelImageView")), "6-1.png");
  // The gauge is back at rest behind the result.
  EXPECT_EQ(bar->frame(), ui::Rect(34, 400, 10, 15));
  EXPECT_EQ(refreshes, 1);

  const auto& stored = result->measureResult();
  EXPECT_EQ(stored->wHO(), 6);
  EXPECT_EQ(stored->deviceSource(), "KA10L");
  const platform::Data wave = stored->wave().value_or(platform::Data{});
  ASSERT_FALSE(wave.empty());
  EXPECT_GE(wave.front(), 20);
  EXPECT_GE(wave.back(), 20);
  platform::Array entries = queued(kHolderBloodPressure, holderNumber());
  ASSERT_EQ(entries.size(), 1u);
  EXPECT_EQ(entries[0]["ChangeType"], platform::Value(1));
  EXPECT_EQ(entries[0]["PhoneDataID"], platform::Value(stored->bpDataID().value_or("")));
  EXPECT_EQ(entries[0]["HP"], platform::Value(118));
}

TEST_F(MeasuringScreenTest, ResultsShowInKiloPascalWhenChosen) {
  platform::UserDefaults::standard().setString("BPUnit", "kPa");
  monitorMeasures({118, 76, 64, false});
  connectSignedIn();
  driver.tap(*driver.find("bpStartMeasureButton"));
  ASSERT_TRUE(waitForMeasurementEnd());
  ASSERT_NE(resultScreen(), nullptr);
  EXPECT_EQ(text("bpSys"), "15.7");
  EXPECT_EQ(text("bpDia"), "10.1");
  EXPECT_EQ(text("sysUnitLabel"), "kPa");
  EXPECT_EQ(text("heartLabel"), "64");
}

TEST_F(MeasuringScreenTest, AMonitorErrorSavesNothingAndShowsItsMessage) {
  auto script = monitor->measurementScript();
  script.ending = monitorsim::KA10LEnding::MonitorError;
  script.monitorErrorNumber = 1;
  monitor->setMeasurementScript(script);
  connectSignedIn();
  driver.tap(*driver.find("bpStartMeasureButton"));
  auto bar = driver.find("pressureImageView");
  ASSERT_NE(bar, nullptr);
  ASSERT_TRUE(waitForMeasurementEnd());
  EXPECT_EQ(resultScreen(), nullptr);
  EXPECT_FALSE(driver.alertMessage().empty());
  EXPECT_TRUE(NXUserDatabaseControllerYQ::getCurrentUser()->bpMeasureResult().empty());
  EXPECT_TRUE(queued(kHolderBloodPressure, holderNumber()).empty());
  EXPECT_FALSE(home()->tabBarController()->isHidden());
  EXPECT_EQ(bar->frame(), ui::Rect(34, 400, 10, 15));
  EXPECT_EQ(bar->superview()->superview(), nullptr);  // the measuring panel is gone
}

TEST_F(MeasuringScreenTest, AGuestSearchesOnlyWithTheConnectButton) {
  useAsGuest();
  showHome("");
  advance(5);
  driver.settle();
  EXPECT_FALSE(measuring()->isConnectted());
  EXPECT_TRUE(home()->tabBarController()->isHidden());
  EXPECT_FALSE(monitor->isConnected());

  driver.tap(*driver.find("bpConnectButton"));
  ASSERT_TRUE(waitForMonitor());
}

TEST_F(MeasuringScreenTest, ATypedTestReadingIsStoredForTheAccountHolder) {
  connectSignedIn();
  auto enter = [this](const std::string& typed) {
    driver.find<ui::TextField>("addDataTextField")->setText("");
    addTypedReading(typed);
  };
  enter("20150615183045120080072");
  enter("2015061518304512008007210");
  EXPECT_TRUE(NXUserDatabaseControllerYQ::getCurrentUser()->bpMeasureResult().empty());
  enter("201506151830451200800721");
  auto readings = NXUserDatabaseControllerYQ::getCurrentUser()->bpMeasureResult();
  ASSERT_EQ(readings.size(), 1u);
  EXPECT_EQ(readings[0]->sys(), 120);
  EXPECT_EQ(readings[0]->dia(), 80);
  EXPECT_EQ(readings[0]->pulse(), 72);
  EXPECT_EQ(readings[0]->isIHB(), true);
  EXPECT_EQ(readings[0]->bpMeasureDate(), platform::Date{1434364245});  // 18:30:45 in Shanghai
}

// Typed in one after another as a person types: a stored reading leaves the field empty for the next one,
// and an entry not taken stays as typed, stored nowhere.
TEST_F(MeasuringScreenTest, AStoredTypedReadingEmptiesTheFieldForTheNextOne) {
  connectSignedIn();
  auto field = driver.find<ui::TextField>("addDataTextField");
  ASSERT_TRUE(field);
  auto stored = [] { return NXUserDatabaseControllerYQ::getCurrentUser()->bpMeasureResult().size(); };
  addTypedReading("201506151830451200800721");
  EXPECT_EQ(field->text(), "");
  addTypedReading("201506161915001350850680");
  EXPECT_EQ(field->text(), "");
  EXPECT_EQ(stored(), 2u);
  addTypedReading("2015061719");
  EXPECT_EQ(field->text(), "2015061719");
  EXPECT_EQ(stored(), 2u);
}

// The typed-in field shows its placeholder whole; while typed into on the number pad it shows above the
// pad, under the navigation bar, with the digits typed, and it goes back to its place when editing ends.
TEST_F(MeasuringScreenTest, TheTypedInFieldShowsAboveTheNumberPadWithItsPlaceholderWhole) {
  connectSignedIn();
  auto field = driver.find<ui::TextField>("addDataTextField");
  ASSERT_TRUE(field);
  ui::TextOptions options;
  options.font = field->font();
  EXPECT_LE(ui::TextLayout(field->placeholder(), options).size().width, field->textRect().width());
  const ui::Rect placed = driver.frameOnScreen(*field);

  ASSERT_TRUE(driver.tap(*field));
  driver.settle();
  const ui::Rect keyboard = ui::KeyboardHost::shared().frame();
  EXPECT_EQ(keyboard, (ui::Rect{0, 568 - 216, 320, 216}));
  const ui::Rect bar = driver.frameOnScreen(*measuring()->navigationController()->navigationBar());
  const ui::Rect edited = driver.frameOnScreen(*field);
  EXPECT_LE(edited.maxY(), keyboard.minY());
  EXPECT_GE(edited.minY(), bar.maxY());
  auto pad = std::dynamic_pointer_cast<ui::KeyboardView>(ui::KeyboardHost::shared().shownInputView());
  ASSERT_TRUE(pad);
  const std::string typed = "201506151830451200800721";
  for (char digit : typed) ASSERT_TRUE(driver.tap(*pad->keyFor(std::string(1, digit)))) << digit;
  EXPECT_EQ(driver.text(*field), typed);
  driver.screenshot(std::string(NX_MEASURE_RENDERS) + "/measuring-typed-in.png", 2);

  driver.tapAt({20, 120});
  driver.settle();
  EXPECT_FALSE(ui::KeyboardHost::shared().isVisible());
  EXPECT_EQ(driver.frameOnScreen(*field), placed);
  driver.tapText("添加");
  EXPECT_EQ(NXUserDatabaseControllerYQ::getCurrentUser()->bpMeasureResult().size(), 1u);
}

// Opening the who-measures picker ends the typing: the keys go down, the picker's close control is in sight
// and answers, and what is typed goes nowhere.
TEST_F(MeasuringScreenTest, StartingWhileTypingOpensThePickerWithTheKeysDown) {
  signIn();
  addMember(holderNumber() + 7, "妈妈");
  showHome();
  ASSERT_TRUE(waitForMonitor());
  auto field = driver.find<ui::TextField>("addDataTextField");
  ASSERT_TRUE(field);
  startWhileTyping(*field);
  auto picker = measuring()->measureMemberView();
  ASSERT_NE(picker, nullptr);
  EXPECT_FALSE(ui::KeyboardHost::shared().isVisible());
  EXPECT_FALSE(driver.type("7"));
  EXPECT_EQ(field->text(), "");
  driver.screenshot(std::string(NX_MEASURE_RENDERS) + "/measuring-picker-after-typing.png", 2);

  auto close = closeControl(*picker);
  ASSERT_NE(close, nullptr);
  EXPECT_TRUE(driver.tap(*close));
  driver.settle();
  EXPECT_FALSE(picker->view()->superview());
}

// Starting the measurement ends the typing: the keys go down, the screen is back in its place, and a tap on
// the measuring screen where the pad's 8 was types nothing.
TEST_F(MeasuringScreenTest, StartingWhileTypingMeasuresWithTheKeysDown) {
  connectSignedIn();
  auto field = driver.find<ui::TextField>("addDataTextField");
  ASSERT_TRUE(field);
  const ui::Rect placed = driver.frameOnScreen(*field);
  startWhileTyping(*field);
  ASSERT_TRUE(measuring()->isMeasuring());
  EXPECT_FALSE(ui::KeyboardHost::shared().isVisible());
  EXPECT_EQ(driver.frameOnScreen(*field), placed);
  driver.tapAt({160, 485});
  driver.settle();
  EXPECT_FALSE(driver.type("7"));
  EXPECT_EQ(field->text(), "");
  driver.screenshot(std::string(NX_MEASURE_RENDERS) + "/measuring-started-after-typing.png", 2);
  ASSERT_TRUE(waitForMeasurementEnd());
  EXPECT_NE(resultScreen(), nullptr);
}

}  // namespace
}  // namespace measuretest
