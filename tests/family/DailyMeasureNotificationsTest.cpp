// The daily measure notifications: when they are scheduled, what they carry, that they fire every day at
// their wall-clock times on the run loop's clock (across a change of daylight-saving time too), that they
// survive a restart, and that cancelling takes every local notification away.

#include <gmock/gmock.h>

#include "family/reminders/daily/NXNSLocalNotificationSetting.h"
#include "platform/foundation/DateFormatter.h"
#include "platform/foundation/LocalizedStrings.h"
#include "platform/foundation/NotificationCenter.h"
#include "platform/foundation/RunLoop.h"
#include "platform/foundation/TimeZone.h"
#include "platform/foundation/UserDefaults.h"
#include "platform/notifications/LocalNotifications.h"
#include "platform/ui/app/Application.h"
#include "tests/support/TestEnvironment.h"

namespace {

using notifications::LocalNotification;
using notifications::LocalNotifications;

// One day in seconds, the step by which the tests advance the virtual clock.
constexpr double kDay = 24 * 3600;

// Every notification that reaches the application, as the local time it arrived at in the device's zone.
class Arrivals : public notifications::LocalNotificationReceiver {
 public:
  // Records the wall-clock time of delivery, not the notification's fire date, formatted in the
  // device's zone.
  void didReceiveLocalNotification(const LocalNotification& notification) override {
    times.push_back(platform::formatDate(platform::RunLoop::main().wallNow(), "yyyy-MM-dd HH:mm", "en_US",
                                         platform::TimeZone::device()));
    bodies.push_back(notification.alertBody);
  }
  std::vector<std::string> times;
  std::vector<std::string> bodies;
};

class DailyMeasureNotificationsTest : public nxtest::TestEnvironment {
 protected:
  void SetUp() override {
    TestEnvironment::SetUp();
    // Each test gets a fresh receiver before it schedules anything.
    LocalNotifications::shared().setReceiver(arrivals);
  }
  // The clock moved to a local time of the device's zone.
  static void startAt(const std::string& localTime) {
    // Resets the virtual clock to that local time read in the device's zone; the dereference
    // requires the string to parse.
    platform::RunLoop::main().resetVirtual(
        *platform::parseDate(localTime, "yyyy-MM-dd HH:mm", "en_US", platform::TimeZone::device()));
  }
  // Fire dates of everything scheduled, in the list's order, as local times of the device's zone.
  static std::vector<std::string> scheduledTimes() {
    std::vector<std::string> times;
    for (const LocalNotification& notification : LocalNotifications::shared().scheduledLocalNotifications())
      times.push_back(platform::formatDate(*notification.fireDate, "yyyy-MM-dd HH:mm", "en_US",
                                           platform::TimeZone::device()));
    return times;
  }

  std::shared_ptr<Arrivals> arrivals = std::make_shared<Arrivals>();
};

TEST_F(DailyMeasureNotificationsTest, WithoutKeptTimesTheyComeAtEightAndNineEveryDayFromToday) {
  startAt("2015-06-15 10:00");
  ui::Application::shared().setIconBadgeNumber(2);
  // With no kept times the defaults 08:00 and 21:00 are scheduled on today's date, even though
  // 08:00 has already passed at 10:00.
  NXNSLocalNotificationSetting::setBPtripleMeasureAlarmIsAuto();
  EXPECT_THAT(scheduledTimes(), ::testing::ElementsAre("2015-06-15 08:00", "2015-06-15 21:00"));
  for (const LocalNotification& notification : LocalNotifications::shared().scheduledLocalNotifications()) {
    EXPECT_EQ(notification.repeatInterval, notifications::RepeatInterval::Day);
    EXPECT_EQ(notification.timeZone, "Asia/Shanghai");
    EXPECT_EQ(notification.soundName, notifications::kDefaultSoundName);
    EXPECT_EQ(notification.alertBody, platform::localized("Measure my blood pressure"));
    EXPECT_EQ(notification.alertAction, platform::localized("Open"));
    // One above the badge of 2 set before scheduling.
    EXPECT_EQ(notification.applicationIconBadgeNumber, 3);
  }
  // From 06-15 10:00 to 06-17 10:00: 21:00 tonight, then 08:00 and 21:00 on the 16th and 08:00 on
  // the 17th, four in all.
  advance(2 * kDay);
  // This morning's time had passed: the first comes tonight.
  EXPECT_THAT(arrivals->times, ::testing::ElementsAre("2015-06-15 21:00", "2015-06-16 08:00",
                                                      "2015-06-16 21:00", "2015-06-17 08:00"));
}

TEST_F(DailyMeasureNotificationsTest, KeptTimesAreUsedWhenTheMorningOneIsKept) {
  platform::UserDefaults& defaults = platform::UserDefaults::standard();
  defaults.setString(NXNSLocalNotificationSetting::kMorningAlarmKey, "07:30");
  defaults.setString(NXNSLocalNotificationSetting::kEveningAlarmKey, "20:00");
  NXNSLocalNotificationSetting::setBPtripleMeasureAlarmIsAuto();
  // These dates assume the fixture's clock starts on 2015-06-15.
  EXPECT_THAT(scheduledTimes(), ::testing::ElementsAre("2015-06-15 07:30", "2015-06-15 20:00"));

  // Without the evening time only the morning one is scheduled; an evening time alone is not used.
  LocalNotifications::shared().cancelAllLocalNotifications();
  defaults.remove(NXNSLocalNotificationSetting::kEveningAlarmKey);
  NXNSLocalNotificationSetting::setBPtripleMeasureAlarmIsAuto();
  EXPECT_THAT(scheduledTimes(), ::testing::ElementsAre("2015-06-15 07:30"));
  // Cleared again before each case, since scheduling adds to what is already scheduled.
  LocalNotifications::shared().cancelAllLocalNotifications();
  defaults.remove(NXNSLocalNotificationSetting::kMorningAlarmKey);
  defaults.setString(NXNSLocalNotificationSetting::kEveningAlarmKey, "22:15");
  NXNSLocalNotificationSetting::setBPtripleMeasureAlarmIsAuto();
  EXPECT_THAT(scheduledTimes(), ::testing::ElementsAre("2015-06-15 08:00", "2015-06-15 21:00"));
}

TEST_F(DailyMeasureNotificationsTest, TheyKeepTheirWallClockTimesAcrossADaylightSavingChange) {
  // The device zone is set before the clock, so startAt reads 12:00 as Berlin time.
  platform::TimeZone::setDevice(*platform::TimeZone::named("Europe/Berlin"));
  // Summer time ends at 03:00 on Sunday 25 October 2015.
  startAt("2015-10-23 12:00");
  NXNSLocalNotificationSetting::setBPtripleMeasureAlarmIsAuto();
  std::vector<double> moments;
  // Collects absolute delivery seconds to measure intervals that local times hide; tagged with
  // this so it can be removed at the end, before moments goes out of scope.
  platform::NotificationCenter::defaultCenter().addObserver(
      this, notifications::kLocalNotificationDelivered, [&](const platform::Notification&) {
        moments.push_back(platform::RunLoop::main().wallNow().secondsSince1970);
      });
  // From 10-23 12:00 to 10-26 12:00 gives three evenings and three mornings, six deliveries.
  advance(3 * kDay);
  EXPECT_THAT(arrivals->times,
              ::testing::ElementsAre("2015-10-23 21:00", "2015-10-24 08:00", "2015-10-24 21:00",
                                     "2015-10-25 08:00", "2015-10-25 21:00", "2015-10-26 08:00"));
  ASSERT_EQ(moments.size(), 6u);
  // The night of the change is an hour longer.
  EXPECT_EQ(moments[3] - moments[2], 12 * 3600);
  // The next night, wholly in winter time, is the plain 11 hours from 21:00 to 08:00.
  EXPECT_EQ(moments[5] - moments[4], 11 * 3600);
  platform::NotificationCenter::defaultCenter().removeObserver(this);
}

TEST_F(DailyMeasureNotificationsTest, TheyStayScheduledAcrossARestart) {
  startAt("2015-06-15 10:00");
  NXNSLocalNotificationSetting::setBPtripleMeasureAlarm("09:00", "18:30");
  // Starts the environment again over the same data directory, so only what was persisted
  // survives; the old receiver is replaced below.
  ASSERT_TRUE(nxtest::startEnvironmentIn(dataDirectory()));
  auto after = std::make_shared<Arrivals>();
  LocalNotifications::shared().setReceiver(after);
  EXPECT_THAT(scheduledTimes(), ::testing::ElementsAre("2015-06-15 09:00", "2015-06-15 18:30"));
  advance(kDay);
  // At 10:00 the 09:00 time has passed, so one day brings 18:30 today and 09:00 tomorrow; the
  // receiver from before the restart gets nothing.
  EXPECT_THAT(after->times, ::testing::ElementsAre("2015-06-15 18:30", "2015-06-16 09:00"));
  EXPECT_TRUE(arrivals->times.empty());
}

TEST_F(DailyMeasureNotificationsTest, SchedulingTwiceGivesTwoOfEachAndCancellingTakesEveryNotification) {
  LocalNotification other;
  // Half a day ahead, so it fires within the day advanced below.
  other.fireDate = platform::RunLoop::main().wallNow().addingSeconds(kDay / 2);
  other.alertBody = "别的提醒";
  LocalNotifications::shared().scheduleLocalNotification(other);
  NXNSLocalNotificationSetting::setBPtripleMeasureAlarmIsAuto();
  NXNSLocalNotificationSetting::setBPtripleMeasureAlarmIsAuto();
  // One other notification plus two calls scheduling two each: duplicates are kept, giving five.
  EXPECT_EQ(LocalNotifications::shared().scheduledLocalNotifications().size(), 5u);
  advance(kDay);
  // Five deliveries in one day mean each scheduled notification fires once, the duplicates
  // included.
  EXPECT_EQ(arrivals->times.size(), 5u);

  // Removes every local notification, including the one not scheduled by the daily settings.
  NXNSLocalNotificationSetting::cancelBPMeasureAllLocalNotifications();
  EXPECT_TRUE(LocalNotifications::shared().scheduledLocalNotifications().empty());
  advance(2 * kDay);
  EXPECT_EQ(arrivals->times.size(), 5u);
  ASSERT_TRUE(nxtest::startEnvironmentIn(dataDirectory()));
  // The cancellation was persisted: after a restart nothing comes back.
  EXPECT_TRUE(LocalNotifications::shared().scheduledLocalNotifications().empty());
}

}  // namespace
