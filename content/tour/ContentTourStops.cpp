// The tour stops of the health content screens: from the Discover tab the morning tips' list, an article's
// web page and a preset article's native page; then the healthy-food grid, which no screen opens, pushed as
// a later screen would push it. The tour goes on from the home screen.

#include "common/shell/HomeScreen.h"
#include "common/tour/TourStops.h"
#include "content/articles/PresetArticles.h"
#include "content/food/HealthFoodViewController.h"
#include "content/support/ContentPages.h"
#include "platform/ui/controllers/NavigationController.h"
#include "platform/ui/testing/UiDriver.h"

namespace {

// Time for a page to arrive from the loopback cloud.
constexpr double kPageLoadSeconds = 2;

void goBack(TourGuide& tour) {
  std::shared_ptr<HomeScreen> home = HomeScreen::existingHomePage();
  if (!home) return;
  if (auto navigation = home->viewController()->navigationController()) navigation->popViewController(true);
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
  tour.snap("discover-tips-list");

  // The newest downloaded article, first in the table, opens as a web page.
  if (auto row = tour.driver().find("myTableView")) {
    tour.driver().tapAt(row->convertPointTo({160, 40}, nullptr));
    tour.settle();
    tour.wait(kPageLoadSeconds);
    tour.snap("discover-web-page");
    goBack(tour);
  }
  // A preset article opens natively.
  if (tour.driver().tapText(preset_articles::getYSZDTitleTextAndSizeArray().front())) {
    tour.settle();
    tour.snap("discover-native-article");
    goBack(tour);
  }
  tour.backToHome();
});

const TourStopRegistration kFoodGrid(410, "healthy-food grid", [](TourGuide& tour) {
  if (!tour.backToHome()) return;
  content_pages::push(std::make_shared<HealthFoodViewController>());
  tour.settle();
  tour.snap("food-grid");
  tour.backToHome();
});

}  // namespace
