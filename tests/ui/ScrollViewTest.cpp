// Scroll views driven by a finger: paging, gliding, springing back from the edges, animated offsets and the
// delegate's story of each; scroll views inside scroll views; controls inside them; a tap on the status bar.

#include <gtest/gtest.h>

#include "platform/foundation/RunLoop.h"
#include "platform/ui/app/Application.h"
#include "platform/ui/controllers/ViewController.h"
#include "platform/ui/events/TouchDelivery.h"
#include "platform/ui/scroll/ScrollView.h"
#include "platform/ui/views/Button.h"
#include "tests/ui/UiTestSupport.h"

namespace {

using namespace ui;

class RecordingScrollDelegate : public ScrollViewDelegate {
 public:
  void scrollViewDidScroll(ScrollView& view) override { offsets.push_back(view.contentOffset()); }
  void scrollViewWillBeginDragging(ScrollView&) override { events.push_back("willBeginDragging"); }
  void scrollViewDidEndDragging(ScrollView&, bool decelerate) override {
    events.push_back(decelerate ? "didEndDragging decelerating" : "didEndDragging");
  }
  void scrollViewWillBeginDecelerating(ScrollView&) override { events.push_back("willBeginDecelerating"); }
  void scrollViewDidEndDecelerating(ScrollView& view) override {
    events.push_back("didEndDecelerating");
    restedAt.push_back(view.contentOffset());
  }
  void scrollViewDidEndScrollingAnimation(ScrollView& view) override {
    events.push_back("didEndScrollingAnimation");
    restedAt.push_back(view.contentOffset());
  }
  std::vector<std::string> events;
  std::vector<Point> offsets;
  std::vector<Point> restedAt;
};

class ScrollViewTest : public uitest::UiTest {
 protected:
  std::shared_ptr<ScrollView> makeScrollView(Rect frame, Size content) {
    auto scroll = std::make_shared<ScrollView>(frame);
    scroll->setContentSize(content);
    scroll->setDelegate(delegate);
    showContent(scroll);
    driver.settle();
    return scroll;
  }
  std::shared_ptr<RecordingScrollDelegate> delegate = std::make_shared<RecordingScrollDelegate>();
};

TEST_F(ScrollViewTest, APagedViewReportsThePageItComesToRestOn) {
  auto carousel = makeScrollView({0, 100, 320, 150}, {1280, 150});
  carousel->setPagingEnabled(true);
  struct Case {
    const char* what;
    std::function<void()> gesture;
    double page;
  };
  std::vector<Case> cases = {
      {"a flick to the left turns one page", [&] { driver.swipe(*carousel, SwipeDirection::Left, 100); }, 1},
      {"a slow drag under half a page falls back",
       [&] {
         driver.drag(*carousel, {-120, 0});
       },
       1},
      {"a slow drag over half a page goes on",
       [&] {
         driver.drag(*carousel, {-200, 0});
       },
       2},
      {"a long flick still turns only one page", [&] { driver.swipe(*carousel, SwipeDirection::Left, 300); },
       3},
      {"the last page is the end", [&] { driver.swipe(*carousel, SwipeDirection::Left, 100); }, 3},
      {"a flick to the right turns back", [&] { driver.swipe(*carousel, SwipeDirection::Right, 100); }, 2},
  };
  for (const Case& c : cases) {
    delegate->restedAt.clear();
    c.gesture();
    driver.settle();
    EXPECT_EQ(carousel->contentOffset(), (Point{c.page * 320, 0})) << c.what;
    ASSERT_EQ(delegate->restedAt.size(), 1u) << c.what;
    EXPECT_EQ(delegate->restedAt.front(), (Point{c.page * 320, 0})) << c.what;
  }
}

TEST_F(ScrollViewTest, TheDelegateHearsADragThatGlidesToRest) {
  auto scroll = makeScrollView({0, 64, 320, 400}, {320, 2000});
  driver.swipe(*scroll, SwipeDirection::Up, 100);
  // The content went on moving after the finger lifted, frame by frame.
  ASSERT_EQ(delegate->events.size(), 3u);
  EXPECT_EQ(delegate->events[0], "willBeginDragging");
  EXPECT_EQ(delegate->events[1], "didEndDragging decelerating");
  EXPECT_EQ(delegate->events[2], "willBeginDecelerating");
  double lifted = scroll->contentOffset().y;
  std::size_t movesAtLift = delegate->offsets.size();
  driver.settle();
  EXPECT_EQ(delegate->events.back(), "didEndDecelerating");
  EXPECT_GT(scroll->contentOffset().y, lifted + 50);
  EXPECT_GT(delegate->offsets.size(), movesAtLift + 5);
  EXPECT_EQ(delegate->restedAt.back(), scroll->contentOffset());
}

TEST_F(ScrollViewTest, ContentPulledPastAnEdgeFollowsAtHalfTheDistanceAndSpringsBack) {
  auto scroll = makeScrollView({0, 64, 320, 400}, {320, 2000});
  TouchDelivery::began({160, 200});
  for (int y = 210; y <= 300; y += 10) TouchDelivery::moved({160, static_cast<double>(y)});
  // The finger went 100 points down; past the top the content follows half of it.
  EXPECT_DOUBLE_EQ(scroll->contentOffset().y, -50);
  EXPECT_TRUE(scroll->isDragging());
  platform::RunLoop::main().advance(0.2);
  TouchDelivery::ended({160, 300});
  EXPECT_EQ(delegate->events.back(), "willBeginDecelerating");
  driver.settle();
  EXPECT_EQ(scroll->contentOffset(), (Point{0, 0}));
  EXPECT_EQ(delegate->events.back(), "didEndDecelerating");

  // Without bouncing the content stops at the edge.
  scroll->setBounces(false);
  driver.drag(*scroll, {0, 100});
  EXPECT_EQ(delegate->offsets.back(), (Point{0, 0}));
}

TEST_F(ScrollViewTest, AnAnimatedOffsetMovesOverTimeAndAnnouncesItsEnd) {
  auto scroll = makeScrollView({0, 64, 320, 400}, {320, 2000});
  scroll->setContentOffset({0, 600}, true);
  platform::RunLoop::main().advance(0.15);
  double halfway = scroll->contentOffset().y;
  EXPECT_GT(halfway, 100);
  EXPECT_LT(halfway, 500);
  driver.settle();
  EXPECT_EQ(scroll->contentOffset(), (Point{0, 600}));
  EXPECT_EQ(delegate->events, std::vector<std::string>{"didEndScrollingAnimation"});

  delegate->events.clear();
  scroll->setContentOffset({0, 100});
  EXPECT_EQ(scroll->contentOffset(), (Point{0, 100}));
  EXPECT_EQ(delegate->offsets.back(), (Point{0, 100}));
  driver.settle();
  EXPECT_TRUE(delegate->events.empty());

  // Scrolling a rectangle into view moves only as far as needed.
  scroll->scrollRectToVisible({0, 700, 320, 50}, false);
  EXPECT_EQ(scroll->contentOffset(), (Point{0, 350}));
  scroll->scrollRectToVisible({0, 1990, 320, 100}, false);
  EXPECT_EQ(scroll->contentOffset(), (Point{0, 1600}));
}

TEST_F(ScrollViewTest, AButtonInsideTakesTapsButADragScrollsInstead) {
  auto scroll = makeScrollView({0, 64, 320, 400}, {320, 2000});
  auto button = std::make_shared<Button>(ButtonType::System, Rect{20, 20, 280, 100});
  button->setTitle("按钮");
  int taps = 0, cancels = 0;
  button->addAction(ControlEvent::TouchUpInside, [&](Control&) { ++taps; });
  button->addAction(ControlEvent::TouchCancel, [&](Control&) { ++cancels; });
  scroll->addSubview(button);

  EXPECT_TRUE(driver.tap(*button));
  EXPECT_EQ(taps, 1);
  driver.drag(*button, {0, -150});
  EXPECT_EQ(taps, 1);
  EXPECT_EQ(cancels, 1);
  EXPECT_EQ(scroll->contentOffset(), (Point{0, 150}));

  // Scrolling switched off: the drag is the button's.
  scroll->setContentOffset({0, 0});
  scroll->setScrollEnabled(false);
  driver.drag(*button, {0, 30});
  EXPECT_EQ(scroll->contentOffset(), (Point{0, 0}));
  EXPECT_EQ(taps, 2);
}

TEST_F(ScrollViewTest, AHorizontalCarouselInsideAVerticalPageLetsVerticalDragsThrough) {
  auto page = makeScrollView({0, 64, 320, 400}, {320, 1000});
  auto carousel = std::make_shared<ScrollView>(Rect{0, 0, 320, 150});
  carousel->setContentSize({960, 150});
  carousel->setPagingEnabled(true);
  page->addSubview(carousel);

  driver.drag(*carousel, {0, -100});
  EXPECT_EQ(page->contentOffset(), (Point{0, 100}));
  EXPECT_EQ(carousel->contentOffset(), (Point{0, 0}));

  page->setContentOffset({0, 0});
  driver.swipe(*carousel, SwipeDirection::Left, 100);
  driver.settle();
  EXPECT_EQ(carousel->contentOffset(), (Point{320, 0}));
  EXPECT_EQ(page->contentOffset(), (Point{0, 0}));
}

// A page scrolled so that a button lies under the status bar. A tap on the bar touches nothing under it: it
// brings the frontmost scroll view that scrolls to top back to its top, animated, passing over the ones in
// front that are hidden, off the screen, told not to, or move only sideways. Below the bar, or with the bar
// hidden, the button takes the tap.
TEST_F(ScrollViewTest, ATapOnTheStatusBarScrollsTheFrontmostScrollViewToItsTopAndTouchesNothingUnderIt) {
  auto page = makeScrollView({0, 0, 320, 568}, {320, 2000});
  auto button = std::make_shared<Button>(ButtonType::System, Rect{20, 495, 280, 30});
  button->setTitle("头像");
  int taps = 0;
  button->addAction(ControlEvent::TouchUpInside, [&](Control&) { ++taps; });
  page->addSubview(button);
  auto carousel = std::make_shared<ScrollView>(Rect{0, 600, 320, 150});
  carousel->setContentSize({960, 150});
  page->addSubview(carousel);
  auto passedOver = [&](Rect frame, double offset) {
    auto other = std::make_shared<ScrollView>(frame);
    other->setContentSize({320, 2000});
    other->setContentOffset({0, offset});
    page->superview()->addSubview(other);
    return other;
  };
  auto hidden = passedOver({0, 0, 320, 568}, 300);
  hidden->setHidden(true);
  auto offScreen = passedOver({320, 0, 320, 568}, 400);
  auto notToTop = passedOver({0, 400, 320, 100}, 200);
  notToTop->setScrollsToTop(false);
  page->setContentOffset({0, 500});
  ASSERT_EQ(driver.frameOnScreen(*button), (Rect{20, -5, 280, 30}));

  EXPECT_FALSE(driver.tap(*button)) << "the button under the status bar takes the tap";
  EXPECT_EQ(taps, 0);
  platform::RunLoop::main().advance(0.15);
  EXPECT_GT(page->contentOffset().y, 100);
  EXPECT_LT(page->contentOffset().y, 400);
  driver.settle();
  EXPECT_EQ(page->contentOffset(), (Point{0, 0}));
  EXPECT_EQ(delegate->events, std::vector<std::string>{"didEndScrollingAnimation"});
  EXPECT_EQ(carousel->contentOffset(), (Point{0, 0}));
  EXPECT_EQ(hidden->contentOffset().y, 300);
  EXPECT_EQ(offScreen->contentOffset().y, 400);
  EXPECT_EQ(notToTop->contentOffset().y, 200);

  page->setContentOffset({0, 500});
  driver.tapAt({160, 22});
  EXPECT_EQ(taps, 1) << "just below the status bar";
  ui::Application::shared().setStatusBarHidden(true);
  EXPECT_TRUE(driver.tap(*button));
  EXPECT_EQ(taps, 2);
  EXPECT_EQ(page->contentOffset(), (Point{0, 500}));
}

// A list scrolled down, then a screen presented over it with its own list at the top. A full-screen one
// covers the list: a tap on the status bar leaves it where it is, however the front list lies, and reaches
// it again once that screen is gone. One presented over the full screen leaves the list in sight, and the
// tap passes on to it.
TEST_F(ScrollViewTest, AStatusBarTapLeavesAListUnderAFullScreenPresentationWhereItIs) {
  auto list = makeScrollView({0, 0, 320, 568}, {320, 3000});
  struct Case {
    ModalPresentationStyle style;
    double coveredListAfterTap;
  } cases[] = {{ModalPresentationStyle::FullScreen, 800}, {ModalPresentationStyle::OverFullScreen, 0}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.style == ModalPresentationStyle::FullScreen ? "full screen" : "over full screen");
    list->setContentOffset({0, 800});
    auto front = std::make_shared<ViewController>();
    front->setModalPresentationStyle(c.style);
    auto frontList = std::make_shared<ScrollView>(Rect{0, 0, 320, 568});
    frontList->setContentSize({320, 2000});
    front->view()->addSubview(frontList);
    window->rootViewController()->presentViewController(front, true, {});
    driver.settle();

    driver.tapAt({160, 10});
    driver.settle();
    EXPECT_EQ(list->contentOffset().y, c.coveredListAfterTap);

    list->setContentOffset({0, 800});
    frontList->setContentOffset({0, 300});
    driver.tapAt({160, 10});
    driver.settle();
    EXPECT_EQ(frontList->contentOffset().y, 0);
    EXPECT_EQ(list->contentOffset().y, 800);

    front->dismissViewController(true, {});
    driver.settle();
    driver.tapAt({160, 10});
    driver.settle();
    EXPECT_EQ(list->contentOffset().y, 0);
  }
}

}  // namespace
