// A signal heard on the main run loop: the handler only counts, the block runs on the loop once for all the
// signals since it last ran, whichever thread the signal reached, and the former action returns afterwards.

#include "platform/foundation/SignalWatch.h"

#include <gtest/gtest.h>

#include <csignal>
#include <thread>

#include "platform/foundation/RunLoop.h"
#include "tests/support/TestEnvironment.h"

namespace {

using platform::RunLoop;

class SignalWatchTest : public nxtest::TestEnvironment {
 protected:
  void SetUp() override {
    TestEnvironment::SetUp();
    formerAction_ = std::signal(SIGUSR1, SIG_IGN);
  }
  void TearDown() override {
    std::signal(SIGUSR1, formerAction_);
    TestEnvironment::TearDown();
  }

 private:
  void (*formerAction_)(int) = SIG_DFL;
};

TEST_F(SignalWatchTest, SignalsAreHeardOnTheMainLoopOnceForAllThatArrivedAndTheFormerActionReturns) {
  std::vector<bool> heardOnMainThread;
  {
    platform::SignalWatch watch(SIGUSR1,
                                [&] { heardOnMainThread.push_back(RunLoop::main().isMainThread()); });
    std::raise(SIGUSR1);
    std::raise(SIGUSR1);
    EXPECT_TRUE(heardOnMainThread.empty()) << "the handler does no work";
    runUntilIdle();
    EXPECT_EQ(heardOnMainThread, std::vector<bool>{true});

    std::thread([] { std::raise(SIGUSR1); }).join();
    runUntilIdle();
    runUntilIdle();
    EXPECT_EQ(heardOnMainThread, (std::vector<bool>{true, true}));
  }
  struct sigaction now {};
  ::sigaction(SIGUSR1, nullptr, &now);
  EXPECT_EQ(now.sa_handler, SIG_IGN);
}

}  // namespace
