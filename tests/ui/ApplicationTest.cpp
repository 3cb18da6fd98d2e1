/*
 * Exercises the shared application's lifecycle, memory warnings, URL opening, background tasks and
 * window list. A recording delegate writes each callback into the fixture's log, and notification
 * observers append their own entries to that same log, so each expected log shows the order in
 * which the delegate is called and notifications are posted.
 */
#include <gtest/gtest.h>

#include "platform/foundation/NotificationCenter.h"
#include "platform/ui/app/Application.h"
#include "platform/ui/controllers/NavigationController.h"
#include "tests/ui/UiTestSupport.h"

namespace {

using namespace ui;
using uitest::Log;

// Logs one fixed word per callback; didFinishLaunching also logs the launch option url, and
// openURL logs the URL and returns false, matching the false that handleURL gives back in the
// lifecycle test.
class RecordingDelegate : public ApplicationDelegate {
 public:
  explicit RecordingDelegate(std::shared_ptr<Log> log) : log(std::move(log)) {}
  bool didFinishLaunching(const platform::Value& options) override {
    log->push_back("launch " + options["url"].stringValue());
    return true;
  }
  void willResignActive() override { log->push_back("resign"); }
  void didEnterBackground() override { log->push_back("background"); }
  void willEnterForeground() override { log->push_back("foreground"); }
  void didBecomeActive() override { log->push_back("active"); }
  void willTerminate() override { log->push_back("terminate"); }
  void didReceiveMemoryWarning() override { log->push_back("memory warning"); }
  bool openURL(const std::string& url, const std::string&) override {
    log->push_back("open " + url);
    return false;
  }
  std::shared_ptr<Log> log;
};

class ApplicationTest : public uitest::UiTest {};

TEST_F(ApplicationTest, LifecycleCallsTheDelegateThenPostsEachStep) {
  Application& application = Application::shared();
  for (const std::string& name :
       {UIApplicationWillResignActiveNotification, UIApplicationDidEnterBackgroundNotification,
        UIApplicationWillEnterForegroundNotification, UIApplicationDidBecomeActiveNotification,
        UIApplicationWillTerminateNotification}) {
    // substr(13, 10) drops the 13 characters of the UIApplication prefix and keeps ten, so
    // UIApplicationWillResignActiveNotification logs posted WillResign.
    platform::NotificationCenter::defaultCenter().addObserver(
        this, name,
        [this, name](const platform::Notification&) { log->push_back("posted " + name.substr(13, 10)); });
  }
  // Observers of the return still find the application in the background, as on the phone.
  std::vector<ApplicationState> statesAtReturn;
  // Records the application's state as seen while the will-enter-foreground notification is being
  // posted.
  platform::NotificationCenter::defaultCenter().addObserver(
      this, UIApplicationWillEnterForegroundNotification,
      [&](const platform::Notification&) { statesAtReturn.push_back(application.state()); });
  application.launch(std::make_shared<RecordingDelegate>(log),
                     platform::Value::makeDictionary({{"url", "x"}}));
  application.moveToBackground();
  application.moveToBackground();  // already there: nothing
  application.returnToForeground();
  application.terminate();
  // Launching itself makes the application active; each later step calls the delegate before
  // posting, and the second moveToBackground adds nothing to the log.
  EXPECT_EQ(*log, (Log{"launch x", "active", "posted DidBecomeA", "resign", "posted WillResign", "background",
                       "posted DidEnterBa", "foreground", "posted WillEnterF", "active", "posted DidBecomeA",
                       "terminate", "posted WillTermin"}));
  EXPECT_EQ(statesAtReturn, std::vector<ApplicationState>{ApplicationState::Background});
  EXPECT_FALSE(application.handleURL("wx5b0e91d4c27f68a3://oauth"));
  EXPECT_EQ(log->back(), "open wx5b0e91d4c27f68a3://oauth");
}

TEST_F(ApplicationTest, AMemoryWarningReachesTheDelegateItsObserversAndEveryControllerOfTheWindow) {
  Application::shared().launch(std::make_shared<RecordingDelegate>(log));
  platform::NotificationCenter::defaultCenter().addObserver(
      this, UIApplicationDidReceiveMemoryWarningNotification,
      [this](const platform::Notification&) { log->push_back("posted"); });
  auto screen = [this](const std::string& name) {
    return std::make_shared<uitest::LoggingController>(name, log);
  };
  auto navigation = std::make_shared<NavigationController>(screen("root"));
  window->setRootViewController(navigation);
  auto pushed = screen("pushed");
  navigation->pushViewController(pushed, false);
  pushed->addChildViewController(screen("panel"));
  auto presentedStack = std::make_shared<NavigationController>(screen("presented"));
  pushed->presentViewController(presentedStack, false);
  presentedStack->pushViewController(screen("presentedTop"), false);
  auto neverShown = screen("neverShown");
  driver.settle();
  // Clearing after settle drops the entries made while the screens appeared, leaving only what the
  // warning causes.
  log->clear();

  driver.raiseMemoryWarning();
  // The order is delegate, notification observers, then the window's controllers from the root
  // down: the pushed screen, its child panel, the presented stack and the screen pushed onto it;
  // neverShown is in no window and gets nothing.
  EXPECT_EQ(*log, (Log{"memory warning", "posted", "root.memoryWarning", "pushed.memoryWarning",
                       "panel.memoryWarning", "presented.memoryWarning", "presentedTop.memoryWarning"}));
  // By default a screen keeps its view.
  EXPECT_TRUE(navigation->viewControllers().front()->isViewLoaded());
  EXPECT_EQ(presentedStack->view()->window(), window);
}

TEST_F(ApplicationTest, OpenedUrlsAreRecordedWhenTheirSchemeIsKnown) {
  Application& application = Application::shared();
  EXPECT_TRUE(application.openURL("tel:4008001234"));
  EXPECT_FALSE(application.canOpenURL("weixin://"));
  EXPECT_FALSE(application.openURL("weixin://"));
  application.setSchemeOpenable("weixin", true);
  // The scheme registered in lower case also opens a mixed-case URL; openedURLs lists only the
  // opens that succeeded, in order.
  EXPECT_TRUE(application.openURL("WeiXin://app"));
  EXPECT_EQ(application.openedURLs(), (std::vector<std::string>{"tel:4008001234", "WeiXin://app"}));
}

TEST_F(ApplicationTest, BackgroundTasksExpireUnlessEnded) {
  Application& application = Application::shared();
  int expired = 0;
  auto ended = application.beginBackgroundTask([&] { ++expired; });
  application.beginBackgroundTask([&] { expired += 10; });
  // Ending a task removes its expiry handler, so expiry runs only the second one: expired is 10,
  // not 11, and the expired task still counts as open.
  application.endBackgroundTask(ended);
  application.expireBackgroundTasks();
  EXPECT_EQ(expired, 10);
  EXPECT_EQ(application.openBackgroundTaskCount(), 1u);
}

TEST_F(ApplicationTest, DroppingTheLastReferenceTakesAWindowOffTheScreen) {
  auto second = std::make_shared<Window>();
  second->setWindowLevel(kWindowLevelAlert);
  second->setHidden(false);
  EXPECT_EQ(Application::shared().windows(), (std::vector<std::shared_ptr<Window>>{window, second}));
  EXPECT_EQ(Application::shared().keyWindow(), window);
  // Dropping the test's only reference removes the alert-level window from windows(), so the
  // application's list does not keep a window alive.
  second.reset();
  EXPECT_EQ(Application::shared().windows(), std::vector<std::shared_ptr<Window>>{window});
}

}  // namespace
