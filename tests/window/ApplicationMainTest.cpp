// The program's entry into the toolkit, headless: the application runs on the run loop's real clock with
// what was queued on that clock before the launch (the start-up readies the radio, whose first state comes
// on the loop's next turn, and sets the device layer's timers before it launches the application).

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/foundation/RunLoop.h"
#include "platform/ui/frontend/ApplicationMain.h"
#include "tests/support/TestEnvironment.h"

namespace {

// Longer than anything the tests queue.
constexpr double kLimitSeconds = 5;

// Stops the run loop `seconds` after the launch, whatever ran.
class StoppingDelegate : public ui::ApplicationDelegate {
 public:
  explicit StoppingDelegate(double seconds) : seconds_(seconds) {}
  bool didFinishLaunching(const platform::Value&) override {
    platform::RunLoop::main().scheduleTimer(seconds_, false,
                                            [](platform::Timer&) { platform::RunLoop::main().stop(); });
    return true;
  }

 private:
  double seconds_;
};

int runHeadless(double stopAfterSeconds) {
  ui::ApplicationMainOptions options;
  options.headless = true;
  return ui::applicationMain(std::make_shared<StoppingDelegate>(stopAfterSeconds), options);
}

class ApplicationMainTest : public nxtest::TestEnvironment {};

TEST_F(ApplicationMainTest, WhatTheStartUpQueuedOnTheRealClockRunsOnceTheApplicationRuns) {
  platform::RunLoop& loop = platform::RunLoop::main();
  loop.resetReal();  // as a program starts
  std::vector<std::string> ran;
  loop.post([&] { ran.push_back("posted"); });
  loop.perform(&ran, "delayed", platform::Value(), 0.01,
               [&](const platform::Value&) { ran.push_back("delayed"); });
  platform::TimerRef timer = loop.scheduleTimer(0.02, false, [&](platform::Timer&) {
    ran.push_back("timer");
    loop.stop();
  });
  EXPECT_EQ(runHeadless(kLimitSeconds), 0);
  EXPECT_EQ(ran, (std::vector<std::string>{"posted", "delayed", "timer"}));
}

TEST_F(ApplicationMainTest, OnTheVirtualClockItSwitchesToRealTime) {
  platform::RunLoop& loop = platform::RunLoop::main();
  ASSERT_TRUE(loop.isVirtual());
  EXPECT_EQ(runHeadless(0.01), 0);
  EXPECT_FALSE(loop.isVirtual());
}

}  // namespace
