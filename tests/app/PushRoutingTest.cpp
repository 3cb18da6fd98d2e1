// Pushes: an article push opened after a return to the foreground opens Discover with its carousel; a
// reading push waits for the reading's download from the loopback cloud (a member the phone does not know
// yet comes with the family list first), then opens the reading over History (or gives up after 15 s); a
// launch by push routes when the home screen loads; a push while in use takes no entry.

#include <gmock/gmock.h>

#include "Cloud4Function/facade/NXCloud4CoreClass.h"
#include "measure/screens/BPReasultViewController.h"
#include "platform/audio/SystemSound.h"
#include "platform/foundation/Json.h"
#include "platform/foundation/NotificationCenter.h"
#include "platform/foundation/RunLoop.h"
#include "platform/push/RemoteNotifications.h"
#include "platform/ui/alerts/ProgressOverlay.h"
#include "store/model/BPMeasureResult.h"
#include "store/model/MemberUser.h"
#include "tests/Cloud4Function/support/ReadingFromAnotherPhone.h"
#include "tests/app/ShellFixture.h"
#include "tools/cloud-sim/SimFault.h"

namespace {

using platform::Value;
using ::testing::Contains;
using ::testing::ElementsAre;

constexpr char kReadingID[] = "A1B2C3D4E5F6143432640072000000";

Value notification(Value payload) {
  return Value::makeDictionary(
      {{"aps", Value::makeDictionary({{"alert", "新消息"}})}, {"payload", *platform::toJson(payload)}});
}
Value articlePush(int kind) {
  return notification(
      Value::makeDictionary({{"pushType", "PUSH_YSZBD"}, {"OtherInfo", 77}, {"OtherInfoKey", kind}}));
}
Value readingPush(std::int64_t userId) {
  return notification(
      Value::makeDictionary({{"pushType", "PUSH_MEASURE"}, {"userId", userId}, {"OtherInfo", kReadingID}}));
}

class PushRoutingTest : public shelltest::ShellFixture {
 protected:
  void startSignedIn() {
    holder = keepAccount();
    launch();
    passSplash();
  }
  // The person taps the push while the application is in the background.
  void openFromBackground(const Value& push) {
    ui::Application::shared().moveToBackground();
    ui::Application::shared().returnToForeground();
    deliver(push);
  }
  void deliver(const Value& push) {
    push::RemoteNotifications::shared().deliver(push);
    runUntilIdle();
    driver.settle();
  }
  std::shared_ptr<ui::ProgressOverlay> overlay() const {
    return ui::ProgressOverlay::findOn(ui::Application::shared().keyWindow());
  }
  // A member of the holder's family at the cloud, with the pushed reading there; its cloud user number.
  std::int64_t cloudMemberWithReading() {
    std::int64_t number = sim->store()
                              .addFamilyMember(holder->cloudSerialNumber().value_or(0), "Dad")["mberId"]
                              .get<std::int64_t>();
    nxtest::saveReadingFromAnotherPhone(sim->store(), number, kReadingID);
    return number;
  }
  // The same member, kept on the phone too.
  std::shared_ptr<MemberUser> addMemberWithCloudReading() {
    auto context = StoreStack::shared().managedObjectContext();
    auto member = context->insertNewObject<MemberUser>();
    member->setMemberCloudSerialNumber(cloudMemberWithReading());
    holder->addMemberUserObject(member);
    context->save();
    return member;
  }
  // The reading shown over History, as the download brought it.
  void expectReadingShown(const std::shared_ptr<MemberUser>& member) {
    EXPECT_FALSE(overlay());
    EXPECT_FALSE(home()->homepageDownTimer());
    auto result = std::dynamic_pointer_cast<BPReasultViewController>(topScreen());
    ASSERT_TRUE(result);
    auto reading = result->measureResult();
    ASSERT_TRUE(reading);
    EXPECT_EQ(reading->bpDataID(), kReadingID);
    EXPECT_EQ(reading->sys(), 142);
    EXPECT_EQ(reading->memberUser(), member);
    EXPECT_EQ(result->memberUser(), member);
    EXPECT_EQ(result->pageFrom(), "Trend");
    EXPECT_EQ(home()->curModule(), HomePageModuleHistory);
  }
  std::shared_ptr<User> holder;
};

TEST_F(PushRoutingTest, AnArticlePushAfterAReturnToTheForegroundOpensDiscover) {
  startSignedIn();
  openFromBackground(articlePush(1));
  EXPECT_THAT(audio::SystemSound::shared().played(),
              ElementsAre("/System/Library/Audio/UISounds/sms-received1.caf"));
  EXPECT_THAT(statisticsRecords(), Contains(shelltest::event("发现", "养生早点推送点击")));
  ASSERT_TRUE(topPlaceholder());
  EXPECT_EQ(topPlaceholder()->screenName(), "ImageScrollViewController");
  EXPECT_EQ(screenArgument<std::string>(topPlaceholder()->arguments(), "pageFrome"), "养生早8点");
  EXPECT_EQ(home()->curModule(), HomePageModuleLearn);
  EXPECT_EQ(home()->tabBar()->selectedItem(), home()->itemFor(HomePageModuleLearn));
  auto& state = ApplicationDelegateState::shared();
  EXPECT_EQ((*state.tempLearnArray)[0]["hasRead"], Value(1));
  ASSERT_EQ(storeOperations->callsOf("article").size(), 1u);
  EXPECT_EQ(storeOperations->callsOf("article")[0].data["PaperKey"], Value(77));

  // Pushed while in use: no entry (the read one is dropped too), the article is still fetched.
  deliver(articlePush(2));
  EXPECT_TRUE(state.tempLearnArray->empty());
  EXPECT_TRUE(state.tempBPKnowledgeArray->empty());
  EXPECT_EQ(storeOperations->callsOf("article").size(), 2u);
  // Unreadable: nothing added, nothing fetched.
  deliver(Value::makeDictionary({{"payload", "{not json"}}));
  EXPECT_EQ(storeOperations->callsOf("article").size(), 2u);
}

TEST_F(PushRoutingTest, AMembersReadingIsOpenedOverHistoryOnceItsDownloadIsMerged) {
  startSignedIn();
  auto member = addMemberWithCloudReading();
  // What the person sees while the member's readings come down, up to their first merge.
  std::optional<std::string> waitLabel;
  bool waitingAtHome = false;
  auto seeWait = [&](const platform::Notification&) {
    if (waitLabel) return;
    auto shown = overlay();
    waitLabel = shown ? shown->labelText() : "";
    waitingAtHome = topScreen() == home() && home()->isPush();
  };
  platform::NotificationCenter::defaultCenter().addObserver(&waitLabel, "DownloadMemberBPDataSuccess",
                                                            seeWait);
  openFromBackground(readingPush(*member->memberCloudSerialNumber()));
  platform::NotificationCenter::defaultCenter().removeObserver(&waitLabel);
  EXPECT_THAT(statisticsRecords(), Contains(shelltest::event("记录", "测量推送点击")));
  EXPECT_EQ(waitLabel, "正在加载数据...");
  EXPECT_TRUE(waitingAtHome);
  expectReadingShown(member);
  EXPECT_FALSE(ApplicationDelegateState::shared().tempBPMeasuringArray);
}

TEST_F(PushRoutingTest, AReadingOfAMemberThePhoneDoesNotKnowYetComesWithTheFamilyList) {
  startSignedIn();
  std::int64_t number = cloudMemberWithReading();
  openFromBackground(readingPush(number));
  EXPECT_FALSE(sim->requestsFor("familyandmember_download").empty());
  ASSERT_EQ(holder->memberUser().size(), 1u);
  EXPECT_EQ(holder->memberUser()[0]->memberCloudSerialNumber(), number);
  expectReadingShown(holder->memberUser()[0]);
}

TEST_F(PushRoutingTest, TheWaitGivesUpAtTheFifteenthTickAndTheHoldersOwnReadingIsDownloaded) {
  startSignedIn();
  home()->addHistoryModule();
  // The cloud's answers to the download are not readable.
  sim->script("bp_download", cloudsim::SimFault::htmlError(), 20);
  openFromBackground(readingPush(holder->cloudSerialNumber().value_or(0)));
  auto& runList = NXCloud4CoreClass::getCloudCoreClassInstance()->downloadRunLoopArray;
  EXPECT_THAT(runList, Contains(0));
  advance(14);
  EXPECT_TRUE(overlay());
  EXPECT_EQ(HomePageViewController::waitTicksLeft(), 1);
  advance(1);
  driver.settle();
  EXPECT_FALSE(overlay());
  EXPECT_EQ(home()->curModule(), HomePageModuleMeasure);
  EXPECT_TRUE(home()->isPush());
}

TEST_F(PushRoutingTest, ALaunchByAPushRoutesWhenTheHomeScreenLoads) {
  holder = keepAccount();
  auto member = addMemberWithCloudReading();
  launch(Value::makeDictionary(
      {{push::kLaunchOptionsRemoteNotificationKey, readingPush(*member->memberCloudSerialNumber())}}));
  // Recorded before the home screen exists.
  EXPECT_THAT(statisticsRecords(), Contains(shelltest::event("记录", "测量推送点击")));
  EXPECT_FALSE(HomeScreen::existingHomePage());
  EXPECT_EQ(ApplicationDelegateState::shared().tempBPMeasuringArray->size(), 1u);
  EXPECT_TRUE(audio::SystemSound::shared().played().empty());

  // The home screen routes the push, and the member's reading comes down.
  passSplash();
  EXPECT_TRUE(home()->isPush());
  expectReadingShown(member);
}

}  // namespace
