// The tour stops of the health content screens: from the Discover tab the morning tips' list, an article's
// web page and a preset article's native page; then the healthy-food grid, which no screen opens, pushed as
// a later screen would push it. The tour goes on from the home screen.

#include "common/shell/HomeScreen.h"
#include "common/shell/PushedPage.h"
#include "common/tour/TourStops.h"
#include "content/articles/ImageScrollViewController.h"
#include "content/food/HealthFoodViewController.h"
#include "platform/ui/controllers/NavigationController.h"
#include "platform/ui/testing/UiDriver.h"

namespace {

// Time for a page to arrive from the loopback cloud.
constexpr double kPageLoadSeconds = 2;

std::shared_ptr<ui::NavigationController> navigation() {
  std::shared_ptr<HomeScreen> home = HomeScreen::existingHomePage();
  return home ? home->viewController()->navigationController() : nullptr;
}

void goBack(TourGuide& tour) {
  if (auto stack = navigation()) stack->popViewController(true);
  tour.settle();
}

// Taps the list's row as a person would, scrolled into sight first.
void tapRow(TourGuide& tour, const ImageScrollViewController& list, std::size_t row) {
  auto table = list.myTableView();
  ui::Rect rect = table->rectForRowAtIndexPath({0, static_cast<int>(row)});
  list.rootScrollView()->scrollRectToVisible(table->convertRectTo(rect, list.rootScrollView().get()), false);
  tour.driver().tapAt(table->convertPointTo({rect.midX(), rect.midY()}, nullptr));
  tour.settle();
}

const TourStopRegistration kArticles(400, "articles", [](TourGuide& tour) {
  std::shared_ptr<HomeScreen> home = tour.backToHome();
  if (!home) return;
  home->addLearnModule();
  home->selectItem(HomePageModuleLearn);
  tour.settle();
  tour.driver().tapText("养生早点");
  tour.settle();
  auto stack = navigation();
  auto list =
      std::dynamic_pointer_cast<ImageScrollViewController>(stack ? stack->topViewController() : nullptr);
  if (!list || list->dataMArr().empty()) return;
  tour.snap("discover-tips-list");

  // The newest downloaded article, first in the table, opens as a web page.
  tapRow(tour, *list, 0);
  tour.wait(kPageLoadSeconds);
  tour.snap("discover-web-page");
  goBack(tour);
  // The presets come last; the first of them opens natively.
  tapRow(tour, *list, list->dataMArr().size() - 4);
  tour.snap("discover-native-article");
  goBack(tour);
  tour.backToHome();
});

const TourStopRegistration kFoodGrid(410, "healthy-food grid", [](TourGuide& tour) {
  if (!tour.backToHome()) return;
  pushPage(std::make_shared<HealthFoodViewController>());
  tour.settle();
  tour.snap("food-grid");
  tour.backToHome();
});

}  // namespace
