// The Me page: the account header and the menu as the account's kind has it, the pages each row opens with
// its count event, and the header following the profile.

#include <gmock/gmock.h>

#include "User/edit/NXUserEditViewController.h"
#include "common/notifications/AccountNotifications.h"
#include "platform/foundation/DeviceFacts.h"
#include "platform/foundation/NotificationCenter.h"
#include "platform/foundation/UserDefaults.h"
#include "platform/ui/graphics/Font.h"
#include "platform/ui/scroll/ScrollView.h"
#include "platform/ui/views/Button.h"
#include "platform/ui/views/ImageView.h"
#include "platform/ui/views/Label.h"
#include "tests/settings/MePagesFixture.h"
#include "tests/settings/StandInScreens.h"

namespace settingstest {
namespace {

using ::testing::Contains;
using ::testing::ElementsAre;
using ::testing::ElementsAreArray;

// Each test registers named screens in SetUp and holds the registrations in standIns for the whole
// test, so that the screens the rows open can be named by screenName.
class MePageTest : public MePagesFixture {
 protected:
  void SetUp() override {
    MePagesFixture::SetUp();
    standIns = registerStandInScreens();
  }
  std::shared_ptr<ui::TableViewCell> cell(int section, int row) const {
    return page->settingTable()->cellForRowAtIndexPath({section, row});
  }
  // Each menu row as "text|icon".
  std::vector<std::string> menu() const {
    std::vector<std::string> rows;
    ui::TableView& table = *page->settingTable();
    // Starts at section 1: section 0 is the account header, not a menu row.
    for (int section = 1; section < table.numberOfSections(); ++section) {
      for (int row = 0; row < table.numberOfRowsInSection(section); ++row) {
        auto shown = cell(section, row);
        rows.push_back(shown->textLabel()->text() + "|" + driver.imageName(*shown->imageView()));
      }
    }
    return rows;
  }
  std::string tapRow(int section, int row) {
    driver.tap(*cell(section, row));
    driver.settle();
    // A row that pushes nothing leaves only the home controller on the stack, which reads as
    // "nothing". backToHome follows, so every tap starts from the Me page.
    std::string opened = home()->viewController()->navigationController()->viewControllers().size() > 1
                             ? screenName(topScreen())
                             : std::string("nothing");
    backToHome();
    return opened;
  }

  std::shared_ptr<BPSettingViewController> page;
  StandInRegistrations standIns;
};

TEST_F(MePageTest, APhoneAccountHasTheWholeMenuInItsGeometry) {
  keepAccount("13800000000");
  page = showMePage();
  ui::TableView& table = *page->settingTable();
  // A phone account has 4 sections of 1, 2, 2 and 4 rows: the header plus 8 menu rows.
  ASSERT_EQ(table.numberOfSections(), 4);
  EXPECT_THAT((std::vector<int>{table.numberOfRowsInSection(0), table.numberOfRowsInSection(1),
                                table.numberOfRowsInSection(2), table.numberOfRowsInSection(3)}),
              ElementsAre(1, 2, 2, 4));
  EXPECT_THAT(menu(),
              ElementsAre("我的设备|我的设备.png", "我的亲友|我的亲友.png", "修改密码|修改密码.png",
                          "偏好设置|语音设置.png", "家庭医生服务|家庭医生服务.png", "意见反馈|意见反馈.png",
                          "测量指导|测量指导.png", "关于Domivara|关于Domivara.png"));

  EXPECT_EQ(page->settingScrollerView()->frame(), (ui::Rect{0, 44, 320, 480}));
  EXPECT_EQ(table.frame(), (ui::Rect{0, 0, 320, 480}));
  // Only section 0 has a header (34 points). The header row is 90 points high and menu rows are
  // 44.
  EXPECT_EQ(table.rectForHeaderInSection(0).height(), 34);
  EXPECT_EQ(table.rectForHeaderInSection(1).height(), 0);
  EXPECT_EQ(table.rectForRowAtIndexPath({0, 0}).height(), 90);
  EXPECT_EQ(table.rectForRowAtIndexPath({3, 3}).height(), 44);
  const ui::Font& font = cell(1, 0)->textLabel()->font();
  // Name and whole point size are joined, so a single comparison checks both.
  EXPECT_EQ(font.name() + " " + std::to_string(static_cast<int>(font.pointSize())), "HelveticaNeue-Light 15");
  for (auto [section, row] : {std::pair{0, 0}, std::pair{2, 1}, std::pair{3, 3}})
    EXPECT_EQ(cell(section, row)->accessoryType(), ui::TableViewCellAccessoryType::DisclosureIndicator);

  // The account view sits inside the header cell's content view, clipped to its 6-point rounded
  // corners.
  EXPECT_EQ(page->userView()->superview(), cell(0, 0)->contentView());
  EXPECT_EQ(page->userView()->layer().cornerRadius(), 6);
  EXPECT_TRUE(page->userView()->clipsToBounds());
  EXPECT_EQ(page->userPhoto()->layer().cornerRadius(), 30);
  EXPECT_EQ(page->userNameLabel()->text(), "小王");
  EXPECT_EQ(page->userCloudLabel()->text(), "13800000000");
  EXPECT_EQ(driver.imageName(*page->userPhoto()), "默认头像.png");
  EXPECT_THAT(pages(), Contains("我的页面"));
}

// passwordSectionRows is the row count of section 2, accountText is what the account label shows,
// and shrinks is whether that label scales its text to fit.
struct AccountCase {
  const char* account;
  int passwordSectionRows;
  const char* accountText;
  bool shrinks;
};
// gtest prints only the account for a failing case.
void PrintTo(const AccountCase& c, std::ostream* out) {
  *out << c.account;
}

class MePageAccountTest : public MePageTest, public ::testing::WithParamInterface<AccountCase> {};

TEST_P(MePageAccountTest, AWeChatOrXiaomiAccountHasOnlyItsPreferencesRow) {
  const AccountCase& c = GetParam();
  keepAccount(c.account);
  page = showMePage();
  EXPECT_EQ(page->settingTable()->numberOfRowsInSection(2), c.passwordSectionRows);
  EXPECT_EQ(page->userCloudLabel()->text(), c.accountText);
  EXPECT_EQ(page->userCloudLabel()->adjustsFontSizeToFitWidth(), c.shrinks);
  // Only single-row accounts tap: their remaining row is preferences, and tapping it records no
  // event, unlike the phone account's preferences row at {2, 1}.
  if (c.passwordSectionRows == 1) {
    EXPECT_EQ(cell(2, 0)->textLabel()->text(), "偏好设置");
    EXPECT_EQ(tapRow(2, 0), "NXVoiceSettingViewController");
    EXPECT_TRUE(meEvents().empty());
  }
}

// The long @weixin account shows as its last 16 characters, while "ab@weixin" shows whole. Both
// @weixin cases expect shrinking text and the @mi cases do not. Test names are Case0 to Case4 by
// index.
INSTANTIATE_TEST_SUITE_P(
    Accounts, MePageAccountTest,
    ::testing::Values(AccountCase{"13800000000", 2, "13800000000", false},
                      AccountCase{"oAbCdEfGhIjKlMnOpQrStUv@weixin", 1, "nOpQrStUv@weixin", true},
                      AccountCase{"13912345678@mi", 1, "13912345678@mi", false},
                      AccountCase{"family@mi.example", 1, "family@mi.example", false},
                      AccountCase{"ab@weixin", 1, "ab@weixin", true}),
    [](const ::testing::TestParamInfo<AccountCase>& info) { return "Case" + std::to_string(info.index); });

// Nine rows open nine screens, but only seven events come: the header row {0, 0} and the password
// row {2, 0} record none.
TEST_F(MePageTest, EachRowOpensItsPageAfterItsCountEvent) {
  keepAccount("13800000000");
  page = showMePage();
  std::vector<std::string> opened;
  for (auto [section, row] :
       {std::pair{0, 0}, {1, 0}, {1, 1}, {2, 0}, {2, 1}, {3, 0}, {3, 1}, {3, 2}, {3, 3}})
    opened.push_back(tapRow(section, row));
  EXPECT_THAT(opened, ElementsAre("NXUserEditViewController", "NXDeviceManagerViewController",
                                  "FamilyManagementViewController", "NXChangePasswordViewController",
                                  "NXVoiceSettingViewController", "DVXPhoneDoctorViewController",
                                  "NXFeedbackViewController", "MeasureGuideViewController",
                                  "NXAboutUsViewController"));
  EXPECT_THAT(meEvents(), ElementsAre("我的设备点击", "我的亲友点击", "偏好设置点击", "家庭医生服务点击",
                                      "意见反馈点击", "测量指导点击", "关于Domivara点击"));
}

TEST_F(MePageTest, TheDoctorRowOpensTheServiceOnlyWhileItIsActive) {
  keepAccount("13800000000");
  page = showMePage();
  platform::UserDefaults& defaults = platform::UserDefaults::standard();
  // The key is "MyDoctor" followed by the account. "YES" opens DVXPhoneDoctorView2 and "NO" opens
  // DVXPhoneDoctorViewController; either way the tap records the same event.
  defaults.setString("MyDoctor13800000000", "YES");
  EXPECT_EQ(tapRow(3, 0), "DVXPhoneDoctorView2");
  defaults.setString("MyDoctor13800000000", "NO");
  EXPECT_EQ(tapRow(3, 0), "DVXPhoneDoctorViewController");
  EXPECT_THAT(meEvents(), ElementsAre("家庭医生服务点击", "家庭医生服务点击"));
}

TEST_F(MePageTest, TheHeaderFollowsTheSavedProfile) {
  auto user = keepAccount("13800000000");
  page = showMePage();
  // The name is changed and saved, but the header follows it only when the refresh notification is
  // posted.
  user->setName(std::string("老王"));
  StoreStack::shared().managedObjectContext()->save();
  platform::NotificationCenter::defaultCenter().post(kRefreshUserImageAndNameNotification);
  EXPECT_EQ(page->userNameLabel()->text(), "老王");
}

TEST_F(MePageTest, TheHeaderOpensTheProfileEditorWhoseLogoutLetsThePageGo) {
  keepAccount("13800000000");
  // Only a weak reference is held, so expired() later shows that nothing else still owns the page.
  std::weak_ptr<BPSettingViewController> shown = showMePage();
  driver.tap(*shown.lock()->settingTable()->cellForRowAtIndexPath({0, 0}));
  driver.settle();
  auto editor = std::dynamic_pointer_cast<NXUserEditViewController>(topScreen());
  ASSERT_TRUE(editor);

  driver.tap(*editor->logoutButton);
  driver.settle();
  driver.pressAlertButton("退出当前账户");
  driver.settle();
  // The test's own strong reference to the editor goes before the page is checked.
  editor.reset();
  EXPECT_TRUE(shown.expired());
  // Nothing of the page answers the header's notification any more.
  platform::NotificationCenter::defaultCenter().post(kRefreshUserImageAndNameNotification);
  EXPECT_EQ(NXUserDatabaseControllerYQ::getCurrentUser(), nullptr);
}

TEST_F(MePageTest, TheScrollAreaIsShorterOnlyOnTheShortPhone) {
  struct Case {
    const char* model;
    double screenHeight;
    double areaHeight;
  };
  // Only an "iPhone" with a 480-point screen gets the 392-point area; an "iPad" of the same height
  // and a 667-point iPhone both keep 480.
  for (const Case& c : {Case{"iPhone", 480, 392}, Case{"iPad", 480, 480}, Case{"iPhone", 667, 480}}) {
    platform::DeviceFacts facts = platform::DeviceFacts::current();
    facts.model = c.model;
    facts.screenHeight = c.screenHeight;
    // The facts are set before a fresh controller is made, because its view() lays out from them.
    platform::DeviceFacts::set(facts);
    auto fresh = std::make_shared<BPSettingViewController>();
    fresh->view();
    EXPECT_EQ(fresh->settingScrollerView()->frame(), (ui::Rect{0, 44, 320, c.areaHeight})) << c.model;
    EXPECT_EQ(fresh->settingTable()->frame().height(), c.areaHeight) << c.model;
  }
}

}  // namespace
}  // namespace settingstest
