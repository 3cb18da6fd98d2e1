#pragma once
// The application's delegate: start-up (services, window, launch picture, splash with its festival activity,
// push and statistics registration, first-run preferences, launch by push), the choice of the root screen
// and the silent sign-in of a stored account, the lifecycle (the monitor's link kept 60 s in the background,
// the return noticed 2 s later), the WeChat hand-back URL, and push notifications. It lives for the
// process; other subsystems reach what it keeps for them through ApplicationDelegateState.
//
// Its work is split by concern: AppLaunch.cpp, AppSplash.cpp, AppSilentSignIn.cpp, AppLifecycle.cpp and
// AppPush.cpp.

#include <memory>
#include <optional>
#include <string>

#include "Cloud4Function/facade/AccountDelegates.h"
#include "platform/foundation/RunLoop.h"
#include "platform/notifications/LocalNotifications.h"
#include "platform/push/PushService.h"
#include "platform/push/RemoteNotifications.h"
#include "platform/ui/app/ApplicationDelegate.h"

class LaunchScreenView;
class NXNavigationViewController;
class User;
struct FestivalShow;

namespace ui {
class ImageView;
class View;
class Window;
}  // namespace ui

class AppDelegate : public ui::ApplicationDelegate,
                    public push::RemoteNotificationReceiver,
                    public notifications::LocalNotificationReceiver,
                    public push::PushServiceDelegate,
                    public NXCloudUserLoginDelegate,
                    public NXCloudUserDataDownloadDelegate,
                    public NXCloudUserThirdPartyLoginDelegate,
                    public std::enable_shared_from_this<AppDelegate> {
 public:
  using Value = platform::Value;

  static constexpr double kSplashSeconds = 3.0;
  static constexpr double kExpiredActivitySplashSeconds = 0.1;
  static constexpr double kOfflineActivitySplashSeconds = 2.0;
  static constexpr double kSplashFadeSeconds = 0.7;
  static constexpr double kBackgroundLinkSeconds = 60.0;
  static constexpr double kSelfLaunchNoticeSeconds = 2.0;
  // The portrait mask of the supported interface orientations.
  static constexpr int kInterfaceOrientationMaskPortrait = 1 << 1;

  // The running application's delegate, or null.
  static std::shared_ptr<AppDelegate> shared();

  // ---- Start-up (AppLaunch.cpp) ----
  bool didFinishLaunching(const Value& launchOptions) override;
  void initCommunicationModel();
  // The window's root becomes the navigation controller of getRootNaviCtrl, above the splash.
  void configRootCtrl();
  // The sign-in screen without a stored account (or for the guest), else the home screen after the silent
  // sign-in starts; the navigation singleton keeps the root of its first making.
  std::shared_ptr<NXNavigationViewController> getRootNaviCtrl();
  // The same choice for the splash link, which makes the home screen only for a signed-in account.
  std::shared_ptr<NXNavigationViewController> getRootNaviCtrlDVX();
  static int supportedInterfaceOrientationsForWindow(const ui::Window& window);

  // ---- Splash (AppSplash.cpp) ----
  // Ends the splash, once: a 0.7 s fade, then the root screen.
  void TheAnimation();
  // The activity picture's link was tapped.
  void html5ButtonPressed();
  void huanyingyedianjiPage();

  // ---- Silent sign-in (AppSilentSignIn.cpp) ----
  void downloadUserInfo();
  void cloudUserLoginSuccess(const Value& userID, const Value& queueNub) override;
  void cloudUserLoginFailed(const std::string& code, const Value& queueNub) override;
  void cloudUserLoginFailedDownloadUserID(const std::string& code, const Value& downloadUserID,
                                          const Value& queueNub) override;
  void cloudUserLoginNetWorkError(const std::string& errorType, int userType, const Value& queueNub) override;
  void cloudUserThirdPartyLoginSuccess(const Value& userID, const Value& queueNub) override;
  void cloudUserThirdPartyLoginFailed(const std::string& code, const Value& queueNub) override;
  void cloudUserThirdPartyLoginNetWorkError(const std::string& errorType, int userType,
                                            const Value& queueNub) override;
  void cloudUserDataDownloadSuccess(const Value& profile, const Value& queueNub) override;
  void cloudUserDataDownloadFailed(const std::string& code, const Value& queueNub) override;
  void cloudUserDataDownloadFailedUploadUserID(const std::string& code, const Value& uploadUserID,
                                               const Value& downloadUserID, const Value& queueNub) override;

  // ---- Lifecycle and URL hand-back (AppLifecycle.cpp) ----
  void willResignActive() override;
  void didEnterBackground() override;
  void willEnterForeground() override;
  void didBecomeActive() override {}
  void willTerminate() override;
  bool openURL(const std::string& url, const std::string& sourceApplication) override;
  void didReceiveLocalNotification(const notifications::LocalNotification& notification) override;
  void timerCancelAllBtleDevices();
  void stopTimerCancelAllBtleDevices();
  void cancelAllBtleDevice();

  // ---- Push notifications (AppPush.cpp) ----
  void didRegisterForRemoteNotificationsWithDeviceToken(const platform::Data& token) override;
  void didReceiveRemoteNotification(const Value& userInfo) override;
  // The Chinese label of a push library operation, or nullopt; nothing calls it.
  static std::optional<std::string> getOperateType(const std::string& operation);

  // ---- State ----
  std::shared_ptr<ui::Window> window;
  std::shared_ptr<LaunchScreenView> viewController;
  std::shared_ptr<ui::ImageView> zView;  // the splash picture
  std::shared_ptr<ui::View> rView;       // the splash container, above the launch screen
  bool LaunchEnterForegroundFlag = false;
  bool selfLaunchFlag = false;
  platform::TimerRef disConnectKA10LTimer;

 private:
  // Start-up steps.
  void keepStoredAccount(const std::shared_ptr<User>& user);
  void writeFirstRunDefaults();
  // The silent sign-in of a stored account, started by the root choice.
  void signInStoredAccount(const std::shared_ptr<User>& user);
  // Whether a sign-in answer lets go of the sign-in delegate: always, but for another queue's answer while
  // the silent sign-in's own is still awaited.
  bool releasesSignInDelegate(const Value& queueNub);
  void stopAwaitingSilentSignIn();
  // A logout before the silent sign-in's answer: the answer is for an account signed out, so it reaches no
  // prompt; the sign-in delegate goes too, so that no other answer of that account's sign-ins comes here.
  void letGoOfSilentSignIn();
  bool silentSignInAwaited_ = false;
  // The festival activity of the splash: fetched with a network, else read from the store.
  void loadFestivalActivity();
  void activitiesReceived(const Value& activities);
  void showActivity(const FestivalShow& show, double splashSeconds);
  void fadeSplash();
  // How a remote notification reached the application: it launched it, the person opened it from the
  // background, or it arrived while the application was in use.
  enum class PushArrival { Launch, Opened, InUse };
  // The notification turned into pending entries (an opened one routed at once) and a pushed article fetched.
  void takeNotification(const Value& userInfo, PushArrival arrival);
  void handleLaunchNotification(const Value& launchOptions);
};
