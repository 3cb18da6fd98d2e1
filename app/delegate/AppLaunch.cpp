// Start-up: services, the window with the launch picture and the splash, push and statistics registration,
// first-run preferences, a launch by push; and the choice of the root screen when the splash ends.

#include <algorithm>

#include "Cloud4Function/bootstrap/CloudMode.h"
#include "app/delegate/AppDelegate.h"
#include "app/home/HomePageViewController.h"
#include "app/placeholders/PlaceholderScreen.h"
#include "app/update/Vernio.h"
#include "app/views/LaunchScreenView.h"
#include "common/shell/NXNavigationViewController.h"
#include "common/statistics/StatisticsData.h"
#include "common/statistics/StatisticsVocabulary.h"
#include "device/ka10l/KA10LController.h"
#include "platform/audio/AudioSession.h"
#include "platform/foundation/UserDefaults.h"
#include "platform/statistics/StatisticsService.h"
#include "platform/ui/app/Application.h"
#include "platform/ui/app/Window.h"
#include "platform/ui/geometry/Screen.h"
#include "platform/ui/views/ImageView.h"
#include "store/NXCommDataController.h"
#include "store/NXUserDatabaseControllerYQ.h"

namespace {

using platform::Value;

constexpr int kShippingServerType = 8;
// Target for the portrait's longer side: a 256×200 picture gives factor 0.5 and becomes 128×100.
// Including 1.0 in the max keeps a zero-sized picture from dividing by zero.
constexpr double kPortraitSide = 128;
constexpr int kPersonTopic = 8;
constexpr int kPushRegistrationType = 0;
constexpr int kCrashReportingMode = 0;
const ui::Rect kSplashPictureFrame{0, 0, 320, 425};

// A key that is not set reads as "".
std::string stringDefault(const char* key) {
  return platform::UserDefaults::standard().string(key).value_or("");
}

}  // namespace

std::shared_ptr<AppDelegate> AppDelegate::shared() {
  // Null when the application's delegate is not an AppDelegate.
  return std::dynamic_pointer_cast<AppDelegate>(ui::Application::shared().delegate());
}

bool AppDelegate::didFinishLaunching(const Value& launchOptions) {
  Vernio::load();
  audio::AudioSession& session = audio::AudioSession::shared();
  session.setCategory(audio::kAudioSessionCategoryPlayback);
  session.setActive(true);

  // The stored current user, possibly null, picks the cloud model before the communication model
  // starts.
  std::shared_ptr<User> user = NXUserDatabaseControllerYQ::getCurrentUser();
  CloudMode::setCloudModel(kShippingServerType, user);
  initCommunicationModel();

  window = std::make_shared<ui::Window>(ui::Screen::bounds());
  viewController = std::make_shared<LaunchScreenView>();
  // The launch screen is the root until configRootCtrl replaces it; the splash container is added
  // on top of it.
  window->setRootViewController(viewController);
  window->makeKeyAndVisible();

  if (user) keepStoredAccount(user);

  zView = std::make_shared<ui::ImageView>(kSplashPictureFrame);
  viewController->showLaunchPicture();
  rView = std::make_shared<ui::View>(window->frame());
  rView->addSubview(zView);
  window->addContentView(rView);

  loadFestivalActivity();
  std::weak_ptr<AppDelegate> weak = weak_from_this();
  // The splash ends after kSplashSeconds unless the delegate is gone by then.
  platform::RunLoop::main().postAfter(kSplashSeconds, [weak] {
    if (auto self = weak.lock()) self->TheAnimation();
  });

  statistics::StatisticsService& statistics = statistics::StatisticsService::shared();
  statistics.registerApp(StatisticsData::kChannel);
  statistics.setCrashReporting(kCrashReportingMode);
  push::RemoteNotifications::shared().setReceiver(weak_from_this());
  notifications::LocalNotifications::shared().setReceiver(weak_from_this());
  push::PushService::shared().registerPush(weak_from_this(), kPushRegistrationType, true);

  ui::Application::shared().setIconBadgeNumber(0);
  NXCommDataController::clearBadgeNumber();

  // First-run defaults are written only once, but PaperType is rewritten on every launch.
  writeFirstRunDefaults();
  platform::UserDefaults& defaults = platform::UserDefaults::standard();
  defaults.setString("PaperType", "养生早8点");
  defaults.synchronize();
  StatisticsData::getRecordPage(statistics_vocabulary::kPageWelcome);

  // A push that launched the application is handled after the window and registrations are set up.
  handleLaunchNotification(launchOptions);
  LaunchEnterForegroundFlag = false;
  return true;
}

void AppDelegate::initCommunicationModel() {
  KA10LController::shareKA10LController();
}

void AppDelegate::keepStoredAccount(const std::shared_ptr<User>& user) {
  if (!user->portraitImage()) {
    if (ui::ImagePtr portrait = ui::Image::named("默认头像.png")) {
      ui::Size size = portrait->size();
      // Uses kPortraitSide with the same scaling as the note on that constant.
      double factor = kPortraitSide / std::max({size.width, size.height, 1.0});
      ui::ImagePtr scaled =
          NXUserDatabaseControllerYQ::getThumbnails(portrait, {size.width * factor, size.height * factor});
      if (scaled) user->setPortraitImage(scaled->pngData());
    }
  }
  platform::UserDefaults& defaults = platform::UserDefaults::standard();
  defaults.setString("myCurrentUN", user->NuvexaCloud().value_or(""));
  defaults.synchronize();
  // Same first-time pattern as on registration: unregister the topic, store the member id,
  // register it again.
  if (!defaults.has("CurrentMemberUserID")) {
    NXCommDataController::logoutPushTopic(kPersonTopic);
    defaults.setString("CurrentMemberUserID", std::to_string(user->cloudSerialNumber().value_or(0)));
    NXCommDataController::registerPushTopic(kPersonTopic);
    defaults.synchronize();
  }
}

void AppDelegate::writeFirstRunDefaults() {
  platform::UserDefaults& defaults = platform::UserDefaults::standard();
  // A non-empty BPUnit marks the defaults as already written, and none of the four values are
  // touched then.
  if (!stringDefault("BPUnit").empty()) return;
  defaults.setString("BPUnit", "mmHg");
  defaults.setString("ResultVoiceButton", "YES");
  defaults.setString("VoiceButton", "YES");
  defaults.setString("RememberPasswordButton", "YES");
  defaults.synchronize();
}

void AppDelegate::configRootCtrl() {
  auto root = getRootNaviCtrl();
  window->setRootViewController(root);
  // The root lies above the splash container, which stays in the window.
  window->bringSubviewToFront(root->view().get());
}

std::shared_ptr<NXNavigationViewController> AppDelegate::getRootNaviCtrl() {
  std::shared_ptr<User> user = NXUserDatabaseControllerYQ::getCurrentUser();
  // A stored account under the "Guest" key is treated as having no account.
  if (!user || stringDefault("CurrentUserKey") == "Guest") {
    // In this branch, this call makes the shared navigation with the sign-in screen, and the call
    // in the return below hands that same one back.
    NXNavigationViewController::sharedNXNavigationWithRootViewController(
        openScreen("NXUserLogAndRegisterViewController", "登录"));
  } else {
    NXCommDataController::downloadBPKnowledgesData();
    signInStoredAccount(user);
  }
  return NXNavigationViewController::sharedNXNavigationWithRootViewController(
      HomePageViewController::sharedHomePage());
}

std::shared_ptr<NXNavigationViewController> AppDelegate::getRootNaviCtrlDVX() {
  std::shared_ptr<User> user = NXUserDatabaseControllerYQ::getCurrentUser();
  if (!user || stringDefault("CurrentUserKey") == "Guest") {
    // Unlike getRootNaviCtrl, this returns at once, so no home screen is made for a guest or when
    // there is no account.
    return NXNavigationViewController::sharedNXNavigationWithRootViewController(
        openScreen("NXUserLogAndRegisterViewController", "登录"));
  }
  NXCommDataController::downloadBPKnowledgesData();
  signInStoredAccount(user);
  return NXNavigationViewController::sharedNXNavigationWithRootViewController(
      HomePageViewController::sharedHomePage());
}

int AppDelegate::supportedInterfaceOrientationsForWindow(const ui::Window&) {
  // Only portrait is allowed, whatever the window.
  return kInterfaceOrientationMaskPortrait;
}
