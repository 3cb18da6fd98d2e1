// Local notifications as the phone keeps them: when they fire on the run loop's clock, how a change of the
// device's time zone moves them, how they are kept in their file (a damaged one moved aside, a failed write
// survived), and the banner and badge of a delivered one.

#include <gmock/gmock.h>

#include <filesystem>
#include <fstream>

#include "platform/foundation/AppDirectories.h"
#include "platform/foundation/DateFormatter.h"
#include "platform/foundation/TimeZone.h"
#include "platform/notifications/LocalNotifications.h"
#include "platform/ui/app/Application.h"
#include "platform/ui/app/NotificationBanner.h"
#include "platform/ui/app/Window.h"
#include "platform/ui/testing/UiDriver.h"
#include "tests/support/TestEnvironment.h"

namespace {

namespace fs = std::filesystem;
using notifications::LocalNotification;
using notifications::LocalNotifications;

class Arrivals : public notifications::LocalNotificationReceiver {
 public:
  // Each arrival is logged as its body plus the device-zone HH:mm of the run loop's wall clock at
  // delivery, so one string checks both what fired and when.
  void didReceiveLocalNotification(const LocalNotification& notification) override {
    arrived.push_back(notification.alertBody + " at " +
                      platform::formatDate(platform::RunLoop::main().wallNow(), "HH:mm", "en_US",
                                           platform::TimeZone::device()));
  }
  std::vector<std::string> arrived;
};

class LocalNotificationsTest : public nxtest::TestEnvironment {
 protected:
  void SetUp() override {
    TestEnvironment::SetUp();
    // A fresh Arrivals for each test is registered with the shared center.
    LocalNotifications::shared().setReceiver(arrivals);
  }
  // Shanghai's local time today (the clock starts at 08:00 there).
  static platform::Date today(const std::string& time) {
    // Parses in whatever zone is the device's at the call, so dates are built before any setDevice
    // call in a test. The optional is dereferenced unchecked, so only times that parse are passed
    // in.
    return *platform::parseDate("2015-06-15 " + time, "yyyy-MM-dd HH:mm", "en_US",
                                platform::TimeZone::device());
  }
  static LocalNotification at(const std::string& body, std::optional<platform::Date> fireDate,
                              bool wallClock = false) {
    LocalNotification notification;
    notification.alertBody = body;
    notification.fireDate = fireDate;
    // With no timeZone set, the fire date is an absolute instant. Setting the device zone's
    // identifier makes it follow the wall clock.
    if (wallClock) notification.timeZone = platform::TimeZone::device().identifier();
    return notification;
  }
  static fs::path file() { return platform::AppDirectories::library() / "LocalNotifications.plist"; }

  std::shared_ptr<Arrivals> arrivals = std::make_shared<Arrivals>();
};

// Traced from 08:00: "passed" (07:00) and "undated" fire on the first drain, logged at 08:00. Only
// "later" stays scheduled. Advancing 3 hours to 11:00 fires it at 09:30 and empties the schedule.
TEST_F(LocalNotificationsTest, OnesThatDoNotRepeatFireOnceAtTheirTimeOrAtOnceWhenItHasPassed) {
  LocalNotifications& center = LocalNotifications::shared();
  center.scheduleLocalNotification(at("later", today("09:30")));
  center.scheduleLocalNotification(at("passed", today("07:00")));
  center.scheduleLocalNotification(at("undated", std::nullopt));
  // Checked before the loop runs: notifications already due or undated are never kept in the
  // schedule.
  EXPECT_EQ(center.scheduledLocalNotifications().size(), 1u);
  runUntilIdle();
  EXPECT_THAT(arrivals->arrived, ::testing::ElementsAre("passed at 08:00", "undated at 08:00"));
  advance(3 * 3600);
  EXPECT_THAT(arrivals->arrived,
              ::testing::ElementsAre("passed at 08:00", "undated at 08:00", "later at 09:30"));
  EXPECT_TRUE(center.scheduledLocalNotifications().empty());
}

TEST_F(LocalNotificationsTest, CancellingOneLeavesTheOthers) {
  LocalNotifications& center = LocalNotifications::shared();
  center.scheduleLocalNotification(at("first", today("09:00")));
  center.scheduleLocalNotification(at("second", today("10:00")));
  // The cancel passes a newly built notification with the same body and date, so a match is not by
  // object identity.
  center.cancelLocalNotification(at("first", today("09:00")));
  advance(3 * 3600);
  EXPECT_THAT(arrivals->arrived, ::testing::ElementsAre("second at 10:00"));
}

TEST_F(LocalNotificationsTest, AWallClockNotificationFollowsTheDevicesZoneAndAnAbsoluteOneDoesNot) {
  LocalNotifications& center = LocalNotifications::shared();
  center.scheduleLocalNotification(at("wall clock", today("10:00"), true));
  center.scheduleLocalNotification(at("absolute", today("10:00")));
  // Tokyo is an hour ahead: 10:00 there comes at 09:00 in Shanghai.
  platform::TimeZone::setDevice(*platform::TimeZone::named("Asia/Tokyo"));
  advance(3 * 3600);
  // Traced: the wall-clock one keeps 10:00 local, now Tokyo's, which is 09:00 in Shanghai. The
  // absolute one still fires at Shanghai's 10:00, logged in the new device zone as 11:00.
  EXPECT_THAT(arrivals->arrived, ::testing::ElementsAre("wall clock at 10:00", "absolute at 11:00"));
}

TEST_F(LocalNotificationsTest, ADamagedFileIsMovedAsideAndNothingIsScheduled) {
  ASSERT_TRUE(nxtest::startEnvironmentIn(dataDirectory()));
  fs::create_directories(file().parent_path());
  // The plist is cut off inside a key, so it cannot be parsed. The center must then report
  // nothing, rename the file with a damaged- suffix and leave no file at the original path.
  std::ofstream(file()) << "<?xml version=\"1.0\"?><plist><array><dict><key>fire";
  EXPECT_TRUE(LocalNotifications::shared().scheduledLocalNotifications().empty());
  std::vector<std::string> names;
  for (const auto& entry : fs::directory_iterator(file().parent_path()))
    names.push_back(entry.path().filename());
  EXPECT_THAT(names, ::testing::Contains(::testing::StartsWith("LocalNotifications.plist.damaged-")));
  EXPECT_FALSE(fs::exists(file()));
}

TEST_F(LocalNotificationsTest, AFailedWriteStillFiresTheNotificationInThisRun) {
  LocalNotifications& center = LocalNotifications::shared();
  center.scheduleLocalNotification(at("kept", today("09:00")));
  // The file's place is taken by a folder that cannot be replaced.
  fs::remove(file());
  fs::create_directories(file() / "occupied");
  // This write cannot replace the non-empty folder, yet both notifications fire in memory: 09:00
  // and 09:30 both fall within the 2 hours to 10:00.
  center.scheduleLocalNotification(at("unwritten", today("09:30")));
  advance(2 * 3600);
  EXPECT_THAT(arrivals->arrived, ::testing::ElementsAre("kept at 09:00", "unwritten at 09:30"));
}

TEST_F(LocalNotificationsTest, ADeliveredNotificationShowsABannerForAFewSecondsAndSetsTheBadge) {
  // Turns on banners for delivered notifications. A key, visible window is made before presenting.
  ui::NotificationBanner::presentDeliveredNotifications();
  auto window = std::make_shared<ui::Window>();
  window->makeKeyAndVisible();
  LocalNotification notification = at("该测量血压了", std::nullopt);
  notification.applicationIconBadgeNumber = 3;
  LocalNotifications::shared().presentLocalNotificationNow(notification);
  runUntilIdle();
  ui::testing::UiDriver driver;
  driver.screenshot(std::string(NX_NOTIFICATION_RENDERS) + "/banner.png", 2);
  std::optional<ui::NotificationBanner::Content> shown = ui::NotificationBanner::current();
  ASSERT_TRUE(shown);
  EXPECT_EQ(shown->title, "Nuvexa");
  EXPECT_EQ(shown->body, "该测量血压了");
  // The notification's badge number becomes the application's icon badge.
  EXPECT_EQ(ui::Application::shared().iconBadgeNumber(), 3);
  // After kShownSeconds of test time, the banner is gone.
  advance(ui::NotificationBanner::kShownSeconds);
  EXPECT_FALSE(ui::NotificationBanner::current());
}

}  // namespace
