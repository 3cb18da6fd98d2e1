// The family pages' wait for the cloud: its overlay ends with the answer, with the bound (then the page's
// own ending runs) or with the page.

#include <gtest/gtest.h>

#include "family/support/CloudWait.h"
#include "platform/foundation/Configuration.h"
#include "platform/ui/alerts/ProgressOverlay.h"
#include "platform/ui/app/Window.h"
#include "tests/support/TestEnvironment.h"

namespace {

// Each test gets a visible key window, where overlayShown looks for the progress overlay.
class CloudWaitTest : public nxtest::TestEnvironment {
 protected:
  void SetUp() override {
    TestEnvironment::SetUp();
    window = std::make_shared<ui::Window>();
    window->makeKeyAndVisible();
  }
  bool overlayShown() const { return ui::ProgressOverlay::findOn(window) != nullptr; }
  std::shared_ptr<ui::Window> window;
};

TEST_F(CloudWaitTest, TheOverlayEndsWithTheAnswerTheBoundOrTheOwner) {
  platform::Configuration::shared().set("cloud.tokenWaitLimitSeconds", 10);
  platform::Configuration::shared().set("cloud.requestTimeoutSeconds", 5);
  // The bound is derived from both settings; with 10 and 5 it must come to 20 s.
  EXPECT_EQ(CloudWait::limitSeconds(), 20);
  int timedOut = 0;

  CloudWait answered;
  answered.begin("Uploading...", [&] { ++timedOut; });
  EXPECT_TRUE(overlayShown());
  EXPECT_EQ(ui::ProgressOverlay::findOn(window)->labelText(), "Uploading...");
  EXPECT_TRUE(answered.end());
  // end answers true only while a wait is open, so a second end gets false.
  EXPECT_FALSE(answered.end());

  CloudWait unanswered;
  unanswered.begin("", [&] {
    ++timedOut;
    // Inside the ending the wait already reports that it is over.
    EXPECT_FALSE(unanswered.isWaiting());
  });
  advance(19);
  EXPECT_EQ(timedOut, 0);
  advance(1);
  EXPECT_EQ(timedOut, 1);

  {
    CloudWait owned;
    owned.begin("", [&] { ++timedOut; });
  }
  // owned was destroyed at the end of its block, so even 31 s later its ending never runs and the
  // count stays 1.
  advance(30);
  EXPECT_EQ(timedOut, 1);
  advance(1);
  EXPECT_FALSE(overlayShown());
}

}  // namespace
