// The tour stops of the measurement screens: the measure module without a monitor, searching and finding
// none, then with the monitor found, a measurement in progress, its result, and the result screen of a
// reading typed into the test field at another level, with its marks set; last, from the sign-in screen, a
// guest's measurement and its result.

#include "common/shell/HomeScreen.h"
#include "common/shell/ScreenRegistry.h"
#include "common/tour/TourStops.h"
#include "measure/screens/BPMeasureViewController.h"
#include "platform/foundation/RunLoop.h"
#include "platform/ui/controllers/NavigationController.h"
#include "platform/ui/testing/UiDriver.h"
#include "platform/ui/views/Label.h"
#include "store/NXUserDatabaseControllerYQ.h"
#include "store/model/BPMeasureResult.h"

namespace {

constexpr double kMonitorWaitSeconds = 15;
// Longer than a whole measurement at the monitor's own pace.
constexpr double kMeasurementSeconds = 60;
// Reached while the measuring card is still down.
constexpr int kCardPicturePressure = 90;
constexpr ui::Point kBesideTheField{20, 120};
constexpr char kTypedReading[] = "201506150830001621020881";  // 162/102, pulse 88: level 2

std::shared_ptr<BPMeasureViewController> measuring() {
  auto home = HomeScreen::sharedHomePage();
  return home ? std::dynamic_pointer_cast<BPMeasureViewController>(
                    home->moduleController(HomePageModuleMeasure))
              : nullptr;
}

// Moves the clock on in small steps until `done`, at most `limit` seconds.
bool waitFor(TourGuide& tour, const std::function<bool()>& done, double limit) {
  constexpr double kStep = 0.05;
  for (double waited = 0; waited < limit; waited += kStep) {
    if (done()) return true;
    tour.wait(kStep);
  }
  return done();
}

std::shared_ptr<BPMeasureViewController> connectedScreen(TourGuide& tour) {
  auto screen = measuring();
  if (!screen || !waitFor(
                     tour, [&] { return screen->isConnectted(); }, kMonitorWaitSeconds))
    throw std::runtime_error("the simulated KA10L was not found");
  return screen;
}

void tapOutlet(TourGuide& tour, const std::string& outlet) {
  auto view = tour.driver().find(outlet);
  if (!view || !tour.driver().tap(*view)) throw std::runtime_error("no " + outlet + " to tap");
  tour.settle();
}

// From a measurement in progress to its result screen.
void awaitResult(TourGuide& tour, BPMeasureViewController& screen) {
  waitFor(
      tour, [&] { return !screen.isMeasuring(); }, kMeasurementSeconds);
  tour.wait(BPMeasureViewController::kResultScreenDelay);
  tour.settle();
  tour.wait(1);
}

// The monitor switched off: the screen loses it, searches on the button and finds none; switched on again,
// the next search finds it.
const TourStopRegistration kMonitorSearch(190, "monitor search", [](TourGuide& tour) {
  tour.backToHome();
  auto screen = connectedScreen(tour);
  tour.switchMonitor(false);
  if (!waitFor(
          tour, [&] { return !screen->isConnectted(); }, kMonitorWaitSeconds))
    throw std::runtime_error("the measuring screen did not see the monitor go");
  tour.settle();
  tour.snap("measure-not-connected");
  tapOutlet(tour, "bpConnectButton");
  tour.wait(1);
  tour.snap("measure-searching");
  tour.wait(BPMeasureViewController::kSearchSeconds * BPMeasureViewController::kSearchTickSeconds);
  tour.settle();
  auto warning = tour.driver().find("noBPDeviceWarning");
  if (!warning || !tour.driver().isVisible(*warning))
    throw std::runtime_error("the search's end without a monitor was not shown");
  tour.snap("measure-no-monitor");
  tour.switchMonitor(true);
  tapOutlet(tour, "bpConnectButton");
  connectedScreen(tour);
});

const TourStopRegistration kMeasurement(200, "measurement", [](TourGuide& tour) {
  tour.backToHome();
  auto screen = connectedScreen(tour);
  tour.snap("measure-connected");
  tapOutlet(tour, "bpStartMeasureButton");
  auto pressure = tour.driver().find<ui::Label>("pressureLabel");
  waitFor(
      tour, [&] { return pressure && std::atoi(pressure->text().c_str()) >= kCardPicturePressure; },
      kMeasurementSeconds);
  tour.snap("measuring-inflating");
  waitFor(
      tour, [&] { return screen->heartArray().size() >= 120; }, kMeasurementSeconds);
  tour.snap("measuring-wave");
  awaitResult(tour, *screen);
  tour.snap("result-measured");
});

const TourStopRegistration kTypedResult(210, "typed result", [](TourGuide& tour) {
  tour.backToHome();
  auto field = tour.driver().find("addDataTextField");
  if (!field) return;
  tour.driver().tap(*field);
  tour.driver().type(kTypedReading);
  // A tap beside the field puts the keyboard away; the add button is under it.
  tour.driver().tapAt(kBesideTheField);
  tour.settle();
  tour.driver().tapText("添加");
  std::shared_ptr<BPMeasureResult> reading;
  if (auto holder = NXUserDatabaseControllerYQ::getCurrentUser())
    for (const auto& stored : holder->bpMeasureResult())
      if (stored->sys() == 162 && stored->dia() == 102) reading = stored;
  auto home = HomeScreen::sharedHomePage();
  auto result = ScreenRegistry::make("BPReasultViewController",
                                     {{"measureResult", reading}, {"pageFrom", std::string("History")}});
  if (!reading || !result) return;
  home->viewController()->navigationController()->pushViewController(result, true);
  tour.settle();
  tour.wait(1);
  tour.snap("result-level-2");
  // The marks lie below the values: the person scrolls down to them.
  if (auto scroll = tour.driver().find("bpResultScrollView")) tour.driver().drag(*scroll, {0, -300});
  tour.settle();
  for (const char* mark : {"goodButton", "yesButton"})
    if (auto button = tour.driver().find(mark)) tour.driver().tap(*button);
  tour.settle();
  tour.snap("result-marked");
});

// From the sign-in screen: the guest's measuring screen searches only on its button; the result has the
// guest's layout, whose button leads back to the sign-in screen.
const TourStopRegistration kGuestMeasurement(740, "guest measurement", [](TourGuide& tour) {
  tapOutlet(tour, "guestButton");
  tour.snap("measure-guest");
  tapOutlet(tour, "bpConnectButton");
  auto screen = connectedScreen(tour);
  tapOutlet(tour, "bpStartMeasureButton");
  awaitResult(tour, *screen);
  auto login = tour.driver().find("guestLogin");
  if (!login || !tour.driver().isVisible(*login)) throw std::runtime_error("no guest result");
  tour.snap("result-guest");
  tapOutlet(tour, "guestLogin");
});

}  // namespace
