#pragma once
// The running application: its delegate and state, its windows (the key window first among equals), the
// URLs it asked the system to open, the icon badge, the idle-timer switch, the status bar and background
// tasks. Tests and the window front end drive its lifecycle; each step calls the delegate, then posts the
// step's notification on the default centre.

#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "platform/foundation/Value.h"
#include "platform/ui/app/ApplicationDelegate.h"
#include "platform/ui/lifecycle/ApplicationNotifications.h"

namespace ui {

class Window;

enum class ApplicationState { NotRunning, Active, Inactive, Background };
enum class StatusBarStyle { Default, LightContent };

class Application {
 public:
  static Application& shared();

  std::shared_ptr<ApplicationDelegate> delegate() const { return delegate_; }
  ApplicationState state() const { return state_; }

  // Lifecycle. `launch` keeps the delegate, lets it finish launching and makes the application active.
  bool launch(std::shared_ptr<ApplicationDelegate> delegate, const platform::Value& launchOptions = {});
  void resignActive();
  void enterBackground();
  void enterForeground();
  void becomeActive();
  void terminate();
  // The home button and the return: inactive then background; foreground then active.
  void moveToBackground();
  void returnToForeground();
  // The system runs short of memory: the delegate hears it, the notification is posted, then every view
  // controller of the visible windows hears it (see Application.cpp for which).
  void didReceiveMemoryWarning();
  // Another application hands a URL back; the delegate answers.
  bool handleURL(const std::string& url, const std::string& sourceApplication = {});

  // Opening URLs in other applications is recorded. A URL can be opened when its scheme is known:
  // http, https, tel, mailto, sms and itms-apps (the store) always, others once a test (or set-up) names
  // them.
  bool canOpenURL(const std::string& url) const;
  bool openURL(const std::string& url);
  void setSchemeOpenable(const std::string& scheme, bool openable);
  const std::vector<std::string>& openedURLs() const { return openedURLs_; }

  int iconBadgeNumber() const { return badge_; }
  void setIconBadgeNumber(int number) { badge_ = number; }
  bool isIdleTimerDisabled() const { return idleTimerDisabled_; }
  void setIdleTimerDisabled(bool disabled) { idleTimerDisabled_ = disabled; }
  bool isStatusBarHidden() const { return statusBarHidden_; }
  void setStatusBarHidden(bool hidden);
  StatusBarStyle statusBarStyle() const { return statusBarStyle_; }
  void setStatusBarStyle(StatusBarStyle style);

  // Background tasks: extra running time asked for after entering the background. `expireBackgroundTasks`
  // is the system saying the time is up: every open task's expiration handler runs.
  using BackgroundTaskId = std::uint64_t;
  BackgroundTaskId beginBackgroundTask(std::function<void()> expirationHandler);
  void endBackgroundTask(BackgroundTaskId task);
  std::size_t openBackgroundTaskCount() const { return backgroundTasks_.size(); }
  void expireBackgroundTasks();

  // Visible windows, back to front (by level, then by the order they were shown), and the key window.
  std::vector<std::shared_ptr<Window>> windows() const;
  std::shared_ptr<Window> keyWindow() const { return keyWindow_.lock(); }

  // Used by Window.
  void windowDidShow(const std::shared_ptr<Window>& window);
  void windowDidBecomeKey(const std::shared_ptr<Window>& window);

  void reset();

 private:
  Application();
  void post(const std::string& name);
  std::shared_ptr<ApplicationDelegate> delegate_;
  ApplicationState state_ = ApplicationState::NotRunning;
  std::set<std::string> openableSchemes_;
  std::vector<std::string> openedURLs_;
  int badge_ = 0;
  bool idleTimerDisabled_ = false;
  bool statusBarHidden_ = false;
  StatusBarStyle statusBarStyle_ = StatusBarStyle::Default;
  std::map<BackgroundTaskId, std::function<void()>> backgroundTasks_;
  BackgroundTaskId nextTask_ = 1;
  std::vector<std::weak_ptr<Window>> windows_;
  std::weak_ptr<Window> keyWindow_;
};

}  // namespace ui
