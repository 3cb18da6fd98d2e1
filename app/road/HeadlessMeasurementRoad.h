#pragma once
// The road of one measurement without a display, driven through the real screens: the home screen in an
// offscreen window with the measure module up, which asks for the health-store and location permissions,
// searches for the KA10L and, once the monitor is connected, measures as a person would start it (for the
// current person when the account has family members); the result is saved, exported and queued by the
// screen and shown on the result screen. Runs on the main run loop.

#include <cstdint>
#include <functional>
#include <memory>
#include <string>

#include "measure/run/MeasurementSaving.h"
#include "platform/foundation/RunLoop.h"
#include "platform/ui/controllers/NavigationController.h"
#include "store/model/BPMeasureResult.h"

class BPMeasureViewController;

namespace ui {
class Window;
}

class HeadlessMeasurementRoad : public std::enable_shared_from_this<HeadlessMeasurementRoad>,
                                public ui::NavigationControllerDelegate {
 public:
  struct Outcome {
    std::shared_ptr<BPMeasureResult> reading;  // null when nothing was saved
    int errorCode = 0;                         // the driver's error code, 0 for a result
    MeasuringMonitor monitor;
  };
  using Finished = std::function<void(const Outcome& outcome)>;

  // Starts the road; `finished` is called once, on the main queue, when the result screen is laid out or the
  // measurement failed.
  static std::shared_ptr<HeadlessMeasurementRoad> start(Finished finished);
  ~HeadlessMeasurementRoad() override;

  void willShowViewController(ui::NavigationController& navigation, ui::ViewController& screen,
                              bool animated) override;

 private:
  struct Key {
    explicit Key() = default;
  };

 public:
  HeadlessMeasurementRoad(Key, Finished finished);

 private:
  static constexpr double kWatchSeconds = 0.05;

  void showHomeScreen();
  void watch();
  void startMeasuring();
  void finish(Outcome outcome);

  Finished finished_;
  std::shared_ptr<ui::Window> window_;
  std::weak_ptr<BPMeasureViewController> screen_;
  platform::TimerRef watcher_;
  bool started_ = false;
};
