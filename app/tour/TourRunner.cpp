#include "app/tour/TourRunner.h"

#include <cstdio>

#include "app/demo/DemoAccountServices.h"
#include "app/window/ApplicationStart.h"
#include "common/shell/HomeScreen.h"
#include "common/shell/ScreenRegistry.h"
#include "common/tour/TourStops.h"
#include "platform/foundation/RunLoop.h"
#include "platform/ui/app/Application.h"
#include "platform/ui/app/Window.h"
#include "platform/ui/controllers/NavigationController.h"
#include "platform/ui/testing/UiDriver.h"
#include "store/NXUserDatabaseControllerYQ.h"
#include "tools/monitor-sim/ka10l/SimulatedKA10L.h"

namespace {

constexpr double kCloudTimeLimitSeconds = 20;
// Pictures at twice the points: sharp enough to read every text, small enough to look through quickly.
constexpr double kPictureScale = 2;

class Tour : public TourGuide {
 public:
  Tour(std::filesystem::path directory, std::shared_ptr<monitorsim::SimulatedKA10L> monitor)
      : directory_(std::move(directory)), monitor_(std::move(monitor)) {}

  ui::testing::UiDriver& driver() override { return driver_; }

  void snap(const std::string& name) override {
    driver_.settle();
    char number[16];
    std::snprintf(number, sizeof number, "%02d-", ++pictures_);
    std::filesystem::path file = directory_ / (number + name + ".png");
    if (!driver_.screenshot(file, kPictureScale)) {
      std::fprintf(stderr, "tour: could not write %s\n", file.c_str());
      failed_ = true;
      return;
    }
    std::printf("  %s\n", file.filename().c_str());
  }

  void wait(double seconds) override {
    platform::RunLoop& loop = platform::RunLoop::main();
    loop.runUntilIdle();
    loop.advance(seconds);
    loop.runUntilIdle();
  }

  void settle() override { driver_.settle(); }

  std::shared_ptr<HomeScreen> backToHome() override {
    std::shared_ptr<HomeScreen> home = HomeScreen::sharedHomePage();
    if (!home) return nullptr;
    if (auto window = ui::Application::shared().keyWindow()) {
      if (auto root = window->rootViewController(); root && root->presentedViewController())
        root->dismissViewController(false);
    }
    if (auto navigation = home->viewController()->navigationController())
      navigation->popToViewController(home->viewController().get(), false);
    driver_.settle();
    return home;
  }

  void switchMonitor(bool on) override {
    if (on) {
      monitor_->powerOn();
    } else {
      monitor_->powerOff();
    }
  }

  bool failed() const { return failed_; }

 private:
  std::filesystem::path directory_;
  std::shared_ptr<monitorsim::SimulatedKA10L> monitor_;
  ui::testing::UiDriver driver_;
  int pictures_ = 0;
  bool failed_ = false;
};

}  // namespace

int runTour(const std::filesystem::path& directory, const monitorsim::KA10LMeasurementScript& measurement) {
  std::error_code error;
  std::filesystem::create_directories(directory, error);
  if (error) {
    std::fprintf(stderr, "tour: cannot make %s: %s\n", directory.c_str(), error.message().c_str());
    return 1;
  }
  DemoStart start = prepareDemoStart(kCloudTimeLimitSeconds, measurement);
  if (!start.failure.empty()) {
    std::fprintf(stderr, "tour: the demo's account could not be signed in: %s\n", start.failure.c_str());
    return 1;
  }
  // Once the application has its sign-in screen the tour starts as a phone on which nobody is signed in:
  // the demo's account is known to the cloud and signs in through that screen.
  if (ScreenRegistry::has("NXUserLogAndRegisterViewController"))
    NXUserDatabaseControllerYQ::setCurrentUser("0");
  // The WeChat and Xiaomi sign-ins lead through the real road, as in the window.
  installDemoAccountServices();
  launchApplication();
  Tour tour(directory, start.monitor);
  std::printf("Tour of the screens, pictures in %s:\n", directory.c_str());
  for (const TourStop& stop : TourStops::inOrder()) {
    try {
      stop.visit(tour);
    } catch (const std::exception& failure) {
      std::fprintf(stderr, "tour: stop \"%s\" failed: %s\n", stop.name.c_str(), failure.what());
      return 1;
    }
    // An alert left up would cover every later screen, and their stops would find nothing to tap.
    if (tour.driver().topAlert()) {
      std::fprintf(stderr, "tour: stop \"%s\" left an alert on the screen\n", stop.name.c_str());
      return 1;
    }
  }
  ui::Application::shared().terminate();
  return tour.failed() ? 1 : 0;
}
