// The lifecycle: the monitor's link kept 60 s in the background and dropped after, the return announced 2 s
// later unless WeChat handed control back with an answer it was asked for, termination, local notifications.

#include <gmock/gmock.h>

#include "common/shell/ThirdPartySignIn.h"
#include "device/hub/BasicCommunicationObject.h"
#include "device/ka10l/KA10LController.h"
#include "device/protocol/DeviceNotificationNames.h"
#include "platform/ble/simulated/SimulatedAir.h"
#include "platform/foundation/NotificationCenter.h"
#include "platform/notifications/LocalNotifications.h"
#include "platform/social/WeChatApi.h"
#include "tests/app/ShellFixture.h"
#include "tools/monitor-sim/ka10l/SimulatedKA10L.h"

namespace {

using ::testing::ElementsAre;
using ::testing::IsEmpty;

// Counts each "AppSelfLaunchNoti", the announcement of a return to the foreground, and can bring
// up the simulated KA10L monitor.
class LifecycleTest : public shelltest::ShellFixture {
 protected:
  void SetUp() override {
    ShellFixture::SetUp();
    platform::NotificationCenter::defaultCenter().addObserver(
        this, "AppSelfLaunchNoti", [this](const platform::Notification&) { ++selfLaunches; });
  }
  // The simulated KA10L found, authenticated and announced.
  void connectMonitor() {
    monitor = monitorsim::SimulatedKA10L::make();
    monitor->placeIn(ble::SimulatedAir::shared());
    bool connected = false;
    // The observer is keyed on a local and writes it by reference, so it is removed before the
    // function returns; the run loop waits at most 30 s for the connect.
    platform::NotificationCenter::defaultCenter().addObserver(
        &connected, kDeviceConnectNotification, [&](const platform::Notification&) { connected = true; });
    BasicCommunicationObject::basicCommunicationObject()->startKA10L();
    platform::RunLoop::main().advanceUntil([&] { return connected; }, 30);
    platform::NotificationCenter::defaultCenter().removeObserver(&connected);
    ASSERT_TRUE(connected);
    // As the measuring screen does once its monitor is there.
    BasicCommunicationObject::basicCommunicationObject()->stopAllBtleDevice();
  }
  // The monitor counts as linked while the controller holds at least one KA10L instance.
  bool monitorLinked() const {
    return !KA10LController::shareKA10LController()->getAllCurrentKA10LInstace().empty();
  }

  std::shared_ptr<monitorsim::SimulatedKA10L> monitor;
  int selfLaunches = 0;
};

// In the background, a 30 s stay leaves the link untouched and is followed by a self-launch
// exactly 2 s after returning. A second stay drops the link between 59.9 and 61 s and clears the
// timer.
TEST_F(LifecycleTest, TheMonitorsLinkSurvivesThirtySecondsInTheBackgroundButNotSixtyOne) {
  launch();
  connectMonitor();
  ui::Application& application = ui::Application::shared();
  application.moveToBackground();
  EXPECT_EQ(application.openBackgroundTaskCount(), 1u);
  advance(30);
  application.returnToForeground();
  // Returning before the limit leaves no disconnect timer behind.
  EXPECT_FALSE(delegate->disConnectKA10LTimer);
  advance(1.9);
  EXPECT_EQ(selfLaunches, 0);
  advance(0.1);
  EXPECT_EQ(selfLaunches, 1);
  advance(60);
  EXPECT_TRUE(monitorLinked());

  application.moveToBackground();
  advance(59.9);
  EXPECT_TRUE(monitorLinked());
  advance(1.1);
  EXPECT_FALSE(monitorLinked());
  EXPECT_FALSE(delegate->disConnectKA10LTimer);
  // The system ends the extra running time; the task is closed.
  application.expireBackgroundTasks();
  EXPECT_EQ(application.openBackgroundTaskCount(), 0u);
}

// Stands in for the sign-in services so the WeChat answers handed to the app can be recorded.
struct Answers : social::WeChatResponder, ThirdPartySignIn {
  std::vector<int> codes;
  void onResp(const social::WeChatResponse& response) override { codes.push_back(response.errCode); }
  std::shared_ptr<social::WeChatResponder> weChatResponder() override { return self.lock(); }
  void loadMiHomeSDK() override {}
  // Held weakly so weChatResponder can return a shared pointer to this object without it owning
  // itself.
  std::weak_ptr<Answers> self;
};

// An answer is taken only when a request is pending, the source is WeChat's application and the
// URL is the hand-back for this app ID. Anything else is still handled, but the return is
// announced as a self-launch.
TEST_F(LifecycleTest, OnlyWeChatItselfHandsBackTheAnswerItWasAskedFor) {
  auto answers = std::make_shared<Answers>();
  answers->self = answers;
  ThirdPartySignIn::install(answers);
  social::WeChatApi& wechat = social::WeChatApi::shared();
  const std::string appId = platform::Configuration::shared().string("wechat.appId");
  const std::string weChat = platform::Configuration::shared().string("wechat.sourceApplication");
  wechat.registerApp(appId);
  std::string answer =
      social::WeChatApi::handBackURL(appId, {social::WeChatResponse::Kind::SignIn, 0, "CODE", "s"});
  launch();
  ui::Application& application = ui::Application::shared();

  struct Case {
    const char* name;
    bool asked;
    std::string source;
    std::string url;
    bool taken;
  };
  for (const Case& c : {Case{"not asked", false, weChat, answer, false},
                        Case{"another application", true, "com.example.other", answer, false},
                        Case{"another scheme", true, weChat, "other://oauth?errCode=0", false},
                        Case{"WeChat's answer", true, weChat, answer, true}}) {
    SCOPED_TRACE(c.name);
    if (c.asked) wechat.sendReq({social::WeChatRequest::Kind::SignIn, "snsapi_userinfo", "s"});
    int before = selfLaunches;
    application.moveToBackground();
    EXPECT_TRUE(application.handleURL(c.url, c.source));
    application.returnToForeground();
    advance(2);
    // A taken answer suppresses the self-launch and clears the pending request. Refused answers
    // leave a request pending when one was sent.
    EXPECT_EQ(selfLaunches - before, c.taken ? 0 : 1);
    EXPECT_EQ(wechat.isRequestPending(), c.asked && !c.taken);
  }
  // Only the last case reached onResp, with error code 0.
  EXPECT_THAT(answers->codes, ElementsAre(0));
}

TEST_F(LifecycleTest, TerminationResetsAConnectionFlagThatIsThereAndSavesTheStore) {
  auto holder = keepAccount();
  launch();
  holder->setName("未保存的名字");
  ui::Application::shared().terminate();
  // Termination leaves an absent flag absent, and the store keeps no unsaved changes, so the name
  // edit was saved.
  EXPECT_EQ(defaultsText("bpConnectFlag"), "<missing>");
  EXPECT_FALSE(StoreStack::shared().managedObjectContext()->hasChanges());

  // A flag that is there is reset to "NO" by willTerminate.
  platform::UserDefaults::standard().setString("bpConnectFlag", "YES");
  delegate->willTerminate();
  EXPECT_EQ(defaultsText("bpConnectFlag"), "NO");
}

TEST_F(LifecycleTest, ALocalNotificationIsShownAsAnAlert) {
  launch();
  ui::Application::shared().setIconBadgeNumber(3);
  notifications::LocalNotification notification;
  notification.alertBody = "该测量血压了";
  notification.applicationIconBadgeNumber = 4;
  notifications::LocalNotifications::shared().presentLocalNotificationNow(notification);
  runUntilIdle();
  // Presenting the notification clears the icon badge to 0 instead of taking its 4, and shows its
  // body in an alert with a single button.
  EXPECT_EQ(ui::Application::shared().iconBadgeNumber(), 0);
  EXPECT_EQ(driver.alertMessage(), "该测量血压了");
  EXPECT_THAT(driver.alertButtonTitles(), ElementsAre("确定"));
}

}  // namespace
