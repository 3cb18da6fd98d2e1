// The tour stops of the Me pages: the Me page, the preferences with the unit page, the measuring guide
// paged to its end (which leaves the tour on the Measure module), and device management.

#include "common/shell/HomeScreen.h"
#include "common/tour/TourStops.h"
#include "platform/ui/tables/TableView.h"
#include "platform/ui/testing/UiDriver.h"

namespace {

void openMePage(TourGuide& tour) {
  tour.backToHome();
  tour.driver().tapText("我的");
  tour.settle();
}

void open(TourGuide& tour, const std::string& row) {
  tour.driver().tapText(row);
  tour.settle();
}

const TourStopRegistration kMePage(510, "me", [](TourGuide& tour) {
  openMePage(tour);
  tour.snap("me");
});

const TourStopRegistration kPreferences(520, "preferences", [](TourGuide& tour) {
  openMePage(tour);
  open(tour, "偏好设置");
  tour.snap("me-preferences");
  open(tour, "血压单位");
  open(tour, "kPa");
  tour.snap("me-unit-kpa");
  // Back to the unit the run started with.
  open(tour, "mmHg");
});

const TourStopRegistration kGuide(530, "measuring guide", [](TourGuide& tour) {
  openMePage(tour);
  open(tour, "测量指导");
  tour.snap("me-guide-1");
  for (int page = 2; page <= 4; ++page) open(tour, "下一步");
  tour.snap("me-guide-4");
  open(tour, "开始测量");
});

const TourStopRegistration kDevices(540, "devices", [](TourGuide& tour) {
  openMePage(tour);
  open(tour, "我的设备");
  tour.snap("me-devices");
  // With the monitor connected, its page with the battery level it answers.
  if (!tour.driver().findByText("已连接")) return;
  open(tour, "已连接");
  tour.wait(2);
  tour.snap("me-device-info");
});

}  // namespace
