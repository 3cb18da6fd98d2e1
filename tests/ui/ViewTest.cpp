/*
 * Tests view geometry, which covers how frame, centre, bounds, transform and anchor relate to one
 * another. It also tests converting points between views, subview ordering with tag lookup and
 * move hooks, hit testing, autoresizing, and which views get drawn. Each case works out its
 * expected rectangles by hand from the frames it sets up. CountingView records how many times it
 * draws, so the last test can see which views the renderer visited.
 */
#include <gtest/gtest.h>

#include <numbers>

#include "platform/ui/render/Renderer.h"
#include "platform/ui/views/View.h"
#include "tests/ui/UiTestSupport.h"

namespace {

using namespace ui;

class ViewTest : public uitest::UiTest {};

// Counts how often it is asked to draw itself.
class CountingView : public View {
 public:
  explicit CountingView(const Rect& frame) : View(frame) {}
  void draw(GraphicsContext&, const Rect&) override { ++draws; }
  int draws = 0;
};

TEST_F(ViewTest, FrameFollowsCentreBoundsTransformAndAnchor) {
  auto view = std::make_shared<View>(Rect(10, 20, 100, 50));
  // The centre is the frame origin plus half the size: 10 + 50 = 60 and 20 + 25 = 45.
  EXPECT_EQ(view->center(), (Point{60, 45}));

  view->setTransform(AffineTransform::scale(0.5, 0.5));
  // The view scales about its centre (60, 45), so the 50×25 frame starts at 60 − 25 = 35 and 45 −
  // 12.5 = 32.5, while the bounds keep their untransformed size.
  EXPECT_EQ(view->frame(), (Rect{35, 32.5, 50, 25}));
  EXPECT_EQ(view->bounds().size, (Size{100, 50}));

  view->setTransform(AffineTransform::identity());
  // The anchor moves, the position stays: the frame moves.
  view->layer().setAnchorPoint({0, 0});
  EXPECT_EQ(view->frame(), (Rect{60, 45, 100, 50}));
  // The view now rotates a quarter turn about its top-left point (60, 45). Its 100×50 box then
  // covers x 10 to 60 and y 45 to 145.
  view->setTransform(AffineTransform::rotation(std::numbers::pi / 2));
  Rect turned = view->frame();
  EXPECT_NEAR(turned.minX(), 10, 1e-9);
  EXPECT_NEAR(turned.minY(), 45, 1e-9);
  EXPECT_NEAR(turned.width(), 50, 1e-9);
}

TEST_F(ViewTest, PointsConvertThroughOffsetsBoundsOriginsAndTransforms) {
  auto outer = std::make_shared<View>(Rect(10, 10, 200, 200));
  auto inner = std::make_shared<View>(Rect(20, 30, 100, 100));
  outer->addSubview(inner);
  window->addSubview(outer);
  // The offsets add up, so 10 + 20 = 30 and 10 + 30 = 40.
  EXPECT_EQ(inner->convertPointTo({0, 0}, nullptr), (Point{30, 40}));

  outer->setBounds({0, 15, 200, 200});  // scrolled down by 15
  // A bounds origin of y 15 shifts every subview up by 15, so 40 becomes 25.
  EXPECT_EQ(inner->convertPointTo({0, 0}, nullptr), (Point{30, 25}));

  inner->setTransform(AffineTransform::scale(2, 2));
  Point p = inner->convertPointTo({50, 50}, nullptr);  // the centre stays put
  // Scaling keeps the centre (50, 50) at outer point (70, 80). Subtracting the bounds offset gives
  // (70, 65), and adding outer's origin gives (80, 75).
  EXPECT_EQ(p, (Point{80, 75}));
  EXPECT_EQ(inner->convertPointFrom(p, nullptr), (Point{50, 50}));
  // Outer point (10, 10) is (−60, −70) from inner's centre. Halved, that is (−30, −35), and adding
  // the local centre (50, 50) gives (20, 15).
  EXPECT_EQ(inner->convertPointFrom({10, 10}, outer.get()), (Point{20, 15}));
}

TEST_F(ViewTest, SubviewOrderTagsAndHooks) {
  struct Hooked : View {
    std::vector<std::string>* events;
    explicit Hooked(std::vector<std::string>* e) : events(e) {}
    void didMoveToWindow() override { events->push_back(window() ? "inWindow" : "outOfWindow"); }
    void didMoveToSuperview() override { events->push_back(superview() ? "inSuperview" : "outOfSuperview"); }
  };
  std::vector<std::string> events;
  auto parent = std::make_shared<View>();
  auto a = std::make_shared<View>(), b = std::make_shared<View>();
  auto c = std::make_shared<Hooked>(&events);
  parent->addSubview(a);
  parent->addSubview(b);
  // Inserting at index 1 puts c between a and b.
  parent->insertSubview(c, 1);
  EXPECT_EQ(parent->subviews(), (std::vector<std::shared_ptr<View>>{a, c, b}));
  parent->bringSubviewToFront(a.get());
  parent->sendSubviewToBack(b.get());
  // Bringing a to the front gives c, b, a, and then sending b to the back gives b, c, a.
  EXPECT_EQ(parent->subviews(), (std::vector<std::shared_ptr<View>>{b, c, a}));
  parent->insertSubviewAbove(b, c.get());
  EXPECT_EQ(parent->subviews(), (std::vector<std::shared_ptr<View>>{c, b, a}));

  // Depth first, in subview order, the view itself first.
  auto deep = std::make_shared<View>();
  deep->setTag(7);
  c->addSubview(deep);
  b->setTag(7);
  // c's subtree is searched before b, so the deeper view found first is the one returned.
  EXPECT_EQ(parent->viewWithTag(7), deep);
  parent->setTag(7);
  EXPECT_EQ(parent->viewWithTag(7), parent);

  window->addSubview(parent);
  c->removeFromSuperview();
  // Joining a parent outside any window fires only the superview hook, and the window hook fires
  // later when the parent is added to the window. When c is removed, it leaves the window before
  // it leaves its superview.
  EXPECT_EQ(events, (std::vector<std::string>{"inSuperview", "inWindow", "outOfWindow", "outOfSuperview"}));
  EXPECT_EQ(c->superview(), nullptr);
  EXPECT_EQ(deep->window(), nullptr);
}

TEST_F(ViewTest, HitTestingSkipsWhatCannotTakeTouches) {
  auto panel = std::make_shared<View>(Rect(0, 100, 320, 100));
  auto child = std::make_shared<View>(Rect(10, 10, 50, 50));
  auto overhang = std::make_shared<View>(Rect(10, 90, 50, 50));  // half outside the panel
  panel->addSubview(child);
  panel->addSubview(overhang);
  window->addSubview(panel);

  EXPECT_EQ(window->hitTest({20, 120}), child);
  EXPECT_EQ(window->hitTest({20, 195}), overhang);
  // Point (20, 230) lies below the panel's bottom edge at 200, so hit testing never reaches the
  // overhang there, even though the panel does not clip.
  EXPECT_EQ(window->hitTest({20, 230}), window);  // the overhang outside the panel cannot be hit

  struct Case {
    const char* name;
    std::function<void(View&)> change;
  };
  for (const Case& c :
       std::initializer_list<Case>{{"hidden", [](View& v) { v.setHidden(true); }},
                                   {"transparent", [](View& v) { v.setAlpha(0); }},
                                   {"no interaction", [](View& v) { v.setUserInteractionEnabled(false); }}}) {
    SCOPED_TRACE(c.name);
    c.change(*child);
    EXPECT_EQ(window->hitTest({20, 120}), panel);
    // All three properties are reset, so each case starts with a child that can be hit.
    child->setHidden(false), child->setAlpha(1), child->setUserInteractionEnabled(true);
  }
}

TEST_F(ViewTest, AutoresizingSharesTheChangeAmongFlexibleParts) {
  auto parent = std::make_shared<View>(Rect(0, 0, 300, 300));
  auto stretch = std::make_shared<View>(Rect(10, 10, 280, 50));
  stretch->setAutoresizingMask(Autoresizing::FlexibleWidth);
  auto pinnedRight = std::make_shared<View>(Rect(250, 100, 40, 40));
  pinnedRight->setAutoresizingMask(Autoresizing::FlexibleLeftMargin | Autoresizing::FlexibleBottomMargin);
  auto fixed = std::make_shared<View>(Rect(10, 200, 40, 40));
  for (auto& v : {stretch, pinnedRight, fixed}) parent->addSubview(v);

  // The parent grows by 100 in width and 50 in height. The flexible width takes the whole 100, so
  // 280 becomes 380. The flexible left margin takes it for pinnedRight, so 250 becomes 350, and
  // the flexible bottom margin absorbs the height change, so y stays at 100. The fixed view does
  // not move.
  parent->setFrame({0, 0, 400, 350});
  EXPECT_EQ(stretch->frame(), (Rect{10, 10, 380, 50}));
  EXPECT_EQ(pinnedRight->frame(), (Rect{350, 100, 40, 40}));
  EXPECT_EQ(fixed->frame(), (Rect{10, 200, 40, 40}));
}

// Only what can show is drawn: views outside a clipping ancestor or the window are skipped, but a view that
// does not clip still draws those of its subviews that show.
TEST_F(ViewTest, OnlyViewsThatCanShowAreDrawn) {
  auto content = std::make_shared<View>(Rect(0, 0, 320, 568));
  auto clipping = std::make_shared<View>(Rect(0, 0, 100, 100));
  clipping->setClipsToBounds(true);
  content->addSubview(clipping);
  auto add = [](View& parent, const Rect& frame) {
    auto view = std::make_shared<CountingView>(frame);
    parent.addSubview(view);
    return view;
  };
  auto inside = add(*clipping, {10, 10, 20, 20});
  auto straddling = add(*clipping, {90, 90, 20, 20});
  auto outside = add(*clipping, {150, 10, 20, 20});
  auto farParent = add(*clipping, {200, 200, 10, 10});      // does not clip ...
  // The child's window position is 200 − 195 = 5, so it lies inside `clipping` even though its
  // parent lies outside.
  auto shownChild = add(*farParent, {-195, -195, 20, 20});  // ... and this child lies within `clipping`
  auto belowWindow = add(*content, {0, 600, 20, 20});
  auto clippingOutside = add(*content, {150, 150, 10, 10});
  clippingOutside->setClipsToBounds(true);
  // This child lands at the window origin but lies outside its clipping parent's 10×10 bounds, so
  // it is not drawn.
  auto clippedAway = add(*clippingOutside, {-150, -150, 20, 20});
  showContent(content);

  // The content is 320×568, so the view at y 600 lies outside the window.
  renderScreen();
  EXPECT_EQ(inside->draws, 1);
  EXPECT_EQ(straddling->draws, 1);
  EXPECT_EQ(shownChild->draws, 1);
  EXPECT_EQ(clippingOutside->draws, 1);
  EXPECT_EQ(outside->draws, 0);
  EXPECT_EQ(farParent->draws, 0);
  EXPECT_EQ(belowWindow->draws, 0);
  EXPECT_EQ(clippedAway->draws, 0);
}

}  // namespace
