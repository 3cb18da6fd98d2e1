/*
 * Drives one measurement through the real home screen without a person. start builds the road,
 * shows the home screen in a new window with the measure module, and schedules a repeating watcher
 * that holds the road only weakly. Each tick presses start once the monitor connects, and later
 * ends the road on a nonzero error code; the navigation delegate ends it when the result screen is
 * about to show. finish hands the outcome to the callback at most once and stops the watcher.
 */
#include "app/road/HeadlessMeasurementRoad.h"

#include "common/notifications/MeasureNotifications.h"
#include "common/shell/HomeScreen.h"
#include "common/shell/NXNavigationViewController.h"
#include "measure/screens/BPMeasureViewController.h"
#include "measure/screens/BPReasultViewController.h"
#include "measure/screens/MeasureMemberViewController.h"
#include "platform/foundation/NotificationCenter.h"
#include "platform/ui/app/Window.h"
#include "store/NXCommDataController.h"
#include "store/NXUserDatabaseControllerYQ.h"

namespace {

// The cloud user number of the person measured for: the chosen family member, else the account holder.
platform::Value currentPerson() {
  // A chosen family member's number replaces the holder's; with neither, the dictionary is empty.
  auto holder = NXUserDatabaseControllerYQ::getCurrentUser();
  std::optional<std::int64_t> number = holder ? holder->cloudSerialNumber() : std::nullopt;
  if (auto member = NXCommDataController::getMemberUser()) number = member->memberCloudSerialNumber();
  return number ? platform::Value::makeDictionary({{"CloudSerialNumber", *number}})
                : platform::Value::makeDictionary();
}

}  // namespace

std::shared_ptr<HeadlessMeasurementRoad> HeadlessMeasurementRoad::start(Finished finished) {
  // Key is private, so only start can construct the road, and always inside a shared_ptr, which
  // weak_from_this below requires.
  auto road = std::make_shared<HeadlessMeasurementRoad>(Key{}, std::move(finished));
  road->showHomeScreen();
  return road;
}

HeadlessMeasurementRoad::HeadlessMeasurementRoad(Key, Finished finished) : finished_(std::move(finished)) {}

HeadlessMeasurementRoad::~HeadlessMeasurementRoad() {
  if (watcher_) watcher_->invalidate();
}

void HeadlessMeasurementRoad::showHomeScreen() {
  auto home = HomeScreen::sharedHomePage();
  // Without a home screen, the road ends at once with an empty outcome.
  if (!home) {
    finish({nullptr, 0, {}});
    return;
  }
  home->setPageFrom(kNormalUserLoginPageFrom);
  auto navigation =
      NXNavigationViewController::sharedNXNavigationWithRootViewController(home->viewController());
  // Registered as delegate so that willShowViewController sees the result screen being pushed.
  navigation->setDelegate(weak_from_this());
  window_ = std::make_shared<ui::Window>();
  window_->makeKeyAndVisible();
  window_->setRootViewController(navigation);
  home->addMeasureModule();
  // This is null when the measure module is not a BPMeasureViewController; the first tick then
  // finishes the road with an empty outcome.
  screen_ = std::dynamic_pointer_cast<BPMeasureViewController>(home->moduleController(HomePageModuleMeasure));
  std::weak_ptr<HeadlessMeasurementRoad> weak = weak_from_this();
  // The timer repeats every kWatchSeconds (0.05 s), and the weak capture keeps it from keeping the
  // road alive.
  watcher_ = platform::RunLoop::main().scheduleTimer(
      kWatchSeconds, true,
      [weak](platform::Timer&) {
        if (auto road = weak.lock()) road->watch();
      },
      weak);
}

// A person waits for the start button, presses it once, and looks at the screen when the run has ended.
void HeadlessMeasurementRoad::watch() {
  auto screen = screen_.lock();
  // The measure screen is gone, so the road finishes with an empty outcome.
  if (!screen) return finish({nullptr, 0, {}});
  if (!started_) {
    if (screen->isConnectted()) startMeasuring();
    return;
  }
  // Only a stopped run with a nonzero error code ends the road here; a successful run ends through
  // the result screen instead.
  if (!screen->isMeasuring() && screen->lastErrorCode() != 0)
    finish({nullptr,
            screen->lastErrorCode(),
            {screen->currentDeviceName(), screen->currentDeviceSerialNumber()}});
}

void HeadlessMeasurementRoad::startMeasuring() {
  // Set before pressing, so later ticks never press start again.
  started_ = true;
  auto screen = screen_.lock();
  screen->bpStartMeasureButtonPressed();
  // With family members the picker asks who measures: the current person is picked.
  if (screen->measureMemberView() && screen->measureMemberView()->view()->superview())
    platform::NotificationCenter::defaultCenter().post(kStartBPMeasureNotification, nullptr, currentPerson());
}

void HeadlessMeasurementRoad::willShowViewController(ui::NavigationController&, ui::ViewController& shown,
                                                     bool) {
  auto result = dynamic_cast<BPReasultViewController*>(&shown);
  auto screen = screen_.lock();
  if (!result || !screen) return;
  // Layout happens before finishing, so the outcome comes from a laid-out result screen.
  shown.view()->layoutIfNeeded();
  finish({result->measureResult(), 0, {screen->currentDeviceName(), screen->currentDeviceSerialNumber()}});
}

void HeadlessMeasurementRoad::finish(Outcome outcome) {
  // The watcher is stopped on every call, even a repeated one.
  if (watcher_) watcher_->invalidate();
  if (!finished_) return;
  // The callback is moved out and cleared before it is called, so a finish reached from inside the
  // callback finds none and returns.
  Finished finished = std::move(finished_);
  finished_ = nullptr;
  finished(outcome);
}
