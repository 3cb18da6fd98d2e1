// The tour stop of sharing: the newest reading (the measuring stops leave one) on the result screen, its
// share sheet on both pages and the mail composer with the summary and the picture attached; the tour goes
// on from the home screen.

#include <memory>
#include <string>

#include "BPHistory/share/CustomEditSheet.h"
#include "common/shell/HomeScreen.h"
#include "common/shell/ScreenRegistry.h"
#include "common/tour/TourStops.h"
#include "platform/ui/controllers/NavigationController.h"
#include "platform/ui/controllers/ViewController.h"
#include "platform/ui/scroll/ScrollView.h"
#include "platform/ui/testing/UiDriver.h"
#include "platform/ui/views/Button.h"
#include "store/NXCommDataController.h"
#include "store/model/MemberUser.h"

namespace {

constexpr char kResultScreen[] = "BPReasultViewController";

const TourStopRegistration kShare(310, "share", [](TourGuide& tour) {
  std::shared_ptr<HomeScreen> home = tour.backToHome();
  std::shared_ptr<BPMeasureResult> reading = NXCommDataController::getBPNewestInfo();
  if (!home || !reading) return;
  auto result = ScreenRegistry::make(kResultScreen, {{"measureResult", reading},
                                                     {"memberUser", std::shared_ptr<MemberUser>()},
                                                     {"pageFrom", std::string("History")}});
  auto navigation = home->viewController()->navigationController();
  if (!result || !navigation) return;
  navigation->pushViewController(result, true);
  tour.settle();

  ui::testing::UiDriver& driver = tour.driver();
  auto shareButton = driver.find("shareButton");
  if (!shareButton) return;
  driver.tap(*shareButton);
  tour.settle();
  tour.snap("share-sheet");
  auto sheets = driver.findAll<CustomEditSheet>();
  if (sheets.empty()) return;
  auto scroll = sheets.front()->baseScrollView();
  scroll->setContentOffset({scroll->bounds().size.width, 0});
  tour.settle();
  tour.snap("share-sheet-page-2");

  // The mail icon is the fifth; its caption below is a plain label.
  constexpr std::size_t kMailIcon = 4;
  const auto& icons = sheets.front()->buttonArray();
  if (icons.size() <= kMailIcon) return;
  driver.tap(*icons[kMailIcon]);
  tour.settle();
  tour.snap("share-mail");
  // As a person would: the composer is cancelled, so the tour goes on from the home screen, not over it.
  driver.tapText("取消");
  tour.settle();
  tour.backToHome();
});

}  // namespace
