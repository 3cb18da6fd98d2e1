/*
 * Drives view and layer animations on a virtual clock: animate blocks set model values at once
 * while presentation values move over the duration, and completion or stop handlers report whether
 * an animation reached its end. Time moves only through advance and runUntilIdle, so every
 * expected value follows from the durations given.
 */
#include <gtest/gtest.h>

#include "platform/ui/animation/Animator.h"
#include "platform/ui/views/View.h"
#include "tests/ui/UiTestSupport.h"

namespace {

using namespace ui;

// Every test gets a 100 by 100 box at the window's origin; record appends one flag per completion
// call, so completions shows both how many completions arrived and whether each finished.
class AnimationTest : public uitest::UiTest {
 protected:
  void SetUp() override {
    UiTest::SetUp();
    box = std::make_shared<View>(Rect(0, 0, 100, 100));
    window->addSubview(box);
  }
  std::shared_ptr<View> box;
  std::vector<bool> completions;
  std::function<void(bool)> record = [this](bool finished) { completions.push_back(finished); };
};

TEST_F(AnimationTest, CompletesAtItsDurationOnTheVirtualClock) {
  View::animate(
      0.5, 0, AnimationCurve::Linear,
      [&] {
        box->setFrame({100, 0, 100, 100});
        box->setAlpha(0.5);
      },
      record);
  // The model takes the new values at once; the screen shows them moving.
  EXPECT_EQ(box->frame().minX(), 100);
  EXPECT_EQ(box->presentationCenter().x, 50);

  advance(0.25);
  // A quarter second into a half-second linear run is half way: centre 50 to 150 gives 100, and
  // alpha 1 to 0.5 gives 0.75.
  EXPECT_DOUBLE_EQ(box->presentationCenter().x, 100);
  EXPECT_DOUBLE_EQ(box->presentationAlpha(), 0.75);
  EXPECT_TRUE(completions.empty());
  EXPECT_TRUE(Animator::shared().hasRunningAnimations());

  // 0.25 plus 0.2499 stops just short of the 0.5 duration, so the completion must wait for the
  // last 0.0001.
  advance(0.2499);
  EXPECT_TRUE(completions.empty());
  advance(0.0001);
  EXPECT_EQ(completions, std::vector<bool>{true});
  EXPECT_EQ(box->presentationCenter().x, 150);
  EXPECT_FALSE(Animator::shared().hasRunningAnimations());
}

TEST_F(AnimationTest, DelayHoldsTheStartAndRemovalReportsUnfinished) {
  View::animate(
      1, 0.5, AnimationCurve::EaseInOut,
      [&] {
        box->setCenter({250, 50});
      },
      record);
  // The 0.5 delay holds the presentation at 50 although the model centre is already 250.
  advance(0.4);
  EXPECT_EQ(box->presentationCenter().x, 50);
  advance(0.6);  // half way through the movement: the ease in/out curve is symmetric
  EXPECT_NEAR(box->presentationCenter().x, 150, 1e-6);

  // Removal snaps the presentation to the model value; the completion reports false, and advancing
  // past the old end adds no second report.
  box->layer().removeAllAnimations();
  EXPECT_EQ(box->presentationCenter().x, 250);
  runUntilIdle();
  EXPECT_EQ(completions, std::vector<bool>{false});
  advance(2);
  EXPECT_EQ(completions.size(), 1u);
}

TEST_F(AnimationTest, InstantAnimationsCompleteAtTheNextTurnAndChangesOutsideBlocksAreNotAnimated) {
  Animator::shared().setInstant(true);
  View::animate(
      10, [&] { box->setAlpha(0); }, record);
  // Instant mode jumps the presentation to the end value at once, yet the completion still waits
  // for the next run loop turn.
  EXPECT_EQ(box->presentationAlpha(), 0);
  EXPECT_TRUE(completions.empty());
  runUntilIdle();
  EXPECT_EQ(completions, std::vector<bool>{true});

  Animator::shared().setInstant(false);
  box->setAlpha(1);
  EXPECT_EQ(box->presentationAlpha(), 1);
}

TEST_F(AnimationTest, KeyedLayerAnimationRepeatsAndReportsItsStop) {
  std::vector<bool> stops;
  BasicAnimation sweep;
  sweep.keyPath = "transform.translation.y";
  sweep.toValue = 208;
  sweep.duration = 2;
  sweep.repeatCount = 2;
  sweep.onStop = [&](bool finished) { stops.push_back(finished); };
  box->layer().addAnimation("LineAnimation", sweep);
  EXPECT_EQ(box->layer().animationKeys(), std::vector<std::string>{"LineAnimation"});
  // Three seconds is one second into the second two-second cycle, so half of 208, which is 104.
  EXPECT_DOUBLE_EQ(sweep.valueAfter(3), 104);
  advance(4);
  EXPECT_EQ(stops, std::vector<bool>{true});
  EXPECT_TRUE(box->layer().animationKeys().empty());

  sweep.repeatCount = BasicAnimation::kForever;
  box->layer().addAnimation("LineAnimation", sweep);
  advance(100);
  EXPECT_TRUE(box->hasRunningAnimations());
  box->layer().removeAnimation("LineAnimation");
  EXPECT_EQ(stops, (std::vector<bool>{true, false}));
}

TEST_F(AnimationTest, CrossDissolveFadesTheOldPictureIntoTheNewOne) {
  box->setBackgroundColor(Color::redColor());
  View::transition(
      box, 1, TransitionStyle::CrossDissolve, [&] { box->setBackgroundColor(Color::blueColor()); }, record);
  EXPECT_EQ(box->backgroundColor(), Color::blueColor());

  advance(0.5);
  Color middle = driver.screenshot(1)->pixelColor(50, 50);
  EXPECT_NEAR(middle.red, 0.5, 0.1);
  EXPECT_NEAR(middle.blue, 0.5, 0.1);
  EXPECT_TRUE(completions.empty());

  advance(0.5);
  EXPECT_EQ(completions, std::vector<bool>{true});
  EXPECT_EQ(driver.screenshot(1)->pixelColor(50, 50), Color::blueColor());
}

}  // namespace
