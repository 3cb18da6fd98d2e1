// The entry being edited stays in sight while the keyboard is up, on whatever screen: the scroll view around
// it scrolls it between the navigation bar and the keyboard, and lets the content reach past the keys; a
// screen without one lifts its content just enough. What a screen moves itself counts, and everything goes
// back when the keyboard goes.

#include <gtest/gtest.h>

#include "platform/foundation/NotificationCenter.h"
#include "platform/ui/bars/NavigationBar.h"
#include "platform/ui/controllers/NavigationController.h"
#include "platform/ui/keyboard/KeyboardHost.h"
#include "platform/ui/scroll/ScrollView.h"
#include "platform/ui/text/TextField.h"
#include "tests/ui/UiTestSupport.h"

namespace {

using namespace ui;

// Where the keys begin: the plain keyboard, without an accessory.
constexpr double kKeyboardTop = 568 - KeyboardHost::kKeyboardHeight;
constexpr double kBarBottom = 64;

class KeyboardAvoidanceTest : public uitest::UiTest {
 protected:
  // A screen under a navigation bar; its view fills the window, under the bar.
  void SetUp() override {
    UiTest::SetUp();
    screen = std::make_shared<ViewController>();
    navigation = std::make_shared<NavigationController>(screen);
    window->setRootViewController(navigation);
    driver.settle();
  }
  std::shared_ptr<TextField> addField(View& parent, double y) {
    auto field = std::make_shared<TextField>(Rect{20, y, 280, 32});
    field->setBorderStyle(TextBorderStyle::RoundedRect);
    parent.addSubview(field);
    return field;
  }
  void edit(TextField& field) {
    ASSERT_TRUE(driver.tap(field));
    driver.settle();
    ASSERT_TRUE(KeyboardHost::shared().isVisible());
    ASSERT_EQ(KeyboardHost::shared().frame().minY(), kKeyboardTop);
  }
  void endEditing(TextField& field) {
    field.endEditing(true);
    driver.settle();
  }
  std::shared_ptr<ViewController> screen;
  std::shared_ptr<NavigationController> navigation;
};

TEST_F(KeyboardAvoidanceTest, TheScrollViewAroundTheEntryShowsItBetweenTheBarAndTheKeys) {
  ASSERT_EQ(driver.frameOnScreen(*navigation->navigationBar()).maxY(), kBarBottom);
  struct Case {
    const char* name;
    double fieldY;       // in the content
    double startOffset;  // where the content stands as the field is tapped
    double offset;       // where it stands while the field is edited
    double top;          // the field's top on the screen then
  };
  // The content is 900 high in a scroll view as high as the screen: offsets rest at 0 to 332 without the
  // keyboard, up to 548 with it.
  for (const Case& c : {Case{"half under the bar", 100, 50, 36, kBarBottom},
                        Case{"under the keys", 500, 0, 180, kKeyboardTop - 32},
                        Case{"under the keys at the content's end", 860, 332, 540, kKeyboardTop - 32},
                        Case{"in sight", 200, 0, 0, 200}}) {
    SCOPED_TRACE(c.name);
    auto scroll = std::make_shared<ScrollView>(Rect{0, 0, 320, 568});
    scroll->setContentSize({320, 900});
    screen->view()->addSubview(scroll);
    auto field = addField(*scroll, c.fieldY);
    scroll->setContentOffset({0, c.startOffset});
    edit(*field);
    EXPECT_EQ(scroll->contentOffset().y, c.offset);
    EXPECT_EQ(driver.frameOnScreen(*field).minY(), c.top);
    EXPECT_EQ(scroll->contentInset().bottom, KeyboardHost::kKeyboardHeight);
    EXPECT_EQ(scroll->maximumContentOffset().y, 548);

    endEditing(*field);
    EXPECT_EQ(scroll->contentInset().bottom, 0);
    EXPECT_EQ(scroll->contentOffset().y, std::min(c.offset, 332.0));
    scroll->removeFromSuperview();
  }
}

TEST_F(KeyboardAvoidanceTest, AScreenWithoutAScrollViewLiftsItsContentJustEnoughWhileTheEntryIsEdited) {
  auto low = addField(*screen->view(), 480);
  auto high = addField(*screen->view(), 100);
  edit(*low);
  EXPECT_EQ(driver.frameOnScreen(*low), (Rect{20, kKeyboardTop - 32, 280, 32}));
  EXPECT_EQ(driver.frameOnScreen(*screen->view()), (Rect{0, 0, 320, 568})) << "the screen stays in place";
  EXPECT_EQ(driver.frameOnScreen(*navigation->navigationBar()).maxY(), kBarBottom) << "so does its bar";
  // Typing shows in the lifted field.
  EXPECT_TRUE(driver.type("2015"));
  EXPECT_EQ(driver.text(*low), "2015");

  // The next entry (as a toolbar's "next" moves on) shows without the lift: the content comes down.
  for (const auto& [next, top] : {std::pair{high, 100.0}, {low, kKeyboardTop - 32}}) {
    ASSERT_TRUE(next->becomeFirstResponder());
    driver.settle();
    EXPECT_EQ(driver.frameOnScreen(*next).minY(), top);
  }
  endEditing(*low);
  EXPECT_EQ(driver.frameOnScreen(*low).minY(), 480);
  EXPECT_EQ(screen->view()->bounds().minY(), 0);

  // A screen that moves its form itself as the keyboard comes is not moved further.
  auto form = std::make_shared<View>(Rect{0, 0, 320, 568});
  screen->view()->addSubview(form);
  form->addSubview(low);
  platform::NotificationCenter::defaultCenter().addObserver(
      this, UIKeyboardWillShowNotification, [form](const platform::Notification&) {
        View::animate(KeyboardHost::kAnimationDuration, [form] { form->setFrame({0, -200, 320, 568}); });
      });
  edit(*low);
  EXPECT_EQ(driver.frameOnScreen(*low).minY(), 280);
  EXPECT_EQ(screen->view()->bounds().minY(), 0);
  platform::NotificationCenter::defaultCenter().removeObserver(this);
}

}  // namespace
