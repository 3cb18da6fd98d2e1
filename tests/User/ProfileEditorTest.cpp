// The profile editor of a signed-in account against the loopback cloud: its wheels' values, the update that
// sends the units (operation 0) and the profile (operation 58) and keeps the profile in the account's row
// only once the cloud took it, and the logout.

#include <gmock/gmock.h>

#include <climits>

#include "Cloud4Function/facade/NXCloud4CoreClass.h"
#include "Cloud4Function/tokens/CloudTokenStore.h"
#include "User/edit/NXUserEditViewController.h"
#include "common/dates/Birthdays.h"
#include "common/notifications/AccountNotifications.h"
#include "common/shell/ScreenRegistry.h"
#include "platform/foundation/DateFormatter.h"
#include "platform/foundation/NotificationCenter.h"
#include "platform/foundation/Reachability.h"
#include "platform/ui/bars/NavigationBar.h"
#include "platform/ui/controllers/NavigationController.h"
#include "platform/ui/keyboard/KeyboardHost.h"
#include "platform/ui/keyboard/KeyboardView.h"
#include "platform/ui/pickers/DatePicker.h"
#include "platform/ui/scroll/ScrollView.h"
#include "store/NXUserDatabaseControllerYQ.h"
#include "store/StoreStack.h"
#include "tests/User/AccountFixture.h"
#include "tests/support/PhoneClocks.h"

namespace {

using platform::Value;
using ::testing::ElementsAre;
using ::testing::IsEmpty;
namespace values = profile_editor;

// 1992-08-15 in seconds since 1970.
constexpr double kBirthday = 713836800;

// Checks the editor's value helpers without any screen. The weight wheel has six columns: the
// cases below read hundreds, tens and units from the first three and the tenth from the fifth, so
// {0,7,5,0,5,0} gives 75.5.
TEST(ProfileEditorValuesTest, TheWheelsAndFieldsShowWhatIsStoredWithinTheirRanges) {
  struct Weight {
    values::WeightRows rows;
    const char* text;
    double kilograms;
  };
  // When the integer digits are all zero the text starts at the point (".5"). The digits 1,9,9 and
  // 9 would make 199.9, but the choice comes out as 160.0, the highest weight.
  for (const Weight& c : {Weight{{0, 0, 0, 0, 5, 0}, ".5", 0.5}, Weight{{0, 7, 5, 0, 5, 0}, "75.5", 75.5},
                          Weight{{1, 9, 9, 0, 9, 0}, "160.0", 160.0}, Weight{{0, 0, 7, 0, 0, 0}, "7.0", 7.0},
                          Weight{{1, 0, 0, 0, 0, 0}, "100.0", 100.0}}) {
    values::WeightChoice choice = values::weightChoice(c.rows);
    EXPECT_EQ(choice.text, c.text);
    EXPECT_EQ(choice.kilograms, c.kilograms);
  }
  // A weight maps back to rows the same way. 300 is held at 160's rows, and 8.25 lands on tenth
  // row 2.
  EXPECT_EQ(values::weightRowsFor(70), (values::WeightRows{0, 7, 0, 0, 0, 0}));
  EXPECT_EQ(values::weightRowsFor(160), (values::WeightRows{1, 6, 0, 0, 0, 0}));
  EXPECT_EQ(values::weightRowsFor(300), (values::WeightRows{1, 6, 0, 0, 0, 0}));
  EXPECT_EQ(values::weightRowsFor(8.25), (values::WeightRows{0, 0, 8, 0, 2, 0}));
  struct Rows {
    values::WeightRows selected;
    int column;
    int rows;
  };
  // How many rows a column offers depends on the rows above it. Hundreds always has 2. Tens has 10
  // under a 0 but 7 under a 1, so 100 to 160. Units shrinks to 1 once 16 is reached, and tenths to
  // 1 at 160, so .0 is the only choice there.
  for (const Rows& c :
       {Rows{{0, 0, 0, 0, 0, 0}, values::kTens, 10}, Rows{{1, 0, 0, 0, 0, 0}, values::kTens, 7},
        Rows{{1, 6, 0, 0, 0, 0}, values::kUnits, 1}, Rows{{1, 5, 0, 0, 0, 0}, values::kUnits, 10},
        Rows{{1, 6, 0, 0, 0, 0}, values::kTenths, 1}, Rows{{0, 6, 0, 0, 0, 0}, values::kTenths, 10},
        Rows{{0, 0, 0, 0, 0, 0}, values::kHundreds, 2}}) {
    EXPECT_EQ(values::weightRowsInColumn(c.column, c.selected), c.rows) << c.column;
  }

  struct Height {
    std::optional<double> stored;
    int row;
    const char* text;
  };
  // The wheel row and the field text are rounded differently. 170.94 sits on row 170 but reads
  // "171 厘米". The text turns 170.5 into 170 and 171.5 into 172. Rows stay between 0 and 255, while
  // the text still shows -3 or 300 as stored. No height gives row 0 and "0 厘米".
  for (const Height& c :
       {Height{170.96, 171, "171 厘米"}, Height{170.94, 170, "171 厘米"}, Height{170.5, 170, "170 厘米"},
        Height{171.5, 171, "172 厘米"}, Height{-3, 0, "-3 厘米"}, Height{std::nullopt, 0, "0 厘米"},
        Height{300, 255, "300 厘米"}}) {
    EXPECT_EQ(values::heightRowFor(c.stored), c.row) << c.stored.value_or(-1);
    EXPECT_EQ(values::heightFieldText(c.stored), c.text) << c.stored.value_or(-1);
  }

  // The latest day the wheel allows here is kBirthday plus 1e8 seconds. The earliest is the first
  // moment of 1900 in the birthdays' own time zone.
  platform::Date latest{kBirthday + 1e8};
  platform::Date earliest = birthdays::earliest();
  EXPECT_EQ(platform::formatDate(earliest, "yyyy-MM-dd HH:mm:ss", "en_US", birthdays::timeZone()),
            "1900-01-01 00:00:00");
  // The wheel's date is clamped to that range. Before 1900 it gives the earliest day, after the
  // latest it gives the latest, a missing birthday gives the latest, and a day in range is kept
  // unchanged.
  EXPECT_EQ(values::birthdayWheelDate(platform::Date{-2500000000}, latest), earliest);
  EXPECT_EQ(values::birthdayWheelDate(platform::Date{kBirthday + 2e8}, latest), latest);
  EXPECT_EQ(values::birthdayWheelDate(std::nullopt, latest), latest);
  EXPECT_EQ(values::birthdayWheelDate(platform::Date{kBirthday}, latest), platform::Date{kBirthday});
  EXPECT_EQ(values::weightFieldText(70), "70.0 公斤");
}

// Keeps a cloud account with a profile and fills the matching local row with the same values, plus
// fId 77 (which the update later sends). It saves the row, launches the app, and pushes the editor
// over the home screen.
class ProfileEditorTest : public accounttest::AccountFixture {
 protected:
  void SetUp() override {
    AccountFixture::SetUp();
    holder = keepAccount(
        shelltest::kHolderName,
        {{"Name", "王小明"}, {"Birthday", kBirthday}, {"Height", 172}, {"Weight", 70}, {"Gender", 0}});
    holder->setName(std::string("王小明"));
    holder->setSex(0);
    holder->setBirthday(platform::Date{kBirthday});
    holder->setHeight(172);
    holder->setWeightCurrent(70);
    holder->setFId(77);
    StoreStack::shared().managedObjectContext()->save();
    launch();
    passSplash();
    answer();
    auto editor =
        std::dynamic_pointer_cast<NXUserEditViewController>(ScreenRegistry::make("NXUserEditViewController"));
    home()->viewController()->navigationController()->pushViewController(editor, false);
    driver.settle();
  }
  // Reads the top screen on every call, so it gives null once the editor has been popped, for
  // example after a successful update returns home.
  std::shared_ptr<NXUserEditViewController> editor() const {
    return std::dynamic_pointer_cast<NXUserEditViewController>(topScreen());
  }
  // Taps outside to end editing before pressing the update button, then answers the cloud.
  void update() {
    tapOutside();
    editor()->updateButtonPressed();
    answer();
  }
  std::shared_ptr<User> holder;
};

// Each field and wheel starts from the stored account. A weight of 70 selects row 7 in the tens
// column and row 0 in the others, and a height of 172 selects row 172.
TEST_F(ProfileEditorTest, TheFieldsAndWheelsShowTheAccount) {
  auto screen = editor();
  ASSERT_TRUE(screen);
  render("profile-editor");
  EXPECT_EQ(screen->nameTextField->text(), "王小明");
  EXPECT_EQ(screen->phoneNumberTextField->text(), shelltest::kHolderName);
  EXPECT_EQ(screen->weightTextField->text(), "70.0 公斤");
  EXPECT_EQ(screen->heightTextField->text(), "172 厘米");
  EXPECT_EQ(screen->birthdayTextField->text(), "1992年8月15日");
  for (int column : {0, 1, 2, 4})
    EXPECT_EQ(screen->weightPickerView->selectedRowInComponent(column), column == 1 ? 7 : 0);
  EXPECT_EQ(screen->heightPickView->selectedRowInComponent(0), 172);

  // Turning the hundreds to 1 from 0, 9, 9, ".", 9 holds the weight at 160.0.
  driver.tap(*screen->weightTextField);
  driver.settle();
  // Turning tens, units and tenths to 9 gives 99.9. A 1 in hundreds would then make 199.9, and the
  // choice is held at 160.0.
  for (auto [column, row] : {std::pair{1, 9}, {2, 9}, {4, 9}})
    driver.pick(*screen->weightPickerView, row, column);
  EXPECT_EQ(screen->weightTextField->text(), "99.9 公斤");
  driver.pick(*screen->weightPickerView, 1, 0);
  EXPECT_EQ(screen->weightTextField->text(), "160.0 公斤");
  // The wheel writes 160.0 into the editor's dictionary. The account row still holds 70 after
  // editing ends, because only an update stores it.
  EXPECT_EQ(screen->userInfoDic["weight"], Value(160.0));
  render("profile-editor-weight-wheel");
  tapOutside();
  EXPECT_EQ(holder->weightCurrent(), 70);
}

// Editing the nickname scrolls the form so that the portrait goes under the bars. A tap on the middle of the
// status bar then opens no portrait sheet: it brings the form back to its top, the nickname still edited.
TEST_F(ProfileEditorTest, ATapOnTheStatusBarScrollsTheFormBackInsteadOfReachingThePortrait) {
  auto screen = editor();
  ASSERT_TRUE(driver.tap(*screen->nameTextField));
  driver.settle();
  // Editing the nickname scrolls the form up.
  EXPECT_GT(screen->myScrollview->contentOffset().y, 0);
  const ui::Point statusBarMiddle{160, 10};
  // The portrait lies under the status bar's middle, so a tap there would reach it unless the
  // status bar takes the tap first.
  ASSERT_TRUE(driver.frameOnScreen(*screen->photoImage).contains(statusBarMiddle));
  render("profile-editor-nickname");

  driver.tapAt(statusBarMiddle);
  driver.settle();
  // A portrait sheet would appear as an alert with buttons; the tap must open none.
  EXPECT_FALSE(driver.topAlert()) << driver.alertButtonTitles().size() << " buttons";
  EXPECT_EQ(screen->myScrollview->contentOffset().y, 0);
  EXPECT_TRUE(screen->nameTextField->isFirstResponder());
  render("profile-editor-status-bar-tapped");
}

// Each field, reached by a tap or by "下一项", shows whole between the navigation bar and the keys (or the
// wheel) while it is edited; "完成" brings the form back to its top.
TEST_F(ProfileEditorTest, TheEditedRowShowsWholeBetweenTheBarAndTheKeyboard) {
  auto screen = editor();
  const ui::Rect bar = driver.frameOnScreen(*screen->navigationController()->navigationBar());
  // All four fields are measured against the bottom of the navigation bar, which is at 64.
  ASSERT_EQ(bar.maxY(), 64);
  struct Step {
    std::shared_ptr<ui::TextField> field;
    bool byNext;
  };
  // Moves through the fields in form order, alternating a direct tap with "下一项".
  for (const Step& step : {Step{screen->nameTextField, false}, Step{screen->birthdayTextField, true},
                           Step{screen->heightTextField, false}, Step{screen->weightTextField, true}}) {
    SCOPED_TRACE(step.field->identifier());
    ASSERT_TRUE(step.byNext ? driver.tapText("下一项") : driver.tap(*step.field));
    driver.settle();
    ASSERT_TRUE(step.field->isFirstResponder());
    const ui::Rect row = driver.frameOnScreen(*step.field);
    const ui::Rect keyboard = ui::KeyboardHost::shared().frame();
    // The keys' top edge is at 568 − 216 − 38 = 314 for every field, whether keys or a wheel are
    // shown.
    EXPECT_EQ(keyboard.minY(), 568 - 216 - 38);
    EXPECT_GE(row.minY(), bar.maxY());
    EXPECT_LE(row.maxY(), keyboard.minY());
    // Only the nickname takes typing. The other three fields edit through wheels, so the key check
    // runs just for the nickname.
    if (step.field != screen->nameTextField) continue;
    auto keys = std::dynamic_pointer_cast<ui::KeyboardView>(ui::KeyboardHost::shared().shownInputView());
    ASSERT_TRUE(keys);
    // A key appends to the stored nickname rather than replacing it.
    ASSERT_TRUE(driver.tap(*keys->keyFor("a")));
    EXPECT_EQ(step.field->text(), "王小明a");
    render("profile-editor-nickname-edited");
  }
  // "完成" ends editing, hides the keys, and puts the scroll offset and bottom inset back to zero.
  ASSERT_TRUE(driver.tapText("完成"));
  driver.settle();
  EXPECT_FALSE(ui::KeyboardHost::shared().isVisible());
  EXPECT_EQ(screen->myScrollview->contentOffset().y, 0);
  EXPECT_EQ(screen->myScrollview->contentInset().bottom, 0);
}

TEST_F(ProfileEditorTest, UpdateSendsTheUnitsThenTheProfileAndKeepsItOnceTheCloudTookIt) {
  int refreshes = 0;
  platform::NotificationCenter::defaultCenter().addObserver(
      this, kRefreshUserImageAndNameNotification, [&](const platform::Notification&) { ++refreshes; });
  // The weight unit starts as pounds, so the later check shows that the update resets it to
  // kilograms.
  platform::UserDefaults::standard().setString("WeightUnit", "lb(s)");
  auto screen = editor();
  // A birthday before 1900: the wheel holds it at the first moment of 1900-01-01, too early for 32 bits of
  // seconds and, for the cloud, too early to be a birthday.
  screen->userInfoDic.set("birthday", platform::Date{-2500000000});
  // Rebuilds the wheel after the stored birthday is changed, so the clamp to the first moment of
  // 1900 is applied before sending.
  screen->initBirthdayPickerView();
  driver.tap(*screen->nameTextField);
  screen->nameTextField->setText("小明");
  screen->updateButtonPressed();
  answer();

  std::vector<std::string> sent;
  // Keeps only the units and profile requests, each labelled with its QueueNum field.
  for (const auto& request : sim->requests())
    if (request.word == "sync_unit" || request.word == "familyMember_up_returnInfo")
      sent.push_back(request.word + " " + request.form.at("QueueNum"));
  // Issued in that order in one turn; they travel side by side.
  EXPECT_THAT(sent, ::testing::UnorderedElementsAre("sync_unit 24", "familyMember_up_returnInfo 423"));
  // The profile record sends the change type, the new nickname, the row's fId, and the account's
  // cloud serial number as memberUId.
  auto record = sim->requestsFor("familyMember_up_returnInfo")[0].form;
  EXPECT_EQ(record["changeType"], "2");
  EXPECT_EQ(record["memberRule"], "小明");
  EXPECT_EQ(record["fId"], "77");
  EXPECT_EQ(record["memberUId"], std::to_string(*holder->cloudSerialNumber()));
  EXPECT_EQ(nxtest::dayTheCloudHolds(std::stoll(record["birthday"])), "1900年1月1日");
  // The clamped birthday is below INT32_MIN, so its seconds must travel as a 64-bit value.
  EXPECT_LT(std::stoll(record["birthday"]), INT32_MIN);

  EXPECT_EQ(alert(), "|更新成功");
  // These checks show what the update writes once the cloud accepts it: the row's nickname, the
  // remembered-password flag, both unit defaults, a single refresh notification, and the cloud
  // profile's name.
  EXPECT_EQ(holder->name(), "小明");
  EXPECT_EQ(holder->age(), 0);
  EXPECT_EQ(holder->isRememberPassword(), true);
  EXPECT_EQ(defaultsText("HeightUnit"), "厘米");
  EXPECT_EQ(defaultsText("WeightUnit"), "kg(s)");
  EXPECT_EQ(refreshes, 1);
  EXPECT_EQ(sim->store().account(shelltest::kHolderName)->profile["Name"], "小明");
  dismissAlert();
  // Dismissing the success alert leaves the home screen on top, with the editor gone.
  EXPECT_EQ(topScreen(), home());
}

TEST_F(ProfileEditorTest, ARefusalNoNetworkOrEmptyNicknameStoresNothing) {
  struct Case {
    const char* name;
    std::function<void()> arrange;
    const char* alert;
    bool leaves;
  };
  // A nickname of spaces is rejected before any request is sent, and the editor stays open. A
  // cloud refusal (code 250) and a lost network both show their own alert and return home. In all
  // three cases the row keeps its old nickname.
  for (const Case& c : {
           Case{"nickname of spaces", [this] { editor()->nameTextField->setText("   "); },
                "错误|用户名称必须为1-32个字符", false},
           Case{"refused",
                [this] { sim->script("familyMember_up_returnInfo", cloudsim::SimFault::code(250)); },
                "警告|更新失败", true},
           Case{"no network", [] { platform::Reachability::setOverride(platform::ReachabilityFlags{}); },
                "错误|网络连接错误", true},
       }) {
    SCOPED_TRACE(c.name);
    // After a case that returned home, this restores the real network state and pushes a fresh
    // editor for the next case.
    if (topScreen() == home()) {
      platform::Reachability::setOverride(std::nullopt);
      home()->viewController()->navigationController()->pushViewController(
          ScreenRegistry::make("NXUserEditViewController"), false);
      driver.settle();
    }
    // A valid new name is set first, so only each case's arrange step decides the outcome.
    editor()->nameTextField->setText("新名字");
    c.arrange();
    update();
    EXPECT_EQ(alert(), c.alert);
    dismissAlert();
    EXPECT_EQ(topScreen() == home(), c.leaves);
    EXPECT_EQ(holder->name(), "王小明");
  }
}

TEST_F(ProfileEditorTest, LogoutSignsOutKeepingTheRowAndThePendingUploads) {
  std::string owner = std::to_string(*holder->cloudSerialNumber());
  Cloud4GenerateLogClass queue;
  // Queues one pending upload for the account, so the test can show that logging out keeps it.
  ASSERT_TRUE(queue.saveActionLogWithData({Value::makeDictionary({{"PhoneDataID", "x1"}})}, 0, owner));
  platform::UserDefaults& defaults = platform::UserDefaults::standard();
  defaults.setString("noticeUserAddDeviceInfo", "1");
  std::vector<std::string> posted;
  // Each observer records the current-user key at the moment its notification arrives. Both must
  // already see "0", in the order asserted below.
  for (const char* name : {kUserLogOutSuccessNotification, kStopSearchKA10LNotification}) {
    platform::NotificationCenter::defaultCenter().addObserver(
        this, name, [&, name](const platform::Notification&) {
          posted.push_back(std::string(name) + " " + defaultsText("CurrentUserKey"));
        });
  }
  ASSERT_FALSE(CloudTokenStore::accessToken(owner).empty());

  tap(editor()->logoutButton);
  // Cancelling the confirmation leaves the editor in place. Only "退出当前账户" signs out.
  driver.pressAlertButton("取消");
  driver.settle();
  EXPECT_TRUE(editor());
  tap(editor()->logoutButton);
  driver.pressAlertButton("退出当前账户");
  driver.settle();

  EXPECT_THAT(posted, ElementsAre("LOGOUTUSERKOVA2.0 0", "StopSearchKA10L 0"));
  for (const char* key : {"CurrentMemberUserID", "myCurrentUN", "noticeUserAddDeviceInfo"})
    EXPECT_EQ(defaultsText(key), "<missing>") << key;
  // Signing out keeps the account row, its password and the queued upload, but clears the access
  // token.
  EXPECT_TRUE(NXUserDatabaseControllerYQ::getOneUser(shelltest::kHolderName));
  EXPECT_EQ(holder->password(), shelltest::kHolderPassword);
  EXPECT_TRUE(CloudTokenStore::accessToken(owner).empty());
  EXPECT_EQ(queue.countActionLogWithDataType(0, owner), 1u);
  auto navigation = std::dynamic_pointer_cast<ui::NavigationController>(root());
  ASSERT_TRUE(navigation);
  // The sign-in screen replaces the whole stack, and a tap on its create button pushes a second
  // screen.
  EXPECT_EQ(navigation->viewControllers().size(), 1u);
  auto signIn =
      std::dynamic_pointer_cast<NXUserLogAndRegisterViewController>(navigation->topViewController());
  ASSERT_TRUE(signIn);
  // The new sign-in screen takes touches.
  tap(signIn->createButton);
  EXPECT_EQ(navigation->viewControllers().size(), 2u);
}

}  // namespace
