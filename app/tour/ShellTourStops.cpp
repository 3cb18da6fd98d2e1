// The tour stops of the application shell: the splash at launch, the home screen after the silent sign-in,
// and each of its four modules; the tour goes on from the Measure module.

#include "app/home/HomePageViewController.h"
#include "common/tour/TourStops.h"
#include "platform/ui/testing/UiDriver.h"

namespace {

void tapModule(TourGuide& tour, HomePageModule module) {
  auto home = HomePageViewController::sharedHomePage();
  tour.driver().tap(*home->tabBar()->viewForItem(home->itemFor(module).get()));
  tour.settle();
}

const TourStopRegistration kSplash(100, "splash", [](TourGuide& tour) { tour.snap("splash"); });

const TourStopRegistration kHome(110, "home", [](TourGuide& tour) {
  tour.wait(3.0);
  tour.settle();
  tour.wait(1.0);
  tour.snap("home-measure");
});

const TourStopRegistration kModules(120, "modules", [](TourGuide& tour) {
  tapModule(tour, HomePageModuleHistory);
  tour.snap("home-history");
  tapModule(tour, HomePageModuleLearn);
  tour.snap("home-discover");
  tapModule(tour, HomePageModuleSetting);
  tour.snap("home-me");
  tapModule(tour, HomePageModuleMeasure);
});

}  // namespace
