#pragma once
// A person at the application's window who measures once: waits for the measuring screen to find the
// simulated KA10L (tapping 连接血压计 once when its own search ends saying it found none), presses the start
// button, picks the account holder when asked who measures, and looks at the result screen. Clicks take the
// window's own input path. Runs on the run loop's real clock from the application's launch and stops the loop
// when it has the result or gives up.

#include <filesystem>
#include <memory>
#include <string>

#include "platform/foundation/RunLoop.h"
#include "platform/ui/frontend/InputRouter.h"
#include "platform/ui/testing/UiDriver.h"

class BPMeasureResult;

class MeasuringPerson {
 public:
  struct Outcome {
    std::shared_ptr<BPMeasureResult> reading;  // null when nothing was measured
    std::string picked;                        // whom the person picked when asked who measures
    std::string failure;                       // why nothing was measured
  };

  // The result screen's picture goes to `resultPicture`.
  explicit MeasuringPerson(std::filesystem::path resultPicture);
  ~MeasuringPerson();
  MeasuringPerson(const MeasuringPerson&) = delete;
  MeasuringPerson& operator=(const MeasuringPerson&) = delete;

  // Comes to the window once the application has finished launching.
  void comeAtLaunch();
  const Outcome& outcome() const { return outcome_; }

 private:
  enum class Step { FindingTheMonitor, Measuring, LookingAtTheResult };

  void look();
  void findTheMonitor();
  void measure();
  void lookAtTheResult();
  bool isShown(const std::string& outlet);
  bool clickOutlet(const std::string& outlet);
  void click(const ui::View& view);
  void finish(const std::string& failure = {});

  std::filesystem::path resultPicture_;
  ui::testing::UiDriver driver_;
  ui::InputRouter input_;
  platform::TimerRef watch_;
  Step step_ = Step::FindingTheMonitor;
  double arrived_ = 0;
  bool connectTapped_ = false;
  Outcome outcome_;
};
