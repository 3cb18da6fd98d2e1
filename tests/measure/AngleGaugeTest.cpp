// The wrist-angle gauge: where its hand turns, and when its "Continue" button grows in and shrinks away.

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "measure/views/KA40AngleDetectiveView.h"
#include "platform/foundation/DeviceFacts.h"
#include "platform/ui/app/Window.h"
#include "platform/ui/controllers/ViewController.h"
#include "platform/ui/testing/UiDriver.h"
#include "platform/ui/views/Button.h"
#include "platform/ui/views/ImageView.h"
#include "tests/support/TestEnvironment.h"

namespace {

class AngleGaugeTest : public nxtest::TestEnvironment {
 protected:
  // Each test gets a visible key window whose root controller's view hosts the gauge.
  void SetUp() override {
    TestEnvironment::SetUp();
    window = std::make_shared<ui::Window>();
    window->makeKeyAndVisible();
    page = std::make_shared<ui::ViewController>();
    window->setRootViewController(page);
    page->view()->setBackgroundColor(ui::Color::whiteColor());
  }
  void TearDown() override {
    window->setHidden(true);
    window.reset();
    TestEnvironment::TearDown();
  }
  std::shared_ptr<KA40AngleDetectiveView> showGauge() {
    // The base view sits at origin (0, 0) in this frame, or at (0, -20) before iOS 7, as the last
    // test checks.
    auto gauge = KA40AngleDetectiveView::make(ui::Rect{0, 20, 320, 548});
    page->view()->addSubview(gauge);
    return gauge;
  }

  std::shared_ptr<ui::Window> window;
  std::shared_ptr<ui::ViewController> page;
  ui::testing::UiDriver driver;
};

TEST_F(AngleGaugeTest, TheButtonShowsFromTenToThirtyDegreesInclusive) {
  struct Case {
    float angle;
    bool shown;
  };
  // Both ends of 10 to 30 count, while just outside, negative and NaN do not. NaN fails every
  // comparison.
  const Case cases[] = {{10, true},
                        {30, true},
                        {20, true},
                        {9.99f, false},
                        {30.01f, false},
                        {-5, false},
                        {std::numeric_limits<float>::quiet_NaN(), false}};
  for (const Case& c : cases) {
    // A fresh gauge per case, so no button or animation carries over between cases.
    auto gauge = showGauge();
    EXPECT_EQ(gauge->rotateHandWithAngle(c.angle), c.shown) << c.angle;
    EXPECT_EQ(gauge->startMeasureButton() != nullptr, c.shown) << c.angle;
    gauge->removeFromSuperview();
  }
}

TEST_F(AngleGaugeTest, TheHandTurnsAnticlockwiseAboutItsPivot) {
  auto gauge = showGauge();
  const auto& hand = gauge->handImageView();
  ASSERT_NE(hand, nullptr);
  const double height = hand->bounds().height();
  // The anchor near the image's bottom left is the pivot, and the position puts it at (102, 193 +
  // height).
  EXPECT_EQ(hand->layer().anchorPoint(), (ui::Point{0.1, 0.95}));
  EXPECT_EQ(hand->layer().position(), (ui::Point{102, 193 + height}));
  gauge->rotateHandWithAngle(20);
  const ui::AffineTransform turned = hand->transform();
  // The test expects an angle of 20 to turn the hand 27 degrees. With y growing downward, the
  // negative sine in b shows the turn is anticlockwise.
  EXPECT_NEAR(turned.b, std::sin(-27 * M_PI / 180), 1e-6);
  EXPECT_NEAR(turned.a, std::cos(27 * M_PI / 180), 1e-6);
  EXPECT_EQ(gauge->baseView()->frame().origin, (ui::Point{0, 0}));
  EXPECT_EQ(gauge->baseView()->frame().size, gauge->angleBackgroundImageView()->frame().size);
}

TEST_F(AngleGaugeTest, AButtonShrinkingAwayIsNotBroughtBack) {
  auto gauge = showGauge();
  EXPECT_TRUE(gauge->rotateHandWithAngle(15));
  // The button is already up, so another in-range angle returns false.
  EXPECT_FALSE(gauge->rotateHandWithAngle(16));
  // Settling finishes the grow-in, leaving the button at the base view's centre with the identity
  // transform.
  driver.settle();
  auto button = gauge->startMeasureButton();
  EXPECT_EQ(button->center(),
            (ui::Point{gauge->baseView()->bounds().width() / 2, gauge->baseView()->bounds().height() / 2}));
  EXPECT_EQ(button->currentTitle(), "继续");
  EXPECT_EQ(button->transform(), ui::AffineTransform::identity());
  driver.screenshot(std::string(NX_MEASURE_RENDERS) + "/angle-gauge-continue.png", 2);

  // Leaving the range starts the shrink. Until kButtonSeconds pass, even an in-range 20 returns
  // false and the same button remains.
  EXPECT_FALSE(gauge->rotateHandWithAngle(40));
  advance(0.2);
  EXPECT_FALSE(gauge->rotateHandWithAngle(41));
  EXPECT_FALSE(gauge->rotateHandWithAngle(20));
  EXPECT_EQ(gauge->startMeasureButton(), button);
  advance(KA40AngleDetectiveView::kButtonSeconds);
  EXPECT_EQ(gauge->startMeasureButton(), nullptr);
  EXPECT_EQ(button->superview(), nullptr);
  // Once the old button is removed, an in-range angle shows a new one.
  EXPECT_TRUE(gauge->rotateHandWithAngle(20));
}

TEST_F(AngleGaugeTest, BeforeIOS7TheGaugeSitsTwentyPointsHigher) {
  platform::DeviceFacts facts = platform::DeviceFacts::current();
  // Only the system version changes; the other current facts are kept.
  facts.systemVersion = "6.1";
  platform::DeviceFacts::set(facts);
  EXPECT_EQ(showGauge()->baseView()->frame().origin, (ui::Point{0, -20}));
}

}  // namespace
