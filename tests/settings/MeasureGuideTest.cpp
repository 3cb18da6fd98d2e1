// The measuring guide: four pictures paged by its button or by hand, the way out to the Measure module,
// and the interface file and pictures each screen gets.

#include <gmock/gmock.h>

#include "app/guide/MeasureGuideOldPages.h"
#include "app/guide/MeasureGuideViewController.h"
#include "platform/foundation/DeviceFacts.h"
#include "platform/ui/views/Button.h"
#include "platform/ui/views/ImageView.h"
#include "tests/settings/MePagesFixture.h"

namespace settingstest {
namespace {

using ::testing::ElementsAre;

// Fixture that opens the guide from the Me page as a signed-in user and reads back its button
// title and its pictures.
class MeasureGuideTest : public MePagesFixture {
 protected:
  // Reaches the guide by tapping its row on the Me page; the cast gives null when the top screen
  // is not the guide, which is why the first test asserts the result before using it.
  std::shared_ptr<MeasureGuideViewController> openGuide() {
    keepAccount("13800000000");
    showMePage();
    driver.tapText("测量指导");
    driver.settle();
    return std::dynamic_pointer_cast<MeasureGuideViewController>(topScreen());
  }
  std::string buttonTitle(const MeasureGuideViewController& guide) const {
    // value_or("") turns a button with no Normal-state title into an empty text, so the
    // comparisons below still run.
    return guide.nextButton()->title(ui::ControlState::Normal).value_or("");
  }
  std::vector<std::string> pictures(const MeasureGuideViewController& guide) const {
    std::vector<std::string> names;
    // Only image views among the scroll view's subviews are kept, in subview order, so the list
    // gives the pictures in the order they were added.
    for (const auto& view : guide.containerScrollView()->subviews())
      if (auto picture = std::dynamic_pointer_cast<ui::ImageView>(view))
        names.push_back(driver.imageName(*picture));
    return names;
  }
};

TEST_F(MeasureGuideTest, TheButtonPagesThroughToStartMeasuring) {
  auto guide = openGuide();
  ASSERT_TRUE(guide);
  // Opening the guide moves the home screen's page marker to 2; the back test checks that it
  // returns to 1.
  EXPECT_EQ(home()->currentPage(), 2);
  auto pages = guide->containerScrollView();
  // 1280 is four pages of 320 side by side, which matches the offsets of 320, 640 and 960 that the
  // taps reach below.
  EXPECT_EQ(pages->contentSize(), (ui::Size{1280, 504}));
  EXPECT_TRUE(pages->isPagingEnabled());
  EXPECT_THAT(pictures(*guide),
              ElementsAre("测量指导4-1.png", "测量指导4-2.png", "测量指导4-3.png", "测量指导4-4.png"));

  std::vector<std::string> seen;
  // Each tap records the page number, the horizontal offset and the button title. The offset grows
  // by 320 per page, and only the fourth page's title differs.
  for (int tap = 0; tap < 3; ++tap) {
    driver.tap(*guide->nextButton());
    seen.push_back(std::to_string(guide->pageNum()) + " at " + std::to_string(int(pages->contentOffset().x)) +
                   " " + buttonTitle(*guide));
  }
  EXPECT_THAT(seen, ElementsAre("2 at 320 下一步", "3 at 640 下一步", "4 at 960 开始测量"));

  // A tap on the last page leaves the guide: it pops back to the home screen and selects the
  // Measure module both as the current module and on the tab bar.
  driver.tap(*guide->nextButton());
  driver.settle();
  EXPECT_EQ(topScreen(), home()->viewController());
  EXPECT_EQ(home()->curModule(), HomePageModuleMeasure);
  EXPECT_EQ(home()->tabBar()->selectedItem(), home()->itemFor(HomePageModuleMeasure));
}

TEST_F(MeasureGuideTest, SwipingByHandFollowsThePage) {
  auto guide = openGuide();
  auto pages = guide->containerScrollView();
  std::vector<std::string> seen;
  // Each swipe is settled before reading, because the page number follows the scroll only once it
  // has come to rest. The last, rightward swipe shows the title going back from the last page's.
  for (int swipe = 0; swipe < 3; ++swipe) {
    driver.swipe(*pages, ui::SwipeDirection::Left);
    driver.settle();
    seen.push_back(std::to_string(guide->pageNum()) + " " + buttonTitle(*guide));
  }
  driver.swipe(*pages, ui::SwipeDirection::Right);
  driver.settle();
  seen.push_back(std::to_string(guide->pageNum()) + " " + buttonTitle(*guide));
  EXPECT_THAT(seen, ElementsAre("2 下一步", "3 下一步", "4 开始测量", "3 下一步"));
}

TEST_F(MeasureGuideTest, BackReturnsToTheMePage) {
  auto guide = openGuide();
  // Unlike the last button, back() returns to the Me module and resets the page marker to 1.
  guide->back();
  driver.settle();
  EXPECT_EQ(topScreen(), home()->viewController());
  EXPECT_EQ(home()->curModule(), HomePageModuleSetting);
  EXPECT_EQ(home()->currentPage(), 1);
}

TEST_F(MeasureGuideTest, EachScreenGetsItsFileAndPictures) {
  struct Case {
    const char* model;
    double height;
    double pageHeight;
    const char* firstPicture;
  };
  // The model and the screen height are set before each guide loads. Only the 568-high iPhone gets
  // a 504-high page; the other three cases get 416. Only the 480-high iPhone gets the 3.5
  // pictures.
  for (const Case& c :
       {Case{"iPhone", 568, 504, "测量指导4-1.png"}, Case{"iPhone", 480, 416, "测量指导3.5-1.png"},
        Case{"iPhone", 667, 416, "测量指导4-1.png"}, Case{"iPad", 1024, 416, "测量指导4-1.png"}}) {
    platform::DeviceFacts facts = platform::DeviceFacts::current();
    facts.model = c.model;
    facts.screenHeight = c.height;
    platform::DeviceFacts::set(facts);
    // A fresh guide each time, with view() forcing its load, so every case reads the facts set
    // just before it.
    auto guide = std::make_shared<MeasureGuideViewController>();
    guide->view();
    EXPECT_EQ(guide->containerScrollView()->frame().height(), c.pageHeight) << c.model << " " << c.height;
    EXPECT_EQ(pictures(*guide).front(), c.firstPicture) << c.model << " " << c.height;
  }
}

}  // namespace
}  // namespace settingstest

namespace settingstest {
namespace {

// The older guide has one screen per page. shownPage reads whichever is on top and gives 0 when
// the top screen is not one of them.
class MeasureGuideOldPagesTest : public MePagesFixture {
 protected:
  int shownPage() const {
    auto page = std::dynamic_pointer_cast<MeasureGuideOldPage>(topScreen());
    return page ? page->page() : 0;
  }
  void swipe(ui::SwipeDirection direction) {
    driver.swipe(*topScreen()->view(), direction);
    driver.settle();
  }
};

TEST_F(MeasureGuideOldPagesTest, PagesFollowSwipesAndTheirButtonToMeasure) {
  keepAccount("13800000000");
  showMePage();
  // The older pages are pushed directly rather than reached from a row. The first of them shows
  // page 2.
  home()->viewController()->navigationController()->pushViewController(
      std::make_shared<MeasureGuideSecendViewController>(), false);
  driver.settle();
  std::vector<int> seen{shownPage()};
  for (auto direction : {ui::SwipeDirection::Left, ui::SwipeDirection::Left, ui::SwipeDirection::Left,
                         ui::SwipeDirection::Right}) {
    swipe(direction);
    seen.push_back(shownPage());
  }
  // A left swipe on page 4 stays on 4, and a right swipe steps back to 3.
  EXPECT_THAT(seen, ElementsAre(2, 3, 4, 4, 3));
  driver.tapText("下一步");
  driver.settle();
  driver.tapText("开始测量");
  driver.settle();
  EXPECT_EQ(topScreen(), home()->viewController());
  EXPECT_EQ(home()->curModule(), HomePageModuleMeasure);
}

TEST_F(MeasureGuideOldPagesTest, TheBackButtonGoesBackToTheHomeScreen) {
  keepAccount("13800000000");
  showMePage();
  auto navigation = home()->viewController()->navigationController();
  navigation->pushViewController(std::make_shared<MeasureGuideSecendViewController>(), false);
  navigation->pushViewController(std::make_shared<MeasureGuideThirdViewController>(), false);
  driver.settle();
  // static_pointer_cast relies on the top screen being an older guide page. backToSettingsPage
  // leaves both pushed pages at once and lands on the home screen in the Setting module.
  std::static_pointer_cast<MeasureGuideOldPage>(topScreen())->backToSettingsPage();
  driver.settle();
  EXPECT_EQ(topScreen(), home()->viewController());
  EXPECT_EQ(home()->curModule(), HomePageModuleSetting);
}

}  // namespace
}  // namespace settingstest
