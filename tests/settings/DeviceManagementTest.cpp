// Device management: the bound monitor's row by its connection, the monitor page with the battery level
// the simulated monitor answers over the simulated radio, and the unbinding that drops its keys and link.

#include <gmock/gmock.h>

#include "app/devices/BoundMonitor.h"
#include "app/devices/NXDeviceInfoViewController.h"
#include "app/devices/NXDeviceManagerTableViewCell.h"
#include "platform/ui/graphics/Font.h"
#include "platform/ui/views/Button.h"
#include "platform/ui/views/ImageView.h"
#include "platform/ui/views/Label.h"
#include "tests/settings/DeviceManagementFixture.h"

namespace settingstest {
namespace {

using ::testing::ElementsAre;

// Adds helpers that read the bound monitor's row and write the binding keys straight into the
// defaults, so a test can skip the radio connection.
class DeviceManagementTest : public DeviceManagementFixture {
 protected:
  std::shared_ptr<NXDeviceManagerTableViewCell> row(NXDeviceManagerViewController& page) const {
    // The bound monitor is always the list's only row, section 0 row 0.
    return std::dynamic_pointer_cast<NXDeviceManagerTableViewCell>(
        page.deviceManagerListTable()->cellForRowAtIndexPath({0, 0}));
  }
  // Writes serial, name and firmware, but not kKA10LSerialNubKey. A null flag leaves the
  // connection flag as it stands; callers remove it first to test a missing flag.
  void bind(const char* flag) {
    platform::UserDefaults& defaults = platform::UserDefaults::standard();
    defaults.setString(kKA10LSerialNumberKey, "A1B2C3D4E5F6");
    defaults.setString(kKA10LDeviceNameKey, "KA10L");
    defaults.setString(kKA10LFirmwareVersionKey, "102");
    if (flag) defaults.setString(kBPConnectFlagKey, flag);
  }
};

// With no binding key in the defaults, the list has no row but still draws its 30-point section
// header. The home screen stays on page 2 beneath it.
TEST_F(DeviceManagementTest, WithoutABoundMonitorOnlyTheHeaderShows) {
  auto page = openDeviceList();
  ASSERT_TRUE(page);
  ui::TableView& table = *page->deviceManagerListTable();
  EXPECT_EQ(table.numberOfRowsInSection(0), 0);
  EXPECT_EQ(table.rectForHeaderInSection(0).height(), 30);
  auto header = table.headerViewForSection(0);
  ASSERT_TRUE(header);
  EXPECT_EQ(header->frame().size, (ui::Size{320, 30}));
  EXPECT_EQ(header->backgroundColor(), ui::Color::rgb(248, 248, 248));
  auto title = std::dynamic_pointer_cast<ui::Label>(header->subviews().at(0));
  EXPECT_EQ(title->text(), "蓝牙血压计");
  EXPECT_EQ(title->frame(), (ui::Rect{20, 0, 300, 30}));
  EXPECT_EQ(title->textColor(), ui::Color::rgb(102, 102, 102));
  EXPECT_EQ(title->font().pointSize(), 13);
  EXPECT_EQ(home()->currentPage(), 2);
  EXPECT_NE(driver.findByText("我的设备"), nullptr);
}

TEST_F(DeviceManagementTest, TheRowShowsTheSerialAndTheConnection) {
  struct Case {
    const char* flag;
    const char* text;
    ui::Color color;
    const char* picture;
  };
  // Three flag states: "YES", "NO" and no flag at all. Only "YES" shows the connected text, colour
  // and picture; the last two rows must look the same.
  for (const Case& c : {Case{"YES", "已连接", ui::Color::rgb(255, 102, 51), "bpConnect"},
                        Case{"NO", "未连接", ui::Color::darkGrayColor(), "bpDisconnect"},
                        Case{nullptr, "未连接", ui::Color::darkGrayColor(), "bpDisconnect"}}) {
    // Out of range, so the measuring screen's own search connects nothing behind the case.
    monitor->powerOff();
    // Removed before each case, so the null case has no flag left over from the case before.
    platform::UserDefaults::standard().remove(kBPConnectFlagKey);
    bind(c.flag);
    auto page = openDeviceList();
    auto cell = row(*page);
    ASSERT_TRUE(cell);
    EXPECT_EQ(cell->timeLabel()->text(), "A1B2C3D4E5F6");
    EXPECT_EQ(cell->bpReasultLabel()->text(), c.text);
    EXPECT_EQ(cell->bpReasultLabel()->textColor(), c.color);
    EXPECT_EQ(driver.imageName(*cell->heartImageView()), c.picture);
    EXPECT_EQ(page->deviceManagerListTable()->rectForRowAtIndexPath({0, 0}).height(), 50);
    EXPECT_EQ(cell->cellType(), 2u);
    EXPECT_FALSE(cell->topLineImageView()->isHidden());
    EXPECT_FALSE(cell->bottomLineImageView()->isHidden());
    EXPECT_EQ(cell->accessoryType(), ui::TableViewCellAccessoryType::DisclosureIndicator);
    // Not connected: a tap asks nothing and opens nothing.
    driver.tap(*cell);
    driver.settle();
    // Only the unconnected cases check that the list stays on top after the tap; the "YES" case
    // checks nothing after it.
    if (!c.flag || std::string(c.flag) != "YES") {
      EXPECT_EQ(topScreen(), page);
    }
    // Each case goes back home, so the next openDeviceList builds a fresh list.
    backToHome();
  }
}

TEST_F(DeviceManagementTest, TheConnectedMonitorsPageShowsItsBatteryLevel) {
  // Connecting first lets the fixture's connect observer write the binding keys that the list
  // shows.
  ASSERT_TRUE(connectMonitor());
  auto page = openDeviceList();
  // The home screen's measuring page starts a search of its own, which connects the bound monitor anew.
  platform::RunLoop::main().advanceUntil([this] { return defaultsText(kBPConnectFlagKey) == "YES"; }, 10);
  driver.settle();
  EXPECT_EQ(row(*page)->bpReasultLabel()->text(), "已连接");
  driver.tap(*row(*page));
  // The info page opens after the tap rather than at once, so the clock runs for up to 5 s until
  // it is on top.
  platform::RunLoop::main().advanceUntil(
      [this] { return std::dynamic_pointer_cast<NXDeviceInfoViewController>(topScreen()) != nullptr; }, 5);
  driver.settle();
  auto info = std::dynamic_pointer_cast<NXDeviceInfoViewController>(topScreen());
  ASSERT_TRUE(info);
  EXPECT_EQ(page->myKa10L()->serialNumber(), monitor->serialNumber());
  // 57 is the level set in the fixture's SetUp. The bar is 57% of 22 points: 0.57 × 22 = 12.54.
  EXPECT_EQ(info->batteryNumLabel()->text(), "57%");
  const ui::Rect bar = info->batteryLabel()->frame();
  EXPECT_EQ(bar.origin, (ui::Point{263, 103}));
  EXPECT_NEAR(bar.width(), 12.54, 1e-9);
  EXPECT_EQ(bar.height(), 10);
  EXPECT_EQ(info->deviceName()->text(), "KA10L");
  EXPECT_EQ(info->firmware()->text(), defaultsText(kKA10LFirmwareVersionKey));
  EXPECT_TRUE(info->batteryNumLabel()->adjustsFontSizeToFitWidth());
  EXPECT_NE(driver.findByText("我的血压计"), nullptr);
}

TEST_F(DeviceManagementTest, TheBatteryBarIsTwentyTwoPointsWhenFull) {
  bind("YES");
  for (auto [level, text, width] :
       {std::tuple{0.0, "0%", 0.0}, {57.0, "57%", 12.54}, {99.9, "99%", 21.978}, {100.0, "100%", 22.0}}) {
    MonitorInfoCard card = monitorInfoCard(level);
    EXPECT_EQ(card.batteryText, text);
    EXPECT_NEAR(card.batteryBar.width(), width, 1e-9) << level;
  }
  // The keys gone: no name and no firmware.
  platform::UserDefaults::standard().remove(kKA10LSerialNumberKey);
  auto info = std::make_shared<NXDeviceInfoViewController>();
  // The level is set before view() builds the page.
  info->setMybpBatteryNumber(80);
  info->view();
  EXPECT_EQ(info->deviceName()->text(), "--");
  EXPECT_EQ(info->firmware()->text(), "--");
}

TEST_F(DeviceManagementTest, UnbindingDropsTheKeysAndTheLinkAndTheMonitorConnectsNoMore) {
  ASSERT_TRUE(connectMonitor());
  auto page = openDeviceList();
  // Records the sender of each stop request, to prove the list itself sends exactly one.
  std::vector<const void*> stops;
  platform::NotificationCenter::defaultCenter().addObserver(
      &stops, kStopConnectedBPNotification,
      [&stops](const platform::Notification& n) { stops.push_back(n.object); });

  auto cell = row(*page);
  // A left swipe shows the delete confirmation button; tapping that button commits the deletion.
  driver.swipe(*cell, ui::SwipeDirection::Left);
  driver.settle();
  ASSERT_TRUE(cell->deleteConfirmationButton());
  driver.tap(*cell->deleteConfirmationButton());
  driver.settle();

  // All four binding keys, including kKA10LSerialNubKey written by the fixture's connect observer,
  // must be gone.
  for (const char* key :
       {kKA10LSerialNumberKey, kKA10LDeviceNameKey, kKA10LFirmwareVersionKey, kKA10LSerialNubKey})
    EXPECT_EQ(defaultsText(key), "<missing>") << key;
  // The fixture's own observer of this notification sets the flag to "NO" and cancels every
  // device, as checked just after.
  EXPECT_THAT(stops, ElementsAre(page.get()));
  EXPECT_EQ(page->deviceManagerListTable()->numberOfRowsInSection(0), 0);
  EXPECT_EQ(defaultsText(kBPConnectFlagKey), "NO");

  // Thirty seconds of clock plus idle work give any search the chance to reconnect; connections
  // staying at 1 means only connectMonitor's connection ever happened.
  platform::RunLoop::main().advance(30);
  runUntilIdle();
  EXPECT_FALSE(monitor->isConnected());
  EXPECT_TRUE(controller->getAllCurrentKA10LInstace().empty());
  EXPECT_EQ(connections.size(), 1u);
  EXPECT_EQ(page->deviceManagerListTable()->numberOfRowsInSection(0), 0);

  // A search the user starts binds a monitor anew.
  ASSERT_TRUE(connectMonitor());
  EXPECT_EQ(defaultsText(kKA10LSerialNumberKey), monitor->serialNumber());
  EXPECT_EQ(page->deviceManagerListTable()->numberOfRowsInSection(0), 1);
}

TEST_F(DeviceManagementTest, UnbindingWithoutKeysStillStopsTheConnection) {
  // With no connection and no keys, committing a delete on row {0, 0} directly still posts one
  // stop request, which the fixture counts in stopRequests.
  auto page = openDeviceList();
  page->tableViewCommitEditingStyleForRowAtIndexPath(*page->deviceManagerListTable(),
                                                     ui::TableViewCellEditingStyle::Delete, {0, 0});
  EXPECT_EQ(stopRequests, 1);
}

TEST_F(DeviceManagementTest, TheListFollowsTheConnectionAndBackLeavesIt) {
  ASSERT_TRUE(connectMonitor());
  auto page = openDeviceList();
  // The link drops from the monitor's side; the fixture's disconnect observer then sets the flag
  // to "NO" and asks the list to refresh.
  monitor->peripheral().disconnect();
  platform::RunLoop::main().advanceUntil([this] { return defaultsText(kBPConnectFlagKey) == "NO"; }, 5);
  driver.settle();
  EXPECT_EQ(row(*page)->bpReasultLabel()->text(), "未连接");
  // Back leaves the list with the home screen on page 1 and its controller on top.
  page->back();
  driver.settle();
  EXPECT_EQ(home()->currentPage(), 1);
  EXPECT_EQ(topScreen(), home()->viewController());
}

}  // namespace
}  // namespace settingstest
