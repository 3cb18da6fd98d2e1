/*
 * Checks the navigation bar and tab bar as a screen uses them: custom bar item views, titles and
 * title views, the back button, and tab selection. The fixture puts an empty root screen inside a
 * navigation controller that is the window's root, so each test changes that root's navigation
 * item and reads the bar it produces.
 */
#include <gtest/gtest.h>

#include "platform/ui/bars/NavigationBar.h"
#include "platform/ui/bars/TabBar.h"
#include "platform/ui/controllers/NavigationController.h"
#include "platform/ui/views/Button.h"
#include "platform/ui/views/Label.h"
#include "tests/ui/UiTestSupport.h"

namespace {

using namespace ui;

class BarsTest : public uitest::UiTest {
 protected:
  void SetUp() override {
    UiTest::SetUp();
    root = std::make_shared<ViewController>();
    nav = std::make_shared<NavigationController>(root);
    window->setRootViewController(nav);
  }
  std::shared_ptr<ViewController> root;
  std::shared_ptr<NavigationController> nav;
};

TEST_F(BarsTest, CustomBarItemViewsKeepTheirFramesAndWork) {
  int backs = 0, shares = 0;
  auto back = std::make_shared<Button>(ButtonType::Custom, Rect(4, 7, 18, 18));
  back->setBackgroundImage(Image::named("backcomm.png"));
  back->addAction(ControlEvent::TouchUpInside, [&](Control&) { ++backs; });
  root->navigationItem()->setLeftBarButtonItem(std::make_shared<BarButtonItem>(back));
  auto share =
      std::make_shared<BarButtonItem>("分享", BarButtonItemStyle::Plain, [&](BarButtonItem&) { ++shares; });
  root->navigationItem()->setRightBarButtonItem(share);
  root->navigationItem()->setTitle("测量结果");

  auto bar = nav->navigationBar();
  bar->layoutIfNeeded();
  // The bar keeps the custom view's own frame rather than placing it; on screen that still lands
  // inside the bar, below the status bar.
  EXPECT_EQ(back->frame(), (Rect{4, 7, 18, 18}));
  Rect onScreen = driver.frameOnScreen(*back);
  EXPECT_GT(onScreen.minY(), NavigationBar::kStatusBarHeight);
  EXPECT_LT(onScreen.maxY(), NavigationBar::kStatusBarHeight + NavigationBar::kHeight);

  EXPECT_TRUE(driver.tap(*back));
  EXPECT_TRUE(driver.tapText("分享"));
  EXPECT_EQ(backs, 1);
  EXPECT_EQ(shares, 1);
  ASSERT_NE(bar->titleLabel(), nullptr);
  EXPECT_EQ(bar->titleLabel()->text(), "测量结果");
  // The title is centred on x 160, the middle of a 320-point-wide screen.
  EXPECT_NEAR(driver.frameOnScreen(*bar->titleLabel()).midX(), 160, 0.5);
}

TEST_F(BarsTest, TitleViewTakesTheTitlesPlaceAndHidingTheBackButtonWorks) {
  auto titleView = std::make_shared<View>(Rect(0, 0, 320, 44));
  root->navigationItem()->setTitleView(titleView);
  nav->navigationBar()->layoutIfNeeded();
  EXPECT_EQ(titleView->frame(), (Rect{0, 0, 320, 44}));
  EXPECT_EQ(titleView->superview(), nav->navigationBar());

  auto next = std::make_shared<ViewController>();
  next->setTitle("详情");
  nav->pushViewController(next, false);
  EXPECT_NE(nav->navigationBar()->backButtonView(), nullptr);
  // Hiding the back button on the top item takes the bar's back button view away.
  next->navigationItem()->setHidesBackButton(true);
  EXPECT_EQ(nav->navigationBar()->backButtonView(), nullptr);
  nav->setNavigationBarHidden(true, false);
  EXPECT_FALSE(driver.isVisible(*nav->navigationBar()));
}

class Selections : public TabBarDelegate {
 public:
  // Keeps the tag of each item the tab bar reports as selected, in order.
  void tabBarDidSelectItem(TabBar&, TabBarItem& item) override { tags.push_back(item.tag()); }
  std::vector<int> tags;
};

TEST_F(BarsTest, TabBarTellsItsDelegateOfTapsOnly) {
  auto bar = std::make_shared<TabBar>(Rect(0, 519, 320, 49));
  std::vector<std::shared_ptr<TabBarItem>> items;
  for (int i = 0; i < 4; ++i)
    items.push_back(std::make_shared<TabBarItem>("项" + std::to_string(i), Image::named("6-1.png"), 101 + i));
  bar->setItems(items);
  auto selections = std::make_shared<Selections>();
  bar->setDelegate(selections);
  root->view()->addSubview(bar);

  // Selecting from code must not reach the delegate; only the later tap on items[2] should, giving
  // the single tag 103.
  bar->setSelectedItem(items[0]);
  auto dot = std::make_shared<View>(Rect(207, 6, 8, 8));
  dot->setTag(888 + 2);
  bar->addSubview(dot);

  EXPECT_TRUE(driver.tap(*bar->viewForItem(items[2].get())));
  EXPECT_EQ(selections->tags, std::vector<int>{103});
  EXPECT_EQ(bar->selectedItem(), items[2]);
  EXPECT_EQ(bar->subviews().back(), dot);  // a caller's badge stays above the redrawn items
  // Four items share the 320-point bar equally, so item 1 is 80 wide at x 80, at the bar's own y
  // of 519.
  EXPECT_EQ(driver.frameOnScreen(*bar->viewForItem(items[1].get())), (Rect{80, 519, 80, 49}));
}

}  // namespace
