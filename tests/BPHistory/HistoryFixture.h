#pragma once
// The home screen in a key window with the account holder "li.lei@example.com" (李雷, 52341) and his family
// member 妈妈 (52399) in the store, readings added per test, and the History module a tap away. A stand-in
// result screen is registered under the result screen's name and keeps what it was opened with.

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "BPHistory/history/BPHistoryViewController.h"
#include "common/notifications/ReadingNotifications.h"
#include "common/shell/NXNavigationViewController.h"
#include "common/shell/ScreenRegistry.h"
#include "platform/foundation/DateFormatter.h"
#include "platform/foundation/NotificationCenter.h"
#include "platform/foundation/TimeZone.h"
#include "platform/foundation/UserDefaults.h"
#include "platform/statistics/StatisticsService.h"
#include "platform/ui/views/Label.h"
#include "store/NXUserDatabaseControllerYQ.h"
#include "store/StoreStack.h"
#include "store/model/BPMeasureResult.h"
#include "store/model/MemberUser.h"
#include "store/model/User.h"
#include "store/savers/NXBPMeasureResultLocalSaver.h"
#include "tests/app/HomeScreenFixture.h"
#include "tests/support/ScopedRegistration.h"

namespace historytest {

inline constexpr char kHolderName[] = "li.lei@example.com";
inline constexpr std::int64_t kHolderNumber = 52341;
inline constexpr std::int64_t kMemberNumber = 52399;
inline constexpr char kMemberGUID[] = "mum@example.com";

// A local time in the device's zone (Shanghai in tests), "yyyy-MM-dd HH:mm:ss".
inline platform::Date local(const std::string& text) {
  return platform::parseDate(text, "yyyy-MM-dd HH:mm:ss", "en_US", platform::TimeZone::device()).value();
}

struct ReadingSpec {
  std::string time;
  std::int64_t sys, dia, pulse, level;
  std::int64_t mood = 0;
  std::int64_t medicine = -1;
};

// What the result screen was opened with.
struct OpenedResult {
  std::shared_ptr<BPMeasureResult> reading;
  std::shared_ptr<MemberUser> member;
  std::string pageFrom;
};

class HistoryFixture : public shelltest::HomeScreenFixture {
 protected:
  void SetUp() override {
    HomeScreenFixture::SetUp();
    auto context = StoreStack::shared().managedObjectContext();
    holder = context->insertNewObject<User>();
    holder->setNuvexaCloud(kHolderName);
    holder->setName("李雷");
    holder->setCloudSerialNumber(kHolderNumber);
    member = context->insertNewObject<MemberUser>();
    member->setMemberCloudSerialNumber(kMemberNumber);
    member->setMemberRule("妈妈");
    member->setMemberGUID(kMemberGUID);
    holder->addMemberUserObject(member);
    ASSERT_TRUE(context->save());
    NXUserDatabaseControllerYQ::setCurrentUser(kHolderName);
    platform::UserDefaults::standard().setString("BPUnit", "mmHg");
    platform::NotificationCenter::defaultCenter().addObserver(
        this, kBPHistoryViewShouldRefreshNotification,
        [this](const platform::Notification&) { ++refreshes; });
  }
  void TearDown() override {
    platform::NotificationCenter::defaultCenter().removeObserver(this);
    HomeScreenFixture::TearDown();
  }

  // A reading saved as the measuring screens save one (queued with change type 1), then given its level, mood
  // and medicine mark as stored fields.
  std::shared_ptr<BPMeasureResult> addReading(const ReadingSpec& spec,
                                              const std::shared_ptr<MemberUser>& of = nullptr) {
    using platform::Value;
    const platform::Data wave{1, 2, 3};
    std::shared_ptr<BPMeasureResult> reading =
        of ? NXBPMeasureResultLocalSaver::saveMemberBPMeasureResultToLocalWithSYS(
                 Value(spec.sys), Value(spec.dia), Value(spec.pulse), Value(false), Value(spec.level),
                 local(spec.time), wave, 0, "KA10L", "A1B2C3D4E5F6", platform::Data{}, "single", "single", of)
           : NXBPMeasureResultLocalSaver::saveBPMeasureResultToLocalWithSYS(
                 Value(spec.sys), Value(spec.dia), Value(spec.pulse), Value(false), Value(spec.level),
                 local(spec.time), wave, 0, "KA10L", "A1B2C3D4E5F6", platform::Data{}, "single", "single");
    reading->setBpMood(spec.mood);
    reading->setTakeMedicine(spec.medicine);
    EXPECT_TRUE(StoreStack::shared().managedObjectContext()->save());
    runUntilIdle();
    refreshes = 0;
    return reading;
  }

  // The home screen on its History module.
  std::shared_ptr<BPHistoryViewController> openHistory() {
    if (!window) showHome();
    tapItem(HomePageModuleHistory);
    return std::dynamic_pointer_cast<BPHistoryViewController>(
        home()->moduleController(HomePageModuleHistory));
  }
  std::shared_ptr<ui::ViewController> topScreen() const {
    return NXNavigationViewController::sharedNXNavigationWithRootViewController(nullptr)->topViewController();
  }
  std::string text(const std::string& outlet) const {
    auto label = driver.find<ui::Label>(outlet);
    return label ? label->text() : "<no " + outlet + ">";
  }
  std::vector<statistics::StatisticsRecord> statisticsRecords() const {
    return statistics::StatisticsService::shared().records();
  }
  // Writes the screen to <build>/tests/BPHistory/renders/<name>.png for a look.
  void render(const std::string& name) {
    driver.screenshot(std::string(NX_HISTORY_RENDERS) + "/" + name + ".png", 2);
  }

  std::shared_ptr<User> holder;
  std::shared_ptr<MemberUser> member;
  std::vector<OpenedResult> opened;
  nxtest::ScopedRegistration<ScreenRegistry> resultScreen{
      "BPReasultViewController", [this](const ScreenArguments& arguments) {
        opened.push_back({screenArgument<std::shared_ptr<BPMeasureResult>>(arguments, "measureResult"),
                          screenArgument<std::shared_ptr<MemberUser>>(arguments, "memberUser"),
                          screenArgument<std::string>(arguments, "pageFrom")});
        return std::make_shared<ui::ViewController>();
      }};
  int refreshes = 0;
};

}  // namespace historytest
