/*
 * Keeps one process-wide application: lifecycle state, windows, openable URL schemes, status bar,
 * badge and background tasks. Each lifecycle step acts only from its expected state, then tells
 * the delegate and posts a notification sent by the application. `moveToBackground` and
 * `returnToForeground` chain two steps each. `reset` restores the defaults both at construction
 * and on each process reset.
 */
#include "platform/ui/app/Application.h"

#include <algorithm>

#include "platform/foundation/NotificationCenter.h"
#include "platform/foundation/ProcessReset.h"
#include "platform/ui/app/NotificationBanner.h"
#include "platform/ui/app/ToolkitScreenServices.h"
#include "platform/ui/app/Window.h"
#include "platform/ui/controllers/ViewController.h"
#include "platform/ui/core/Display.h"
#include "platform/ui/services/ScreenServices.h"

namespace ui {
namespace {

// The phone's own applications: the browser, telephone, mail, messages and the application store.
const std::set<std::string> kSystemSchemes = {"http", "https", "tel", "mailto", "sms", "itms-apps"};

std::string schemeOf(const std::string& url) {
  auto colon = url.find(':');
  // With no colon, or a colon first, the result is an empty scheme. Otherwise the scheme is
  // lowercased, so "Tel:123" gives "tel".
  if (colon == std::string::npos || colon == 0) return {};
  std::string scheme = url.substr(0, colon);
  std::transform(scheme.begin(), scheme.end(), scheme.begin(),
                 [](unsigned char c) { return std::tolower(c); });
  return scheme;
}

// Every controller under `controller`, parents before their children (a navigation stack, a tab's screens,
// contained panels), each once.
void collectControllers(const std::shared_ptr<ViewController>& controller,
                        std::vector<std::shared_ptr<ViewController>>& found) {
  // The duplicate check stops a controller reached by two paths from being collected twice.
  if (!controller || std::find(found.begin(), found.end(), controller) != found.end()) return;
  found.push_back(controller);
  for (const auto& child : controller->childViewControllers()) collectControllers(child, found);
}

}  // namespace

Application& Application::shared() {
  static Application application;
  return application;
}

Application::Application() {
  // Resetting in the constructor keeps the defaults in one place.
  reset();
  platform::registerProcessReset([this] { reset(); });
}

void Application::reset() {
  delegate_.reset();
  state_ = ApplicationState::NotRunning;
  openableSchemes_ = kSystemSchemes;
  openedURLs_.clear();
  badge_ = 0;
  idleTimerDisabled_ = false;
  statusBarHidden_ = false;
  statusBarStyle_ = StatusBarStyle::Default;
  backgroundTasks_.clear();
  windows_.clear();
  keyWindow_.reset();
}

void Application::post(const std::string& name) {
  platform::NotificationCenter::defaultCenter().post(name, this);
}

bool Application::launch(std::shared_ptr<ApplicationDelegate> delegate,
                         const platform::Value& launchOptions) {
  delegate_ = std::move(delegate);
  state_ = ApplicationState::Inactive;
  NotificationBanner::presentDeliveredNotifications();
  // With no delegate, launch reports true.
  bool answer = delegate_ ? delegate_->didFinishLaunching(launchOptions) : true;
  post(UIApplicationDidFinishLaunchingNotification);
  // Launch ends in the active state, moving from Inactive.
  becomeActive();
  return answer;
}

void Application::resignActive() {
  // This does nothing unless the application is active.
  if (state_ != ApplicationState::Active) return;
  if (delegate_) delegate_->willResignActive();
  state_ = ApplicationState::Inactive;
  post(UIApplicationWillResignActiveNotification);
}

void Application::enterBackground() {
  // This step is also allowed straight from Active. `moveToBackground` resigns first, so the
  // delegate hears `willResignActive` before `didEnterBackground`.
  if (state_ == ApplicationState::Background || state_ == ApplicationState::NotRunning) return;
  state_ = ApplicationState::Background;
  if (delegate_) delegate_->didEnterBackground();
  post(UIApplicationDidEnterBackgroundNotification);
}

void Application::enterForeground() {
  if (state_ != ApplicationState::Background) return;
  // Both hear of the return while the state still reads background, as on the phone.
  if (delegate_) delegate_->willEnterForeground();
  post(UIApplicationWillEnterForegroundNotification);
  // The state ends Inactive; `returnToForeground` then makes it active.
  state_ = ApplicationState::Inactive;
}

void Application::becomeActive() {
  if (state_ != ApplicationState::Inactive) return;
  state_ = ApplicationState::Active;
  if (delegate_) delegate_->didBecomeActive();
  post(UIApplicationDidBecomeActiveNotification);
}

void Application::terminate() {
  if (state_ == ApplicationState::NotRunning) return;
  if (delegate_) delegate_->willTerminate();
  post(UIApplicationWillTerminateNotification);
  // The delegate and observers hear of termination while the state is unchanged.
  state_ = ApplicationState::NotRunning;
}

void Application::moveToBackground() {
  resignActive();
  enterBackground();
}

void Application::returnToForeground() {
  enterForeground();
  becomeActive();
}

// The controllers that hear a warning are those of the screens the person can reach without making one
// anew: each visible window's root and the controllers presented over it, with all their descendants.
void Application::didReceiveMemoryWarning() {
  if (delegate_) delegate_->didReceiveMemoryWarning();
  post(UIApplicationDidReceiveMemoryWarningNotification);
  std::vector<std::shared_ptr<ViewController>> controllers;
  for (const auto& window : windows()) {
    collectControllers(window->rootViewController(), controllers);
    for (const auto& presented : window->presentedControllers()) collectControllers(presented, controllers);
  }
  // Controllers are collected before any is told, and are held by shared pointers, so they stay
  // alive through the loop.
  for (const auto& controller : controllers) controller->didReceiveMemoryWarning();
}

bool Application::handleURL(const std::string& url, const std::string& sourceApplication) {
  return delegate_ ? delegate_->openURL(url, sourceApplication) : false;
}

bool Application::canOpenURL(const std::string& url) const {
  return openableSchemes_.contains(schemeOf(url));
}

bool Application::openURL(const std::string& url) {
  if (!canOpenURL(url)) return false;
  openedURLs_.push_back(url);
  return true;
}

void Application::setSchemeOpenable(const std::string& scheme, bool openable) {
  if (openable) {
    // A scheme is stored as given, while `schemeOf` lowercases, so only a lowercase scheme can
    // match.
    openableSchemes_.insert(scheme);
  } else {
    openableSchemes_.erase(scheme);
  }
}

void Application::setStatusBarHidden(bool hidden) {
  statusBarHidden_ = hidden;
  Display::setNeedsDisplay();
}

void Application::setStatusBarStyle(StatusBarStyle style) {
  statusBarStyle_ = style;
  Display::setNeedsDisplay();
}

Application::BackgroundTaskId Application::beginBackgroundTask(std::function<void()> expirationHandler) {
  // `reset` does not rewind `nextTask_`, so ids stay distinct across resets.
  BackgroundTaskId id = nextTask_++;
  backgroundTasks_[id] = std::move(expirationHandler);
  return id;
}

void Application::endBackgroundTask(BackgroundTaskId task) {
  backgroundTasks_.erase(task);
}

void Application::expireBackgroundTasks() {
  // The handlers run over a copy, so one may end its own or other tasks. The contains check skips
  // tasks ended earlier in the same pass, and expiry itself removes nothing.
  auto tasks = backgroundTasks_;
  for (auto& [id, handler] : tasks) {
    if (handler && backgroundTasks_.contains(id)) handler();
  }
}

std::vector<std::shared_ptr<Window>> Application::windows() const {
  std::vector<std::shared_ptr<Window>> visible;
  for (const auto& weak : windows_) {
    // Hidden and destroyed windows are left out.
    if (auto window = weak.lock(); window && !window->isHidden()) visible.push_back(window);
  }
  // The stable sort keeps show order among equal levels, so the window shown last at a level comes
  // last.
  std::stable_sort(visible.begin(), visible.end(),
                   [](const auto& a, const auto& b) { return a->windowLevel() < b->windowLevel(); });
  return visible;
}

void Application::windowDidShow(const std::shared_ptr<Window>& window) {
  // This drops expired entries and any earlier entry for this window, so showing a window again
  // moves it to the end.
  std::erase_if(windows_, [&](const std::weak_ptr<Window>& w) { return w.expired() || w.lock() == window; });
  windows_.push_back(window);
  Display::setNeedsDisplay();
}

void Application::windowDidBecomeKey(const std::shared_ptr<Window>& window) {
  keyWindow_ = window;
  // A key window is the screen the layers beneath put their alerts on.
  if (!ScreenServices::installed()) installToolkitScreenServices();
}

}  // namespace ui
