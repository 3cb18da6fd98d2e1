// The tour stops of the history pages: the History module, the blood-pressure list (and its edit mode when
// there are readings) and the pulse list; the tour goes on from the home screen on the History module.

#include "common/shell/HomeScreen.h"
#include "common/tour/TourStops.h"
#include "platform/ui/testing/UiDriver.h"

namespace {

void openList(TourGuide& tour, const char* chartOutlet) {
  if (auto chart = tour.driver().find(chartOutlet)) tour.driver().tap(*chart);
  tour.settle();
}

const TourStopRegistration kHistory(300, "history", [](TourGuide& tour) {
  std::shared_ptr<HomeScreen> home = tour.backToHome();
  if (!home) return;
  home->addHistoryModule();
  home->selectItem(HomePageModuleHistory);
  tour.settle();
  tour.snap("history");

  openList(tour, "bpDrawingView");
  tour.snap("history-bp-list");
  if (tour.driver().tapText("编辑")) {
    tour.settle();
    tour.snap("history-bp-list-editing");
    tour.driver().tapText("完成");
  }
  tour.backToHome();

  openList(tour, "heartRateDrawingView");
  tour.snap("history-pulse-list");
  tour.backToHome();
});

}  // namespace
