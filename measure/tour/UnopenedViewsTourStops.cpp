// The tour stop of the measuring views that no screen opens, each shown on a page of its own over the
// home screen: the wrist-angle gauge with its "Continue" button, the numbered-frame animation halfway, and
// the triple-measurement panel idle, with its mode bar, with its interval panel, measuring, and checking
// whether a series measurement may start now.

#include <cmath>

#include "common/shell/HomeScreen.h"
#include "common/tour/TourStops.h"
#include "measure/triple/NXBPMeasureTestView.h"
#include "measure/views/BPSequenceImage.h"
#include "measure/views/KA40AngleDetectiveView.h"
#include "platform/foundation/Value.h"
#include "platform/ui/controllers/NavigationController.h"
#include "platform/ui/testing/UiDriver.h"
#include "platform/ui/views/Button.h"

namespace {

constexpr float kWristAngle = 18;
constexpr ui::Rect kFramesFrame{100, 200, 120, 120};
constexpr float kFrameSeconds = 0.1f;
constexpr int kFramesShown = 15;
constexpr int kCuffPressure = 148;
constexpr int kWaveSamples = 70;

// A plain page pushed over the home screen, holding `view`.
void showOnAPage(TourGuide& tour, const std::shared_ptr<ui::View>& view) {
  auto home = tour.backToHome();
  if (!home) throw std::runtime_error("no home screen");
  auto page = std::make_shared<ui::ViewController>();
  page->view()->setBackgroundColor(ui::Color::whiteColor());
  view->setFrame(view->frame().size.isEmpty() ? page->view()->bounds() : view->frame());
  page->view()->addSubview(view);
  home->viewController()->navigationController()->pushViewController(page, false);
  tour.settle();
}

// A pulse wave: a steep rise, a slow fall and a notch, once every 17 samples.
platform::Array pulseWave(int count) {
  platform::Array samples;
  for (int i = 0; i < count; ++i) {
    const double phase = (i % 17) / 17.0;
    samples.emplace_back(40 + 70 * std::exp(-std::pow((phase - 0.2) / 0.08, 2)) +
                         18 * std::exp(-std::pow((phase - 0.5) / 0.1, 2)));
  }
  return samples;
}

const TourStopRegistration kUnopenedViews(290, "measuring views", [](TourGuide& tour) {
  auto gauge = KA40AngleDetectiveView::make();
  showOnAPage(tour, gauge);
  gauge->rotateHandWithAngle(kWristAngle);
  tour.settle();
  tour.snap("angle-gauge");

  auto frames = std::make_shared<BPSequenceImage>(nullptr, "bp_testanimation_", 0, 29, kFrameSeconds);
  frames->setFrame(kFramesFrame);
  showOnAPage(tour, frames);
  frames->startSequenceAnimating();
  tour.wait(kFramesShown * kFrameSeconds);
  tour.snap("frame-animation");

  auto panel = NXBPMeasureTestView::make({}, {});
  showOnAPage(tour, panel);
  tour.snap("triple-idle");
  panel->loadThirdMeasurmentView();
  panel->changeTripleMeasurment();
  tour.settle();
  tour.snap("triple-series");
  panel->thirdMeasurmentView()->removeFromSuperview();
  panel->loadThirdMeasurmentTimingView();
  tour.settle();
  tour.snap("triple-interval");

  panel = NXBPMeasureTestView::make({}, {});
  showOnAPage(tour, panel);
  panel->startMeasureAnimating();
  panel->dataOfPressure({platform::Value(kCuffPressure)});
  panel->dataWithOutHeart(pulseWave(kWaveSamples), 1);
  tour.settle();
  tour.snap("triple-measuring");
  // What the check says depends on the hour the tour runs at: an alert, or nothing in the morning window.
  panel->isCanThirdMeasure();
  tour.settle();
  tour.snap("triple-check");
  // Its one button, whatever the string table calls it.
  if (tour.driver().topAlert()) tour.driver().pressAlertButton(0);
  tour.backToHome();
});

}  // namespace
