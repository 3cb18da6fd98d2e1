// The controller's layout helper: a view's attribute tied to the same attribute of an item plus a constant,
// applied when the view's superview lays out, which it does again whenever the item moves or is resized.

#include <gtest/gtest.h>

#include <functional>

#include "platform/ui/views/View.h"
#include "store/NXCommDataController.h"
#include "tests/support/TestEnvironment.h"

namespace storetest {
namespace {

using Attribute = ui::LayoutAttribute;
using Controller = NXCommDataController;
using ui::Rect;
using ui::View;

// A superview placed away from the root's origin, holding a sibling item and the view to constrain.
class ViewConstraintTest : public nxtest::TestEnvironment {
 protected:
  void SetUp() override {
    TestEnvironment::SetUp();
    root->addSubview(superview);
    superview->addSubview(item);
    superview->addSubview(view);
  }
  std::shared_ptr<View> root = std::make_shared<View>(Rect(0, 0, 320, 568));
  std::shared_ptr<View> superview = std::make_shared<View>(Rect(5, 20, 320, 480));
  std::shared_ptr<View> item = std::make_shared<View>(Rect(40, 100, 200, 60));
  std::shared_ptr<View> view = std::make_shared<View>(Rect(0, 0, 50, 30));
};

TEST_F(ViewConstraintTest, TheViewTakesTheItemsAttributePlusTheConstantWhenTheSuperviewLaysOut) {
  struct Case {
    Attribute attribute;
    bool toSuperview;  // else to the sibling item
    Rect frame;
  };
  // The constant is 10 throughout; the superview's own attributes are read in its bounds (0, 0, 320, 480).
  const Case cases[] = {
      {Attribute::Left, false, {50, 0, 50, 30}},    {Attribute::Right, false, {200, 0, 50, 30}},
      {Attribute::Top, false, {0, 110, 50, 30}},    {Attribute::Bottom, true, {0, 460, 50, 30}},
      {Attribute::Width, false, {0, 0, 210, 30}},   {Attribute::Height, true, {0, 0, 50, 490}},
      {Attribute::CenterX, true, {145, 0, 50, 30}}, {Attribute::CenterY, false, {0, 125, 50, 30}}};
  for (const Case& c : cases) {
    SCOPED_TRACE(static_cast<int>(c.attribute));
    auto fresh = std::make_shared<View>(Rect(0, 0, 50, 30));
    superview->addSubview(fresh);
    const std::shared_ptr<View>& target = c.toSuperview ? superview : item;
    auto constraint = Controller::addConstraintWithView(fresh, c.attribute, 10, target);
    ASSERT_TRUE(constraint);
    EXPECT_EQ(superview->constraints().back(), constraint);
    EXPECT_EQ(constraint->firstItem(), fresh);
    EXPECT_EQ(constraint->secondItem(), target);
    EXPECT_EQ(constraint->secondAttribute(), c.attribute);
    EXPECT_EQ(constraint->multiplier(), 1.0);
    EXPECT_EQ(fresh->frame(), Rect(0, 0, 50, 30)) << "before the superview lays out";
    superview->layoutIfNeeded();
    EXPECT_EQ(fresh->frame(), c.frame);
  }
  EXPECT_EQ(superview->constraints().size(), std::size(cases));
}

TEST_F(ViewConstraintTest, TheConstraintsHoldAtEveryLayoutAndASizeComesBeforeACentre) {
  // Added centre first: the centre still places the view at the width it is given.
  Controller::addConstraintWithView(view, Attribute::CenterX, 0, superview);
  Controller::addConstraintWithView(view, Attribute::Width, -100, item);
  Controller::addConstraintWithView(view, Attribute::Top, 5, item);
  superview->layoutIfNeeded();
  EXPECT_EQ(view->frame(), Rect(110, 105, 100, 30));

  item->setFrame({40, 200, 260, 60});
  superview->setNeedsLayout();
  superview->layoutIfNeeded();
  EXPECT_EQ(view->frame(), Rect(80, 205, 160, 30));

  // A view without a superview gets its constraint, held by nobody.
  auto loose = std::make_shared<View>(Rect(0, 0, 10, 10));
  auto constraint = Controller::addConstraintWithView(loose, Attribute::Left, 3, item);
  EXPECT_EQ(constraint->firstItem(), loose);
  EXPECT_EQ(superview->constraints().size(), 3u);
}

// Nobody asks the superview to lay out again: the item's change is enough.
TEST_F(ViewConstraintTest, MovingOrResizingTheItemBringsTheViewAlongAtTheNextLayout) {
  struct Case {
    const char* change;
    std::function<void(View& item)> apply;
    Rect frame;
  };
  // The view takes the item's width less 100, its top plus 5 and its centre; the item starts at
  // (40, 100, 200, 60), which puts the view at (90, 105, 100, 30).
  const Case cases[] = {{"moved",
                         [](View& item) {
                           item.setFrame({60, 200, 200, 60});
                         },
                         {110, 205, 100, 30}},
                        {"resized",
                         [](View& item) {
                           item.setFrame({40, 100, 260, 60});
                         },
                         {90, 105, 160, 30}},
                        {"centred anew",
                         [](View& item) {
                           item.setCenter({200, 300});
                         },
                         {150, 275, 100, 30}},
                        {"bounds narrowed",
                         [](View& item) {
                           item.setBounds({0, 0, 150, 60});
                         },
                         {115, 105, 50, 30}},
                        {"stretched",
                         [](View& item) { item.setTransform(ui::AffineTransform::scale(1.5, 1)); },
                         {40, 105, 200, 30}}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.change);
    auto movable = std::make_shared<View>(Rect(40, 100, 200, 60));
    auto follower = std::make_shared<View>(Rect(0, 0, 50, 30));
    superview->addSubview(movable);
    superview->addSubview(follower);
    Controller::addConstraintWithView(follower, Attribute::Width, -100, movable);
    Controller::addConstraintWithView(follower, Attribute::Top, 5, movable);
    Controller::addConstraintWithView(follower, Attribute::CenterX, 0, movable);
    superview->layoutIfNeeded();
    ASSERT_EQ(follower->frame(), Rect(90, 105, 100, 30));

    c.apply(*movable);
    superview->layoutIfNeeded();
    EXPECT_EQ(follower->frame(), c.frame);
  }
}

}  // namespace
}  // namespace storetest
