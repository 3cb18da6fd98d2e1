/*
 * Tests how touches reach controls and gesture recognizers through the driver and through raw
 * TouchDelivery calls, using a window whose panel holds a single button. The panel sits at y 100
 * in window coordinates, so the button covers x 100 to 220 and y 150 to 194, and its centre is
 * (160, 172). The button's actions append their event names to `events`, and each test checks that
 * list for the order in which the control fired. Long presses run on a virtual clock that the test
 * moves forward with advance().
 */
#include <gtest/gtest.h>

#include "platform/ui/events/GestureRecognizer.h"
#include "platform/ui/events/TouchDelivery.h"
#include "platform/ui/views/Button.h"
#include "platform/ui/views/PageControl.h"
#include "platform/ui/views/Switch.h"
#include "tests/ui/UiTestSupport.h"

namespace {

using namespace ui;

class TouchTest : public uitest::UiTest {
 protected:
  void SetUp() override {
    UiTest::SetUp();
    // The panel's frame is in window coordinates, and every point in these tests is a window
    // point.
    panel = std::make_shared<View>(Rect(0, 100, 320, 200));
    button = std::make_shared<Button>(ButtonType::System, Rect(100, 50, 120, 44));
    button->setTitle("开始测量");
    button->addAction(ControlEvent::TouchUpInside, [this](Control&) { events.push_back("touchUpInside"); });
    button->addAction(ControlEvent::TouchDown, [this](Control&) { events.push_back("touchDown"); });
    panel->addSubview(button);
    showContent(panel);
  }
  std::shared_ptr<View> panel;
  std::shared_ptr<Button> button;
  std::vector<std::string> events;
};

TEST_F(TouchTest, TapAtTheCentreFiresTouchUpInsideAndATapOutsideDoesNot) {
  EXPECT_TRUE(driver.tap(*button));
  EXPECT_EQ(events, (std::vector<std::string>{"touchDown", "touchUpInside"}));
  EXPECT_FALSE(button->isHighlighted());

  events.clear();
  // Both points lie inside the panel, so they reach the panel but miss the button.
  driver.tapAt({90, 172});   // just left of the button, inside the panel
  driver.tapAt({160, 140});  // just above it
  EXPECT_TRUE(events.empty());

  button->setEnabled(false);
  // driver.tap still returns true, even though the disabled button fires no action.
  EXPECT_TRUE(driver.tap(*button));  // the disabled button still takes the touch ...
  EXPECT_TRUE(events.empty());       // ... and does nothing with it
}

TEST_F(TouchTest, DraggingFarOffEndsOutside) {
  button->addAction(ControlEvent::TouchUpOutside, [this](Control&) { events.push_back("touchUpOutside"); });
  // The touch starts at the button centre and then moves far below it. That drops the highlight,
  // so the release counts as TouchUpOutside and not as TouchUpInside.
  TouchDelivery::began({160, 172});
  TouchDelivery::moved({160, 400});
  EXPECT_FALSE(button->isHighlighted());
  TouchDelivery::ended({160, 400});
  EXPECT_EQ(events, (std::vector<std::string>{"touchDown", "touchUpOutside"}));
}

TEST_F(TouchTest, ATapRecognizerOnTheSuperviewYieldsToTheButtonButTakesOtherTaps) {
  int panelTaps = 0;
  panel->addGestureRecognizer(
      std::make_shared<TapGestureRecognizer>([&](GestureRecognizer&) { ++panelTaps; }));
  driver.tap(*button);
  EXPECT_EQ(panelTaps, 0);
  EXPECT_EQ(events.back(), "touchUpInside");
  // Window point (20, 120) lies inside the panel but outside the button, so the panel's recognizer
  // gets this tap.
  driver.tapAt({20, 120});
  EXPECT_EQ(panelTaps, 1);
}

TEST_F(TouchTest, ARecognizerOnTheViewCancelsItsTouchesUnlessToldToLetThemThrough) {
  auto tap = std::make_shared<TapGestureRecognizer>([&](GestureRecognizer&) { events.push_back("tap"); });
  button->addGestureRecognizer(tap);
  button->addAction(ControlEvent::TouchCancel, [this](Control&) { events.push_back("touchCancel"); });
  driver.tap(*button);
  // By default the recognizer cancels the button's touch before the tap action runs, so
  // TouchCancel replaces TouchUpInside.
  EXPECT_EQ(events, (std::vector<std::string>{"touchDown", "touchCancel", "tap"}));

  events.clear();
  tap->setCancelsTouchesInView(false);
  driver.tap(*button);
  // With cancelling turned off, the button finishes its own sequence after the recognizer fires.
  EXPECT_EQ(events, (std::vector<std::string>{"touchDown", "tap", "touchUpInside"}));
}

TEST_F(TouchTest, LongPressBeginsAfterItsDurationOnTheVirtualClock) {
  std::vector<GestureRecognizer::State> states;
  auto press = std::make_shared<LongPressGestureRecognizer>(
      [&](GestureRecognizer& r) { states.push_back(r.state()); });
  panel->addGestureRecognizer(press);
  TouchDelivery::began({20, 120});
  // At 0.4 s nothing has begun yet, and by 0.6 s the press has begun, so the required duration
  // lies between the two.
  advance(0.4);
  EXPECT_TRUE(states.empty());
  advance(0.2);
  EXPECT_EQ(states, (std::vector{GestureRecognizer::State::Began}));
  TouchDelivery::ended({20, 120});
  EXPECT_EQ(states.back(), GestureRecognizer::State::Ended);

  states.clear();
  driver.tapAt({20, 120});
  // The touch has already ended, so letting time pass cannot start a long press.
  advance(1);
  EXPECT_TRUE(states.empty());
  driver.longPress(*panel, 0.6);
  EXPECT_EQ(states, (std::vector{GestureRecognizer::State::Began, GestureRecognizer::State::Ended}));
}

TEST_F(TouchTest, SwipesAreRecognizedOnlyInTheirDirections) {
  struct Case {
    SwipeDirection allowed;
    SwipeDirection made;
    bool recognized;
  };
  for (const Case& c : {Case{SwipeDirection::Right, SwipeDirection::Right, true},
                        Case{SwipeDirection::Right, SwipeDirection::Left, false},
                        Case{SwipeDirection::Left | SwipeDirection::Up, SwipeDirection::Up, true},
                        Case{SwipeDirection::Down, SwipeDirection::Right, false}}) {
    int swipes = 0;
    auto swipe = std::make_shared<SwipeGestureRecognizer>([&](GestureRecognizer&) { ++swipes; });
    swipe->setDirection(c.allowed);
    panel->addGestureRecognizer(swipe);
    // The 1×1 view gives the driver a place to start the swipe inside the panel, at window y 200.
    auto start = std::make_shared<View>(Rect(20, 100, 1, 1));
    panel->addSubview(start);
    driver.swipe(*start, c.made);
    EXPECT_EQ(swipes, c.recognized ? 1 : 0) << static_cast<int>(c.allowed) << " " << static_cast<int>(c.made);
    // Each case removes both its recognizer and its start view, so no recognizer from an earlier
    // case can count the next swipe.
    panel->removeGestureRecognizer(swipe.get());
    start->removeFromSuperview();
  }
}

TEST_F(TouchTest, SwitchAndPageControlChangeValueOnTap) {
  auto toggle = std::make_shared<Switch>(Rect(10, 150, 0, 0));
  auto pages = std::make_shared<PageControl>(Rect(100, 150, 120, 37));
  pages->setNumberOfPages(3);
  int changes = 0;
  toggle->addAction(ControlEvent::ValueChanged, [&](Control&) { ++changes; });
  pages->addAction(ControlEvent::ValueChanged, [&](Control&) { ++changes; });
  panel->addSubview(toggle);
  panel->addSubview(pages);

  driver.tap(*toggle);
  EXPECT_TRUE(toggle->isOn());
  // The page control spans window x 100 to 220 and y 250 to 287. Point (210, 268) is right of its
  // centre at x 160, so each tap moves one page forward.
  driver.tapAt({210, 268});  // right half: next page
  driver.tapAt({210, 268});
  driver.tapAt({210, 268});  // already on the last page: nothing
  EXPECT_EQ(pages->currentPage(), 2);
  // The count of three is made up of one change from the switch and two page changes, since 0 to 1
  // to 2 each change the page and the third tap changes nothing.
  EXPECT_EQ(changes, 3);
}

}  // namespace
