// The held answers' transport answers as HTTPS does: a call the application cancelled is never answered, also
// when its answer came while held, and the other calls of the operation still get theirs.

#include "tests/User/HeldAccountAnswers.h"

#include <gtest/gtest.h>

#include "platform/foundation/RunLoop.h"
#include "tests/Cloud4Function/support/LoopbackCloud.h"
#include "tests/support/TestEnvironment.h"

namespace {

class HeldAccountAnswersTest : public nxtest::TestEnvironment {
 protected:
  void SetUp() override {
    TestEnvironment::SetUp();
    sim = nxtest::startAndUseLoopbackCloud(dataDirectory() / "cloud-sim");
    ASSERT_TRUE(sim);
  }
  void TearDown() override {
    runUntilIdle();
    sim->stop();
    TestEnvironment::TearDown();
  }

  // A sign-in of queue 7; `answers` counts the answers it gets.
  std::shared_ptr<CloudTransportCall> signIn(int& answers) {
    return held.send({sim->url() + "/userauthapi/verify.htm", "Un=13800138000&QueueNum=7"},
                     [&answers](const CloudTransportResult&) { ++answers; });
  }
  // Until the cloud has answered `count` sign-ins in all.
  bool answered(std::size_t count) {
    return platform::RunLoop::main().advanceUntil([&] { return held.bodies("verify", "7").size() >= count; },
                                                  60);
  }

  std::unique_ptr<cloudsim::CloudSim> sim;
  accounttest::HeldAccountAnswers held;
};

TEST_F(HeldAccountAnswersTest, AnAnswerHeldForACancelledCallIsNeverHandedOn) {
  held.hold("verify", "7");
  int cancelledAnswers = 0;
  int openAnswers = 0;
  std::shared_ptr<CloudTransportCall> cancelled = signIn(cancelledAnswers);
  std::shared_ptr<CloudTransportCall> open = signIn(openAnswers);
  ASSERT_TRUE(answered(2));
  cancelled->cancel();
  EXPECT_TRUE(held.waiting("verify", "7"));
  held.handOn("verify", "7");
  runUntilIdle();
  EXPECT_EQ(cancelledAnswers, 0);
  EXPECT_EQ(openAnswers, 1);

  // Held for a cancelled call alone, nothing waits.
  held.hold("verify", "7");
  cancelled = signIn(cancelledAnswers);
  ASSERT_TRUE(answered(3));
  cancelled->cancel();
  EXPECT_FALSE(held.waiting("verify", "7"));
  held.handOn("verify", "7");
  runUntilIdle();
  EXPECT_EQ(cancelledAnswers, 0);
}

}  // namespace
