// The home screen: one module page at a time above the tab bar, each module made once and kept, every
// switch counted and announced; module pages taken out by their tags; the red dot on Discover; modules that
// subsystems register; the unloading at a sign-out.

#include <gmock/gmock.h>

#include "app/home/TabBarBadge.h"
#include "app/placeholders/PlaceholderScreen.h"
#include "app/views/HUD_MASK.h"
#include "common/shell/ApplicationDelegateState.h"
#include "common/shell/NXCommSystemInfo.h"
#include "platform/foundation/DeviceFacts.h"
#include "platform/foundation/UserDefaults.h"
#include "platform/statistics/StatisticsService.h"
#include "platform/ui/alerts/ProgressOverlay.h"
#include "platform/ui/bars/NavigationItem.h"
#include "store/NXUserDatabaseControllerYQ.h"
#include "store/StoreStack.h"
#include "store/model/BPKnowledge.h"
#include "tests/app/HomeScreenFixture.h"
#include "tests/support/ScopedRegistration.h"

namespace {

using platform::Value;
using ::testing::ElementsAre;

// Adds helpers over the shared home-screen fixture: the tap statistics as keys in order, and the
// red dot of item index 2.
class HomeScreenTest : public shelltest::HomeScreenFixture {
 protected:
  // Keeps only the records whose category is the string shown, in the order the statistics service
  // stored them.
  std::vector<std::string> tabEvents() const {
    std::vector<std::string> keys;
    for (const auto& record : statistics::StatisticsService::shared().records())
      if (record.category == "导航栏") keys.push_back(record.key);
    return keys;
  }
  // Badge views are tagged kTabBarBadgeTag plus the item index, so this finds the dot of the third
  // item, or null when it is hidden.
  std::shared_ptr<ui::View> dot() const { return home()->tabBar()->viewWithTag(kTabBarBadgeTag + 2); }
};

// Tracks one run of taps and code-driven switches, with the announced module pairs and the
// statistics recorded all along.
TEST_F(HomeScreenTest, ModulesAreMadeOnceAndEverySwitchIsCountedAndAnnounced) {
  showHome();
  EXPECT_EQ(home()->curModule(), HomePageModuleMeasure);
  EXPECT_EQ(home()->tabBar()->selectedItem(), home()->itemFor(HomePageModuleMeasure));
  EXPECT_EQ(home()->currentPage(), 0);
  auto measure = home()->moduleController(HomePageModuleMeasure);
  EXPECT_TRUE(driver.isVisible(*measure->view()));

  // Switching takes the old page out of the view tree and drives its appearance state to
  // Disappeared. Coming back reuses the same controller rather than making a new one.
  tapItem(HomePageModuleHistory);
  auto history = home()->moduleController(HomePageModuleHistory);
  EXPECT_EQ(home()->currentPage(), 1);
  EXPECT_FALSE(measure->view()->superview());
  EXPECT_EQ(measure->appearanceState(), ui::AppearanceState::Disappeared);
  EXPECT_EQ(history->appearanceState(), ui::AppearanceState::Appeared);
  tapItem(HomePageModuleMeasure);
  EXPECT_EQ(home()->moduleController(HomePageModuleMeasure), measure);
  EXPECT_EQ(home()->currentPage(), 0);
  // The module already shown: counted again, not announced, the bar on top.
  tapItem(HomePageModuleMeasure);
  // A second tap on the shown module is still counted, but not announced. The tab bar must end up
  // as the last subview, on top of the page.
  EXPECT_EQ(home()->view()->subviews().back(), home()->tabBar());

  // addSettingModule moves currentPage from the 2 set here to 1, while the selected tab item stays
  // Measure because the switch came from code.
  home()->setCurrentPage(2);
  home()->addSettingModule();  // by code: the item stays as it was
  EXPECT_EQ(home()->currentPage(), 1);
  EXPECT_EQ(home()->tabBar()->selectedItem(), home()->itemFor(HomePageModuleMeasure));
  home()->addLearnModule();
  // The first switch is announced from "0", with no module before it. Measure, History, Setting
  // and Learn then appear as 101, 102, 104 and 103 in the order they were shown.
  EXPECT_THAT(switches, ElementsAre("0->101", "101->102", "102->101", "101->104", "104->103"));
  // Six records against five announcements: the repeated Measure tap and both code-driven switches
  // are counted as well.
  EXPECT_THAT(tabEvents(),
              ElementsAre("测量点击", "记录点击", "测量点击", "测量点击", "我的点击", "发现点击"));
  // Modules nobody registered show an empty page with their title; Discover and Me are titled by text.
  EXPECT_NE(driver.findByText("发现"), nullptr);
  // With nothing registered for Learn, its page is a PlaceholderScreen that names the screen it
  // stands for.
  EXPECT_EQ(std::dynamic_pointer_cast<PlaceholderScreen>(home()->moduleController(HomePageModuleLearn))
                ->screenName(),
            "BPLearnViewController");
}

// Tags 100 and 104 go while 99 and 105 stay, which checks both ends of the tags treated as module
// pages.
TEST_F(HomeScreenTest, OnlyModulePagesLeaveAtASwitch) {
  showHome();
  std::map<int, std::shared_ptr<ui::View>> added;
  for (int tag : {99, 100, 104, 105}) {
    added[tag] = std::make_shared<ui::View>();
    added[tag]->setTag(tag);
    home()->view()->addSubview(added[tag]);
  }
  home()->navigationItem()->setRightBarButtonItem(
      std::make_shared<ui::BarButtonItem>("编辑", ui::BarButtonItemStyle::Plain, nullptr));
  // A switch also clears the right bar button a page may have put on the home screen's navigation
  // item.
  home()->addHistoryModule();
  EXPECT_TRUE(added[99]->superview());
  EXPECT_FALSE(added[100]->superview());
  EXPECT_FALSE(added[104]->superview());
  EXPECT_TRUE(added[105]->superview());
  EXPECT_FALSE(home()->navigationItem()->rightBarButtonItem());
}

// Only unread knowledge or learn articles raise the dot. An unread measuring push alone does not,
// and a read article does not.
TEST_F(HomeScreenTest, TheDotShowsForUnreadArticlesOnly) {
  auto& state = ApplicationDelegateState::shared();
  auto unread = [](int read) { return Value::makeDictionary({{"dataId", 7}, {"hasRead", read}}); };
  state.tempBPMeasuringArray = platform::Array{Value::makeDictionary({{"hasRead", 0}, {"userId", 1}})};
  showHome();
  home()->reshBadgeOnItem();
  // reshBadgeOnItem is called directly here; later steps post the notification that leads to it.
  EXPECT_FALSE(dot());  // a reading push alone

  state.tempBPKnowledgeArray = platform::Array{unread(1)};
  home()->reshBadgeOnItem();
  EXPECT_FALSE(dot());
  // Two unread entries still give exactly one dot: the count below checks that a refresh does not
  // stack a second view with the same tag.
  state.tempLearnArray = platform::Array{unread(0), unread(0)};
  home()->reshBadgeOnItem();
  ASSERT_TRUE(dot());
  // Same frame as in TabBarBadgeTest for item 2 on a 320-point bar, and the dot is the tab bar's
  // last subview, so it is drawn on top.
  EXPECT_EQ(dot()->frame(), (ui::Rect{207, 6, 8, 8}));
  EXPECT_EQ(home()->tabBar()->subviews().back(), dot());
  EXPECT_EQ(std::count_if(home()->tabBar()->subviews().begin(), home()->tabBar()->subviews().end(),
                          [](const auto& v) { return v->tag() == kTabBarBadgeTag + 2; }),
            1);

  // A stored article of the holder that is not read.
  state.tempLearnArray.reset();
  // A saved BPKnowledge owned by the current user is read from the store, so flipping its read
  // flag alone shows and hides the dot through the posted refresh.
  auto context = StoreStack::shared().managedObjectContext();
  auto holder = context->insertNewObject<User>();
  holder->setNuvexaCloud("13800000000");
  auto article = context->insertNewObject<BPKnowledge>();
  article->setDataHasRead(false);
  article->setUser(holder);
  context->save();
  NXUserDatabaseControllerYQ::setCurrentUser("13800000000");
  platform::NotificationCenter::defaultCenter().post("ReshBadgeOnItem");
  EXPECT_TRUE(dot());
  article->setDataHasRead(true);
  platform::NotificationCenter::defaultCenter().post("ReshBadgeOnItem");
  EXPECT_FALSE(dot());
}

// Each badge is an 8-by-8 red view at y 6. Its x depends on the bar width and item index, as in
// the frames listed.
TEST(TabBarBadgeTest, DotsSitATenthOfAnItemRightOfItsCentre) {
  struct Case {
    double width;
    int index;
    ui::Rect frame;
  };
  for (const Case& c :
       {Case{320, 2, {207, 6, 8, 8}}, Case{320, 0, {47, 6, 8, 8}}, Case{375, 1, {149, 6, 8, 8}}}) {
    // A bare tab bar is enough, since the badge helpers work on the bar and a tag and need no home
    // screen.
    auto owned = std::make_shared<ui::TabBar>(ui::Rect{0, 519, c.width, 49});
    ui::TabBar& bar = *owned;
    showBadgeOnItemIndex(bar, c.index);
    auto dot = bar.viewWithTag(kTabBarBadgeTag + c.index);
    ASSERT_TRUE(dot);
    EXPECT_EQ(dot->frame(), c.frame) << c.width << " item " << c.index;
    EXPECT_EQ(dot->backgroundColor(), ui::Color::redColor());
    // Removing a badge that was never shown must do nothing, and hiding the shown one must take
    // its view away.
    removeBadgeOnItemIndex(bar, c.index + 1);  // no dot there: nothing happens
    hideBadgeOnItemIndex(bar, c.index);
    EXPECT_FALSE(bar.viewWithTag(kTabBarBadgeTag + c.index));
  }
}

// A registered factory gets an origin string each time a home screen makes the Measure module, and
// its unload hook runs at sign-out.
TEST_F(HomeScreenTest, ARegisteredModuleIsMadeWithThePageOriginAndUnloadedAtASignOut) {
  std::vector<std::string> origins;
  int unloads = 0;
  auto titleView = std::make_shared<ui::View>(ui::Rect{0, 0, 120, 44});
  // Held in an optional so the registration can end at a chosen point, after unloadItself, before
  // the controller's release is checked.
  std::optional<nxtest::ScopedRegistration<HomeModules>> measureModule;
  measureModule.emplace(HomePageModuleMeasure,
                        HomeModules::Entry{[&](const std::string& origin) {
                                             origins.push_back(origin);
                                             return HomeModule{
                                                 std::make_shared<PlaceholderScreen>("Measure", "测量"),
                                                 [titleView] { return titleView; }};
                                           },
                                           [&] { ++unloads; }});
  struct Case {
    const char* currentUser;
    const char* pageFrom;
    const char* origin;
  };
  // A guest passes pageFrom through, empty or not, while a signed-in user with no pageFrom gets
  // "NormalUserLogin".
  for (const Case& c : {Case{"Guest", "", ""}, Case{"Guest", "NormalUserLogin", "NormalUserLogin"},
                        Case{"13800000000", "", "NormalUserLogin"}}) {
    platform::UserDefaults::standard().setString("CurrentUserKey", c.currentUser);
    // Clearing the instance makes each case build a fresh home screen, so the factory runs once
    // per case.
    HomePageViewController::clearInstance();
    home()->setPageFrom(c.pageFrom);
    home()->addMeasureModule();
    EXPECT_EQ(origins.back(), c.origin) << c.currentUser << " " << c.pageFrom;
  }
  // The module's title view is placed on the home screen's navigation item.
  EXPECT_EQ(home()->navigationItem()->titleView(), titleView);
  home()->setPageFrom("");
  // Adding Measure again on the same screen reuses its module, so the count stays at three.
  home()->addMeasureModule();
  EXPECT_EQ(origins.size(), 3u);  // made once per home screen

  // Sign-out calls the unload hook once, resets the current module, and lets the registered
  // controller go. The Learn placeholder stays with the old screen, and home() then builds a new
  // one.
  auto before = home();
  before->addLearnModule();
  std::weak_ptr<ui::ViewController> measure = before->moduleController(HomePageModuleMeasure);
  auto discover = before->moduleController(HomePageModuleLearn);
  before->unloadItself();
  measureModule.reset();
  EXPECT_EQ(unloads, 1);
  EXPECT_EQ(before->curModule(), HomePageModuleNone);
  EXPECT_TRUE(measure.expired());
  EXPECT_EQ(before->moduleController(HomePageModuleLearn), discover);
  EXPECT_FALSE(HomeScreen::existingHomePage());
  EXPECT_NE(home(), before);
  // The released screen hears nothing more.
  ApplicationDelegateState::shared().tempLearnArray =
      platform::Array{Value::makeDictionary({{"hasRead", 0}})};
  // The old screen no longer observes the refresh notification, so an unread entry raises no dot
  // on its tab bar.
  platform::NotificationCenter::defaultCenter().post("ReshBadgeOnItem");
  EXPECT_FALSE(before->tabBar()->viewWithTag(kTabBarBadgeTag + 2));
}

class ShellHelpersTest : public nxtest::TestEnvironment {};

// The first root sticks: a later call with another root returns the same controller. Only
// clearInstance lets a new one be built, here with no root at all.
TEST_F(ShellHelpersTest, TheNavigationSingletonKeepsItsFirstRootUntilCleared) {
  auto first = std::make_shared<ui::ViewController>(), second = std::make_shared<ui::ViewController>();
  auto navigation = NXNavigationViewController::sharedNXNavigationWithRootViewController(first);
  EXPECT_EQ(NXNavigationViewController::sharedNXNavigationWithRootViewController(second), navigation);
  EXPECT_EQ(navigation->topViewController(), first);
  NXNavigationViewController::clearInstance();
  auto empty = NXNavigationViewController::sharedNXNavigationWithRootViewController(nullptr);
  EXPECT_NE(empty, navigation);
  EXPECT_TRUE(empty->viewControllers().empty());
}

// "10.3" counts as at least 7, so the whole major number is compared, not its first character;
// empty text counts as below.
TEST_F(ShellHelpersTest, TheSystemVersionTestReadsTheWholeMajorNumber) {
  for (const auto& [version, atLeast7] : std::vector<std::pair<std::string, bool>>{
           {"7.1.2", true}, {"9.3", true}, {"6.1", false}, {"10.3", true}, {"1.0", false}, {"", false}}) {
    platform::DeviceFacts facts = platform::DeviceFacts::current();
    facts.systemVersion = version;
    platform::DeviceFacts::set(facts);
    EXPECT_EQ(NXCommSystemInfo::isiOS7Version(), atLeast7) << version;
  }
}

// Progress is near 0.5 after 1.5 s and full after 3.1 s; after one fade duration more the overlay
// is gone from the window.
TEST_F(ShellHelpersTest, TheMaskingOverlayFillsItsProgressInAboutThreeSecondsThenGoes) {
  auto window = std::make_shared<ui::Window>();
  window->makeKeyAndVisible();
  HUD_MASK::maskScreenForScaleActionE2P(window, "正在处理");
  auto overlay = ui::ProgressOverlay::findOn(window);
  ASSERT_TRUE(overlay);
  EXPECT_EQ(overlay->mode(), ui::ProgressOverlayMode::Determinate);
  EXPECT_EQ(overlay->labelText(), "正在处理");
  advance(1.5);
  EXPECT_NEAR(overlay->progress(), 0.5, 0.02);
  advance(1.6);
  EXPECT_EQ(overlay->progress(), 1.0);
  advance(ui::ProgressOverlay::kFadeDuration);
  EXPECT_FALSE(ui::ProgressOverlay::findOn(window));
  // Replaced by an overlay without a view.
  HUD_MASK::deleteShareInstance();
  // After deleteShareInstance, asking with no view gives an overlay that sits in no view tree.
  EXPECT_FALSE(HUD_MASK::shareInstanceWithView(nullptr)->superview());
}

}  // namespace
