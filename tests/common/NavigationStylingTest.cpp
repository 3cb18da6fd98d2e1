/*
 * Checks the NXCommUIClass styling helpers for navigation titles, bar buttons, bars, tab bars,
 * switches and alerts, plus the back button from NXCommUnitClass. Most tests apply a helper to a
 * NavigationItem or controller and compare frames, fonts, colours and image names. One test
 * renders the styled bar at scale 2 to a PNG and counts pixels by colour. useSystemVersion lowers
 * the reported system version to reach the older-system paths, and TearDown resets DeviceFacts so
 * that change does not reach the next test.
 */
#include <gtest/gtest.h>

#include "common/styling/NXCommUIClass.h"
#include "common/units/NXCommUnitClass.h"
#include "platform/foundation/DeviceFacts.h"
#include "platform/ui/alerts/AlertView.h"
#include "platform/ui/app/Window.h"
#include "platform/ui/bars/NavigationBar.h"
#include "platform/ui/render/Renderer.h"
#include "platform/ui/views/Button.h"
#include "platform/ui/views/Label.h"
#include "tests/support/TestEnvironment.h"

namespace {

using ui::Rect;

class NavigationStylingTest : public nxtest::TestEnvironment {
 protected:
  void TearDown() override {
    platform::DeviceFacts::reset();
    nxtest::TestEnvironment::TearDown();
  }
  void useSystemVersion(const char* version) {
    // Copies the current facts and changes only the version string.
    platform::DeviceFacts facts = platform::DeviceFacts::current();
    facts.systemVersion = version;
    platform::DeviceFacts::set(facts);
  }
  // A screen pushed over a root, so its bar shows the item.
  std::shared_ptr<ui::NavigationController> navigation(const std::shared_ptr<ui::ViewController>& screen) {
    // Pushing over a root controller makes the bar show the screen's item. Both layouts run so the
    // frames are final before any check.
    auto controller = std::make_shared<ui::NavigationController>(std::make_shared<ui::ViewController>());
    controller->pushViewController(screen, false);
    controller->view()->setFrame(Rect(0, 0, 320, 568));
    controller->view()->layoutIfNeeded();
    controller->navigationBar()->layoutIfNeeded();
    return controller;
  }
  static int countPixels(const ui::Image& image, const Rect& area,
                         const std::function<bool(const ui::Color&)>& test) {
    // The area is in points and is multiplied by the image scale, cut down to whole pixels. At
    // scale 2, Rect(60, 0, 200, 44) covers pixel columns 120 to 519 and rows 0 to 87.
    int count = 0;
    double scale = image.scale();
    for (int y = int(area.minY() * scale); y < int(area.maxY() * scale); ++y) {
      for (int x = int(area.minX() * scale); x < int(area.maxX() * scale); ++x)
        count += test(image.pixelColor(x, y));
    }
    return count;
  }
  // A range around the accent colour {1, 0.4, 0.2} that is loose enough to count anti-aliased edge
  // pixels.
  static bool isAccent(const ui::Color& c) {
    return c.red > 0.85 && c.green > 0.25 && c.green < 0.55 && c.blue < 0.4;
  }
  static bool isDark(const ui::Color& c) {
    // Requires alpha above 0.5, so transparent pixels are not counted as text.
    return c.alpha > 0.5 && c.red < 0.35 && c.green < 0.35 && c.blue < 0.35;
  }
  static bool isWhite(const ui::Color& c) { return c.red > 0.97 && c.green > 0.97 && c.blue > 0.97; }
};

TEST_F(NavigationStylingTest, StyledBarWithTitleAndBackButtonRendersAsSpecified) {
  auto screen = std::make_shared<ui::ViewController>();
  int backTaps = 0;
  NXCommUIClass::customNavigationTitle("血压测量", screen->navigationItem(), 60);
  NXCommUIClass::customBackButton(screen->navigationItem(), screen, [&] { ++backTaps; });
  auto controller = navigation(screen);
  NXCommUIClass::customNavigationBar(controller);
  auto bar = controller->navigationBar();
  bar->layoutIfNeeded();

  EXPECT_EQ(bar->barTintColor(), ui::Color::whiteColor());
  EXPECT_EQ(bar->titleTextAttributes().font, ui::Font::systemFont(15));
  EXPECT_EQ(bar->titleTextAttributes().color, ui::Color::blackColor());

  // The title: a 200-point label (320 less twice 60) filling a clear container, centred in the bar.
  auto titleView = screen->navigationItem()->titleView();
  ASSERT_TRUE(titleView);
  EXPECT_EQ(titleView->frame(), Rect(60, 0, 200, 44));
  auto label = std::dynamic_pointer_cast<ui::Label>(titleView->subviews().at(0));
  ASSERT_TRUE(label);
  EXPECT_EQ(label->frame(), Rect(0, 0, 200, 44));
  EXPECT_EQ(label->font(), ui::Font::boldSystemFont(18));
  EXPECT_EQ(label->textAlignment(), ui::TextAlignment::Center);
  EXPECT_EQ(label->textColor(), (ui::Color{1.0 / 15, 1.0 / 15, 1.0 / 15, 1}));

  // The back button: 18 x 18 at (4, 7) in its bar item, not a 44-point square.
  auto backItem = screen->navigationItem()->leftBarButtonItem();
  ASSERT_TRUE(backItem);
  auto back = std::dynamic_pointer_cast<ui::Button>(backItem->customView());
  ASSERT_TRUE(back);
  EXPECT_EQ(back->frame(), Rect(4, 7, 18, 18));
  EXPECT_EQ(back->buttonType(), ui::ButtonType::Custom);
  ASSERT_TRUE(back->backgroundImage(ui::ControlState::Normal));
  EXPECT_EQ(back->backgroundImage(ui::ControlState::Normal)->name(), "backcomm.png");
  // Sending TouchUpInside runs the closure given to customBackButton, so backTaps reaches 1.
  back->sendActions(ui::ControlEvent::TouchUpInside);
  EXPECT_EQ(backTaps, 1);

  ui::ImagePtr picture = ui::snapshot(*bar, 2);
  ASSERT_TRUE(picture);
  ASSERT_TRUE(ui::writePng(*picture, dataDirectory() / "styled-bar.png"));
  EXPECT_TRUE(std::filesystem::file_size(dataDirectory() / "styled-bar.png") > 0);
  Rect backInBar = back->convertRectTo(back->bounds(), bar.get());
  // At least 20 accent pixels inside the back button, at least 40 dark pixels in the title area,
  // and none that are not white in the empty area on the right.
  EXPECT_GT(countPixels(*picture, backInBar, isAccent), 20) << "the orange arrow";
  EXPECT_GT(countPixels(*picture, Rect(60, 0, 200, 44), isDark), 40) << "the title text";
  EXPECT_EQ(countPixels(*picture, Rect(270, 2, 40, 40), [](const ui::Color& c) { return !isWhite(c); }), 0)
      << "an empty white bar elsewhere";
}

// The long title may shrink to 18 × 0.3 = 5.4 points and is expected to be displayed below 18. A
// second call with margin 50 replaces the title view with one 320 - 100 = 220 points wide.
TEST_F(NavigationStylingTest, LongTitlesShrinkDownToAThirdOfTheirSize) {
  auto item = std::make_shared<ui::NavigationItem>();
  NXCommUIClass::customNavigationTitle("家庭成员的血压历史记录与趋势图表以及分享设置和提醒", item, 60);
  auto label = std::dynamic_pointer_cast<ui::Label>(item->titleView()->subviews().at(0));
  ASSERT_TRUE(label);
  EXPECT_TRUE(label->adjustsFontSizeToFitWidth());
  EXPECT_DOUBLE_EQ(label->minimumScaleFactor(), 0.3);
  EXPECT_LT(label->displayedFontSize(), 18);
  EXPECT_GE(label->displayedFontSize(), 18 * 0.3);

  NXCommUIClass::customNavigationTitle("首页", item, 50);
  EXPECT_EQ(item->titleView()->frame().size, (ui::Size{220, 44}));
}

// The title view takes over the whole bar: both button items are removed and the view is resized
// to 320 x 44 at the origin, whatever its frame was before.
TEST_F(NavigationStylingTest, TitleViewReplacesBothBarItems) {
  auto item = std::make_shared<ui::NavigationItem>();
  NXCommUIClass::customBackButton(item, nullptr, [] {});
  NXCommUIClass::customAddButton(item, nullptr, [] {});
  auto view = std::make_shared<ui::View>(Rect(10, 10, 50, 50));
  NXCommUIClass::customNavigationTitleView(view, item);
  EXPECT_FALSE(item->leftBarButtonItem());
  EXPECT_FALSE(item->rightBarButtonItem());
  EXPECT_EQ(item->titleView(), view);
  EXPECT_EQ(view->frame(), Rect(0, 0, 320, 44));
}

TEST_F(NavigationStylingTest, BarButtonsAndTheirVisibility) {
  auto item = std::make_shared<ui::NavigationItem>();
  auto controller = std::make_shared<ui::ViewController>();
  int adds = 0;
  NXCommUIClass::customAddButton(item, controller, [&] { ++adds; });
  auto add = std::dynamic_pointer_cast<ui::Button>(item->rightBarButtonItem()->customView());
  ASSERT_TRUE(add);
  EXPECT_EQ(add->frame(), Rect(265, 0, 44, 44));
  EXPECT_EQ(add->imageEdgeInsets(), (ui::EdgeInsets{7, 7, 7, 7}));
  EXPECT_EQ(add->image(ui::ControlState::Normal)->name(), "心.png");
  NXCommUIClass::customHideRightButton(true, item);
  EXPECT_TRUE(add->isHidden());
  // The button does not keep its controller alive, and does nothing once the controller is gone.
  controller.reset();
  add->sendActions(ui::ControlEvent::TouchUpInside);
  EXPECT_EQ(adds, 0);

  NXCommUIClass::customDoneButton(item, nullptr, [] {});
  auto done = std::dynamic_pointer_cast<ui::Button>(item->rightBarButtonItem()->customView());
  // The done button sits at y 30, unlike the add button at y 0.
  EXPECT_EQ(done->frame(), Rect(276, 30, 44, 44));
  EXPECT_EQ(done->title(ui::ControlState::Normal), "完成");
  EXPECT_EQ(done->currentTitleColor(), (ui::Color{65.0 / 255, 181.0 / 255, 232.0 / 255, 1}));

  NXCommUIClass::customBackButton(item, nullptr, [] {});
  NXCommUIClass::customHideBackButton(true, item);
  EXPECT_TRUE(item->leftBarButtonItem()->customView()->isHidden());
  NXCommUIClass::customHideBackButton(false, item);
  EXPECT_FALSE(item->leftBarButtonItem()->customView()->isHidden());

  // The unit class's older copy of the back button keeps its own size.
  NXCommUnitClass::customBackButton(item, nullptr, [] {});
  // NXCommUnitClass gives its back button a 14 x 27 frame, not the 18 x 18 one.
  EXPECT_EQ(item->leftBarButtonItem()->customView()->frame(), Rect(4, 7, 14, 27));
}

TEST_F(NavigationStylingTest, TabBarSwitchAndFrames) {
  auto tabBar = std::make_shared<ui::TabBar>(Rect(0, 519, 320, 49));
  NXCommUIClass::customTabBar(tabBar);
  const ui::Color accent{1.0, 0.4, 0.2, 1};
  EXPECT_EQ(tabBar->tintColor(), accent);
  EXPECT_EQ(tabBar->selectedImageTintColor(), accent);
  EXPECT_FALSE(tabBar->clipsToBounds());
  auto tab = std::make_shared<ui::TabBarItem>("首页", nullptr, 0);
  NXCommUIClass::customTabBarItem(tab);
  EXPECT_EQ(tab->titleTextAttributes(ui::ControlState::Selected).color, accent);

  auto toggle = std::make_shared<ui::Switch>();
  NXCommUIClass::customSwitch(toggle);
  EXPECT_EQ(toggle->onTintColor(), accent);

  auto view = std::make_shared<ui::View>(Rect(10, 200, 300, 40));
  // Adds the offset to the current y: 200 + (-100) = 100.
  NXCommUIClass::moveToViewY(-100, view);
  EXPECT_EQ(view->frame(), Rect(10, 100, 300, 40));

  // Only an exact 320 x 568 counts: 320.5 wide and the swapped size are both rejected.
  EXPECT_TRUE(NXCommUIClass::isPortraitSize({320, 568}));
  EXPECT_FALSE(NXCommUIClass::isPortraitSize({320.5, 568}));
  EXPECT_FALSE(NXCommUIClass::isPortraitSize({568, 320}));
}

TEST_F(NavigationStylingTest, SystemsBeforeSevenGetTitleViewsAndClippedBars) {
  auto item = std::make_shared<ui::NavigationItem>();
  // On the default version the helper sets only the plain title.
  NXCommUIClass::customNavigationTitleHaveBackButton("设置", item, true);
  EXPECT_EQ(item->title(), "设置");
  EXPECT_FALSE(item->titleView());

  useSystemVersion("6.1");
  // On 6.1 it adds a 320 x 44 title view in the accent colour. With a back button the label is 268
  // points wide; without one, even with margin 60, it spans all 320.
  NXCommUIClass::customNavigationTitleHaveBackButton("设置", item, true);
  ASSERT_TRUE(item->titleView());
  EXPECT_EQ(item->titleView()->frame(), Rect(0, 0, 320, 44));
  auto label = std::dynamic_pointer_cast<ui::Label>(item->titleView()->subviews().at(0));
  EXPECT_EQ(label->frame(), Rect(0, 0, 268, 44));
  EXPECT_EQ(label->textColor(), (ui::Color{1.0, 0.4, 0.2, 1}));
  NXCommUIClass::customNavigationTitleHaveBackButton("设置", item, false, 60);
  label = std::dynamic_pointer_cast<ui::Label>(item->titleView()->subviews().at(0));
  EXPECT_EQ(label->frame(), Rect(0, 0, 320, 44));

  // On 6.1 both the tab bar and the navigation bar clip to their bounds, and the bar tint is
  // white.
  auto tabBar = std::make_shared<ui::TabBar>();
  NXCommUIClass::customTabBar(tabBar);
  EXPECT_TRUE(tabBar->clipsToBounds());
  auto controller = navigation(std::make_shared<ui::ViewController>());
  NXCommUIClass::customNavigationBar(controller);
  EXPECT_TRUE(controller->navigationBar()->clipsToBounds());
  EXPECT_EQ(controller->navigationBar()->tintColor(), ui::Color::whiteColor());
}

TEST_F(NavigationStylingTest, MeasuredTitleAndSmallerBarButtonFonts) {
  auto item = std::make_shared<ui::NavigationItem>();
  ui::Font font = ui::Font::systemFont(16);
  // The label is exactly as wide as the measured text in the given font.
  NXCommUIClass::customiOS9NavigationTitle("问答", item, font);
  auto label = std::dynamic_pointer_cast<ui::Label>(item->titleView()->subviews().at(0));
  EXPECT_DOUBLE_EQ(label->frame().width(), ui::measureText("问答", font, {}).width);
  EXPECT_EQ(label->textColor(), (ui::Color{0.2, 0.2, 0.2, 1}));

  item->setLeftBarButtonItem(
      std::make_shared<ui::BarButtonItem>("取消", ui::BarButtonItemStyle::Plain, nullptr));
  item->setRightBarButtonItem(
      std::make_shared<ui::BarButtonItem>("保存", ui::BarButtonItemStyle::Plain, nullptr));
  // Both existing bar items get a 13-point system font.
  NXCommUIClass::reduceNavigationTitleButtonFont(item);
  EXPECT_EQ(item->leftBarButtonItem()->titleTextAttributes(ui::ControlState::Normal).font,
            ui::Font::systemFont(13));
  EXPECT_EQ(item->rightBarButtonItem()->titleTextAttributes(ui::ControlState::Normal).font,
            ui::Font::systemFont(13));
  NXCommUIClass::customRightTitleButton(item, "完成", nullptr, nullptr);
  EXPECT_EQ(item->rightBarButtonItem()->title(), "完成");
}

class DismissRecorder : public ui::AlertViewDelegate {
 public:
  // Records each dismissal index so the test can check which alerts were dismissed, and with which
  // button.
  void alertViewDidDismissWithButtonIndex(ui::AlertView&, int index) override {
    dismissedWith.push_back(index);
  }
  std::vector<int> dismissedWith;
};

// A shown alert sits directly in the window's alertWindow, while the nested one sits inside an
// ordinary view. After removeAllAlertView and advance(1), only the shown alert is dismissed, once
// with index 0, and the nested alert keeps its superview.
TEST_F(NavigationStylingTest, RemovesOnlyAlertsStandingDirectlyInAWindow) {
  auto window = std::make_shared<ui::Window>();
  window->setRootViewController(std::make_shared<ui::ViewController>());
  window->makeKeyAndVisible();
  auto recorder = std::make_shared<DismissRecorder>();
  auto shown = std::make_shared<ui::AlertView>("提示", "网络连接失败", recorder, "确定",
                                               std::vector<std::string>{"重试"});
  shown->show();
  auto nested = std::make_shared<ui::AlertView>("提示", "", recorder, "确定");
  auto holder = std::make_shared<ui::View>(Rect(0, 0, 100, 100));
  holder->addSubview(nested);
  window->addSubview(holder);
  ASSERT_EQ(shown->superview(), window->alertWindow());

  NXCommUIClass::removeAllAlertView();
  advance(1);
  EXPECT_EQ(recorder->dismissedWith, std::vector<int>{0});
  EXPECT_FALSE(shown->superview());
  EXPECT_EQ(nested->superview(), holder);
}

}  // namespace
