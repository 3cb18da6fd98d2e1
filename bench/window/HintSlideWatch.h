#pragma once
// A person at the window who starts one measurement and watches the measuring hint slide: waits for the
// measuring screen to find the simulated KA10L, clicks the start button through the window's input path,
// then looks at the slide's tick count every 10 ms until the hint has left the window (its slide of 18,056
// ticks done) or the measurement ended first, and stops the run loop. Gives up after a time a person would
// wait.

#include <functional>
#include <memory>
#include <string>

#include "platform/foundation/RunLoop.h"
#include "platform/ui/frontend/InputRouter.h"
#include "platform/ui/testing/UiDriver.h"

class HintSlideWatch {
 public:
  struct Slide {
    double startedAt = -1;  // run-loop seconds of the click that started the measurement
    double endedAt = -1;    // the last look that found the hint sliding, or the one that found it gone
    int ticks = 0;          // the ticks the slide reached by then
    bool done = false;      // whether the slide ended before the measurement did
    std::string failure;
  };

  // `onStart` runs at the click that starts the slide, `onEnd` when its end is seen.
  HintSlideWatch(std::function<void()> onStart, std::function<void()> onEnd);
  ~HintSlideWatch();
  HintSlideWatch(const HintSlideWatch&) = delete;
  HintSlideWatch& operator=(const HintSlideWatch&) = delete;

  void begin();
  const Slide& slide() const { return slide_; }

 private:
  void look();
  void startWhenConnected();
  void watchTheHint();
  void finish(const std::string& failure = {});

  std::function<void()> onStart_;
  std::function<void()> onEnd_;
  ui::testing::UiDriver driver_;
  ui::InputRouter input_;
  platform::TimerRef watch_;
  double began_ = 0;
  Slide slide_;
};
