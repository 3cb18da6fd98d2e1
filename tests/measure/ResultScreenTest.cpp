// The result screen's layouts and opening modes.

#include <gtest/gtest.h>

#include "platform/foundation/Reachability.h"
#include "platform/foundation/UserDefaults.h"
#include "platform/ui/bars/BarItem.h"
#include "platform/ui/bars/NavigationItem.h"
#include "platform/ui/scroll/ScrollView.h"
#include "platform/ui/views/Label.h"
#include "tests/measure/support/MeasureFixture.h"

namespace measuretest {
namespace {

// Opens the result screen from each source page with the network switched off in SetUp. It checks
// the card frames, scroll content sizes, bar buttons and label texts that each mode sets up.
// Normal modes stack the level, mood and medicine cards. Guest shows only the level and guest
// cards and has no right bar button. Only Measure starts the voice read-out.
class ResultScreenTest : public MeasureFixture {
 protected:
  // Offline: no interpretation arrives, so the layouts are those of an empty one.
  void SetUp() override {
    MeasureFixture::SetUp();
    signIn();
    showHome();
    platform::Reachability::setOverride(platform::ReachabilityFlags{});
  }
};

TEST_F(ResultScreenTest, TheNormalLayoutStacksItsCardsAndFillsBothSetsOfLabels) {
  auto screen = openResult(storeReading(118, 76, 64, 6), "History");
  // Opening from History takes home to page 2. The back button below returns it to page 1 and
  // drops the screen.
  EXPECT_EQ(home()->currentPage(), 2);
  // Cards sit 20 points apart: 80 + 370 + 20 = 470 and 470 + 150 + 20 = 640. The content ends at
  // 800, 10 below the medicine card.
  EXPECT_EQ(frame("bpReasultView"), ui::Rect(0, 80, 320, 370));
  EXPECT_EQ(frame("userMoodView"), ui::Rect(0, 470, 320, 150));
  EXPECT_EQ(frame("takeMedicineView"), ui::Rect(0, 640, 320, 150));
  EXPECT_EQ(driver.find<ui::ScrollView>("bpResultScrollView")->contentSize(), ui::Size(320, 800));
  EXPECT_NE(screen->navigationItem()->rightBarButtonItem(), nullptr);
  EXPECT_FALSE(visible("guestReasultView"));
  EXPECT_EQ(text("heartLabel"), "64");
  EXPECT_EQ(text("sysUnitLabel"), "mmHg");

  driver.tap(*screen->navigationItem()->leftBarButtonItem()->customView());
  driver.settle();
  EXPECT_EQ(home()->currentPage(), 1);
  EXPECT_EQ(resultScreen(), nullptr);
}

TEST_F(ResultScreenTest, TheGuestLayoutShowsTheLevelAndGuestCardsOnly) {
  auto screen = openResult(storeReading(135, 88, 72, 3), "Guest");
  EXPECT_TRUE(visible("guestReasultView"));
  EXPECT_TRUE(visible("bpLevelView"));
  EXPECT_FALSE(visible("bpReasultView"));
  EXPECT_FALSE(visible("userMoodView"));
  EXPECT_EQ(screen->navigationItem()->rightBarButtonItem(), nullptr);
  // The level and guest cards alone give a content height of 504 instead of 800.
  EXPECT_EQ(driver.find<ui::ScrollView>("bpResultScrollView")->contentSize(), ui::Size(320, 504));
  EXPECT_EQ(text("guestbpSys"), "135");
  EXPECT_EQ(driver.imageName(*driver.find("guestbpLevelImageView")), "6-4.png");
}

TEST_F(ResultScreenTest, OnlyAMeasurementReadsItselfOut) {
  platform::UserDefaults::standard().setString("ResultVoiceButton", "YES");
  // Each non-Measure mode opens with voiceFlag() off, even though ResultVoiceButton is on. Each
  // screen is closed before the next one opens.
  for (const char* mode : {"Trend", "Rate", "History"}) {
    auto screen = openResult(storeReading(120, 80, 70, 5), mode);
    EXPECT_FALSE(screen->voiceFlag()) << mode;
    screen->back();
    driver.settle();
  }
  EXPECT_TRUE(openResult(storeReading(120, 80, 70, 5), "Measure")->voiceFlag());
}

}  // namespace
}  // namespace measuretest
