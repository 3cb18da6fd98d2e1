// The preferences page and the unit page: the switches kept as texts, the unit chosen and announced to its
// readers, and the screen-depth marker on the way in and out.

#include <gmock/gmock.h>

#include "app/preferences/BPUnitSettingViewController.h"
#include "app/preferences/NXVoiceSettingViewController.h"
#include "common/units/NXCommUnitClass.h"
#include "platform/foundation/NotificationCenter.h"
#include "platform/foundation/UserDefaults.h"
#include "platform/ui/views/Button.h"
#include "platform/ui/views/ImageView.h"
#include "platform/ui/views/Label.h"
#include "tests/settings/MePagesFixture.h"

namespace settingstest {
namespace {

using ::testing::ElementsAre;

// Starts every test as on a first run, with all three switches kept as "YES", the unit kept as
// mmHg and an account kept.
class PreferencesTest : public MePagesFixture {
 protected:
  void SetUp() override {
    MePagesFixture::SetUp();
    // As start-up leaves them on the first run.
    platform::UserDefaults& defaults = platform::UserDefaults::standard();
    for (const char* key : {"VoiceButton", "ResultVoiceButton", "RememberPasswordButton"})
      defaults.setString(key, "YES");
    defaults.setString("BPUnit", "mmHg");
    keepAccount("13800000000");
  }
  std::shared_ptr<NXVoiceSettingViewController> openPreferences() {
    showMePage();
    driver.tapText("偏好设置");
    driver.settle();
    return std::dynamic_pointer_cast<NXVoiceSettingViewController>(topScreen());
  }
  std::shared_ptr<BPUnitSettingViewController> openUnitPage() {
    openPreferences();
    driver.tapText("血压单位");
    driver.settle();
    return std::dynamic_pointer_cast<BPUnitSettingViewController>(topScreen());
  }
  // The three switch images joined by spaces, in the order voice, result voice, remember password.
  std::string switches(const NXVoiceSettingViewController& page) const {
    return driver.imageName(*page.voiceButton()) + " " + driver.imageName(*page.resultVoiceButton()) + " " +
           driver.imageName(*page.remeberPasswordButton());
  }
  std::string defaultsText(const char* key) const {
    // "<missing>" keeps an absent key apart from an empty value, which the last test relies on.
    return platform::UserDefaults::standard().string(key).value_or("<missing>");
  }
  void recordNotifications() {
    // Records each of the four unit notifications by name, in the order posted, and marks those
    // posted with an object attached.
    for (const char* name : {"RefreshUnitLabel", "refreshBPTrendTableViewData",
                             "refreshHeartRateTableViewData", "BPHistoryViewShouldRefresh"}) {
      platform::NotificationCenter::defaultCenter().addObserver(
          this, name, [this](const platform::Notification& n) {
            posted.push_back(n.name + (n.object ? " from the page" : ""));
          });
    }
  }
  std::vector<std::string> posted;
};

TEST_F(PreferencesTest, FirstRunShowsEverySwitchOnAndMmHg) {
  auto page = openPreferences();
  ASSERT_TRUE(page);
  // 开关2.png is the picture for a switch kept as "YES"; the next test shows 开关1.png once a switch
  // is turned off.
  EXPECT_EQ(switches(*page), "开关2.png 开关2.png 开关2.png");
  EXPECT_EQ(page->bpUnitLabel()->text(), "mmHg");
  EXPECT_EQ(home()->currentPage(), 2);
  EXPECT_NE(driver.findByText("偏好设置"), nullptr);
}

TEST_F(PreferencesTest, EachSwitchTurnsItsSettingAndCounts) {
  struct Case {
    const char* key;
    std::function<std::shared_ptr<ui::Button>(NXVoiceSettingViewController&)> button;
    const char* event;
  };
  const Case cases[] = {
      {"VoiceButton", [](NXVoiceSettingViewController& p) { return p.voiceButton(); }, "测量中语音提示点击"},
      {"ResultVoiceButton", [](NXVoiceSettingViewController& p) { return p.resultVoiceButton(); },
       "测量结果语音播报点击"},
      {"RememberPasswordButton", [](NXVoiceSettingViewController& p) { return p.remeberPasswordButton(); },
       "记住密码点击"},
  };
  auto page = openPreferences();
  // Each switch is tapped twice, so its kept value goes YES, NO, YES and its picture follows it.
  // Each tap counts one event.
  for (const Case& c : cases) {
    std::shared_ptr<ui::Button> button = c.button(*page);
    driver.tap(*button);
    EXPECT_EQ(defaultsText(c.key), "NO") << c.key;
    EXPECT_EQ(driver.imageName(*button), "开关1.png") << c.key;
    driver.tap(*button);
    EXPECT_EQ(defaultsText(c.key), "YES") << c.key;
    EXPECT_EQ(driver.imageName(*button), "开关2.png") << c.key;
  }
  // The event for opening the page comes first, followed by two events for each switch.
  EXPECT_THAT(meEvents(),
              ElementsAre("偏好设置点击", "测量中语音提示点击", "测量中语音提示点击", "测量结果语音播报点击",
                          "测量结果语音播报点击", "记住密码点击", "记住密码点击"));
}

TEST_F(PreferencesTest, AMissingOrUnexpectedValueShowsOff) {
  platform::UserDefaults& defaults = platform::UserDefaults::standard();
  defaults.remove("VoiceButton");
  defaults.setString("ResultVoiceButton", "maybe");
  auto page = openPreferences();
  // A missing voice key and the unexpected "maybe" both show as off, while the untouched
  // remember-password switch still shows on.
  EXPECT_EQ(switches(*page), "开关1.png 开关1.png 开关2.png");
  // A missing key turns on at the first tap; an unexpected value needs two.
  driver.tap(*page->voiceButton());
  EXPECT_EQ(defaultsText("VoiceButton"), "YES");
  driver.tap(*page->resultVoiceButton());
  EXPECT_EQ(defaultsText("ResultVoiceButton"), "NO");
  driver.tap(*page->resultVoiceButton());
  EXPECT_EQ(defaultsText("ResultVoiceButton"), "YES");
}

TEST_F(PreferencesTest, ChoosingKPaKeepsItTellsItsReadersAndShowsPressuresInKPa) {
  auto unitPage = openUnitPage();
  ASSERT_TRUE(unitPage);
  // At first mmHg is marked and its label is orange (1.0, 0.4, 0.2); kPa is unmarked and dark
  // gray. translateBPValue reads the kept unit, so 135 shows unchanged.
  EXPECT_FALSE(unitPage->mmHgImage()->isHidden());
  EXPECT_TRUE(unitPage->kPaImage()->isHidden());
  EXPECT_EQ(unitPage->mmHgLabel()->textColor(), (ui::Color{1.0, 0.4, 0.2, 1.0}));
  EXPECT_EQ(unitPage->kPaLabel()->textColor(), ui::Color::darkGrayColor());
  EXPECT_EQ(NXCommUnitClass::translateBPValue(135), "135");

  recordNotifications();
  driver.tapText("kPa");
  EXPECT_EQ(defaultsText("BPUnit"), "kPa");
  // Two of the four notifications carry the page as their object; RefreshUnitLabel and
  // BPHistoryViewShouldRefresh carry none.
  EXPECT_THAT(posted,
              ElementsAre("RefreshUnitLabel", "refreshBPTrendTableViewData from the page",
                          "refreshHeartRateTableViewData from the page", "BPHistoryViewShouldRefresh"));
  EXPECT_TRUE(unitPage->mmHgImage()->isHidden());
  EXPECT_FALSE(unitPage->kPaImage()->isHidden());
  EXPECT_EQ(unitPage->kPaLabel()->textColor(), (ui::Color{1.0, 0.4, 0.2, 1.0}));
  // Once kPa is kept, 135 mmHg is shown as 135 × 0.1333 ≈ 18.0 kPa, to one decimal.
  EXPECT_EQ(NXCommUnitClass::translateBPValue(135), "18.0");

  // The same choice again: kept and told again.
  driver.tapText("kPa");
  // The second tap posts the same four notifications again, so 4 + 4 = 8.
  EXPECT_EQ(posted.size(), 8u);

  // Back on the preferences page the row already shows the unit; the unit page left the marker alone.
  home()->setCurrentPage(2);
  unitPage->back();
  driver.settle();
  auto preferences = std::dynamic_pointer_cast<NXVoiceSettingViewController>(topScreen());
  EXPECT_EQ(preferences->bpUnitLabel()->text(), "kPa");
  EXPECT_EQ(home()->currentPage(), 2);
  preferences->back();
  driver.settle();
  // Leaving the preferences page is what resets the marker to 1 and returns to the home screen.
  EXPECT_EQ(home()->currentPage(), 1);
  EXPECT_EQ(topScreen(), home()->viewController());
}

TEST_F(PreferencesTest, WithoutAKeptUnitTheChoiceIsOnlyAnnounced) {
  // An empty kept unit stays empty after the tap, yet all four notifications are still posted.
  platform::UserDefaults::standard().setString("BPUnit", "");
  openUnitPage();
  recordNotifications();
  driver.tapText("mmHg");
  EXPECT_EQ(defaultsText("BPUnit"), "");
  EXPECT_EQ(posted.size(), 4u);
}

}  // namespace
}  // namespace settingstest
