// The Discover tab: its entries, the red dots of unread articles (pushed entries, rows linked to the user)
// and their clearing by a list, the count events, and what each entry opens.

#include <gmock/gmock.h>

#include "common/notifications/ArticleNotifications.h"
#include "common/shell/ApplicationDelegateState.h"
#include "common/shell/ScreenRegistry.h"
#include "content/discover/BPLearnTableViewCell.h"
#include "platform/foundation/NotificationCenter.h"
#include "platform/ui/views/ImageView.h"
#include "platform/ui/views/Label.h"
#include "tests/content/ContentFixture.h"
#include "tests/support/ScopedRegistration.h"

namespace contenttest {
namespace {

using platform::Value;
using ::testing::Contains;
using ::testing::ElementsAre;

// One entry as the push handler holds it: a fixed data id and the given read flag. 0 leaves it
// unread and lights the entry; 1 marks it read, and the later refresh clears that dot.
platform::Array pushedEntry(int hasRead) {
  return {Value::makeDictionary({{"dataId", 77}, {"hasRead", hasRead}})};
}

// The tests call startSignedIn and openDiscover themselves before using the helpers, because
// dotted() reads `discover` and storeUnreadRow reads `holder`, and both are empty until then.
class DiscoverTabTest : public ContentFixture {
 protected:
  // Which entries carry the dot, in table order.
  std::vector<std::string> dotted() {
    // Titles are collected row by row over every section, so the result keeps table order, and
    // ElementsAre compares it in that order.
    std::vector<std::string> titles;
    auto table = discover->learnTable();
    for (int section = 0; section < table->numberOfSections(); ++section) {
      for (int row = 0; row < table->numberOfRowsInSection(section); ++row) {
        // A row whose cell is not a BPLearnTableViewCell is skipped by the cast, so it never
        // counts as dotted.
        auto cell =
            std::dynamic_pointer_cast<BPLearnTableViewCell>(table->cellForRowAtIndexPath({section, row}));
        if (cell && !cell->reddot()->isHidden()) titles.push_back(cell->titleLabel()->text());
      }
    }
    return titles;
  }
  void refreshDots() {
    // The notification goes out with no object. The tests rely on it to make the tab read the held
    // arrays and the store again; settle lets the cells redraw before dotted() reads them.
    platform::NotificationCenter::defaultCenter().post(kRefreshRedDotNotification, nullptr);
    driver.settle();
  }
  // An unread article row of the kind, linked to the signed-in holder or to nobody.
  void storeUnreadRow(const std::string& kind, bool linked) {
    auto context = StoreStack::shared().managedObjectContext();
    auto row = context->insertNewObject<BPKnowledge>();
    // The id is 900 plus the holder's current row count, plus 50 when linked. With a holder who
    // has no rows, the unlinked row gets 900 and stays outside the holder's count, so the linked
    // row after it gets 950 and the ids never clash.
    row->setDataID(900 + static_cast<std::int64_t>(holder->bpKnowledge().size()) + (linked ? 50 : 0));
    row->setDataType(kind);
    row->setDataHasRead(false);
    // Only a linked row gets the user. An unlinked one stays ownerless, like the downloaded
    // articles.
    if (linked) row->setUser(holder);
    // Saved so the tab's next read of the store finds the row.
    context->save();
  }
  std::shared_ptr<BPLearnViewController> discover;
};

TEST_F(DiscoverTabTest, TheEntriesShowTheirIconsAndTitlesAndDownloadedArticlesLightNothing) {
  startSignedIn();
  // startSignedIn has already downloaded the cloud's articles, so the store is filled before the
  // tab first opens.
  ASSERT_FALSE(NXCommDataController::getBPKnowledge().empty()) << "the cloud's articles came down, unread";
  discover = openDiscover();
  ASSERT_TRUE(discover);
  auto table = discover->learnTable();
  // Two entries in the first section and one in the second, each row 44 points high.
  ASSERT_EQ(table->numberOfSections(), 2);
  EXPECT_EQ(table->numberOfRowsInSection(0), 2);
  EXPECT_EQ(table->numberOfRowsInSection(1), 1);
  EXPECT_EQ(table->rectForRowAtIndexPath({0, 0}).height(), 44);
  auto first = std::dynamic_pointer_cast<BPLearnTableViewCell>(table->cellForRowAtIndexPath({0, 0}));
  ASSERT_TRUE(first);
  EXPECT_EQ(first->titleLabel()->text(), "养生早点");
  EXPECT_EQ(first->iconImageView()->image()->name(), "养生早点.png");
  EXPECT_EQ(first->cellType(), 2u);
  // Downloaded rows have no user, and only rows linked to the signed-in holder can light a kind.
  EXPECT_TRUE(dotted().empty()) << "downloaded rows belong to no user";
  // Opening the tab records a page visit in the statistics.
  EXPECT_THAT(statisticsRecords(), Contains(shelltest::page("发现页面")));
  render("discover");
}

TEST_F(DiscoverTabTest, APushedMorningTipLightsOnlyItsEntryAndALinkedRowLightsItsKind) {
  startSignedIn();
  discover = openDiscover();
  // The push handler's entry of a morning-tip push ("PUSH_YSZBD"), unread.
  ApplicationDelegateState::shared().tempLearnArray = pushedEntry(0);
  // The other held array is emptied, so only the morning-tip entry can light.
  ApplicationDelegateState::shared().tempBPKnowledgeArray = platform::Array{};
  refreshDots();
  EXPECT_THAT(dotted(), ElementsAre("养生早点"));
  render("discover-dot");

  ApplicationDelegateState::shared().tempLearnArray = pushedEntry(1);
  refreshDots();
  EXPECT_TRUE(dotted().empty());

  // A row with no user lights nothing even while unread; the same kind linked to the holder does.
  storeUnreadRow("血压知识", false);
  refreshDots();
  EXPECT_TRUE(dotted().empty()) << "a row of nobody lights nothing";
  storeUnreadRow("血压知识", true);
  refreshDots();
  EXPECT_THAT(dotted(), ElementsAre("血压知识"));
}

TEST_F(DiscoverTabTest, OpeningAndClosingAListClearsTheDotsOfBothKindsAndTheTabBadge) {
  startSignedIn();
  discover = openDiscover();
  // Both held arrays get an unread entry, so both entries are dotted. reshBadgeOnItem puts up the
  // tab's badge, which is looked up by its tag below.
  ApplicationDelegateState::shared().tempLearnArray = pushedEntry(0);
  ApplicationDelegateState::shared().tempBPKnowledgeArray = pushedEntry(0);
  refreshDots();
  home()->reshBadgeOnItem();
  ASSERT_THAT(dotted(), ElementsAre("养生早点", "血压知识"));
  ASSERT_TRUE(home()->tabBar()->viewWithTag(888 + 2));

  auto list = openList("血压知识");
  ASSERT_TRUE(list);
  // The home page counter reads 2 while the list is shown and 1 once back on home.
  EXPECT_EQ(home()->currentPage(), 2);
  tapBack();
  EXPECT_EQ(topScreen(), home());
  EXPECT_EQ(home()->currentPage(), 1);
  // Opening and closing one list clears the dots of both kinds, not only its own.
  EXPECT_TRUE(dotted().empty());
  EXPECT_FALSE(home()->tabBar()->viewWithTag(888 + 2));
}

TEST_F(DiscoverTabTest, EachEntryRecordsItsTapAndOpensItsScreen) {
  std::vector<bool> questionsOpened;
  // A factory is registered under the question screen's name for this test. It counts each
  // creation and returns a bare controller, so the entry's tap is checked without its real screen.
  nxtest::ScopedRegistration<ScreenRegistry> questions("AskAndQuestionViewController",
                                                       [&](const ScreenArguments&) {
                                                         questionsOpened.push_back(true);
                                                         return std::make_shared<ui::ViewController>();
                                                       });
  startSignedIn();
  struct Case {
    // The tapped entry text, the event recorded under "发现", the kind the list reports through
    // pageFrome, and the page recorded.
    std::string entry, event, kind, page;
  };
  // The morning tip's kind, "养生早8点", differs from its entry title.
  for (const Case& c : {Case{"养生早点", "养生早点页点击", "养生早8点", "养生早点页"},
                        Case{"血压知识", "血压知识页点击", "血压知识", "血压知识页"}}) {
    auto list = openList(c.entry);
    ASSERT_TRUE(list) << c.entry;
    EXPECT_EQ(list->pageFrome(), c.kind);
    EXPECT_THAT(statisticsRecords(), Contains(shelltest::event("发现", c.event)));
    EXPECT_THAT(statisticsRecords(), Contains(shelltest::page(c.page)));
    // Back to home, so that the next openList starts from the home page again.
    tapBack();
  }
  // The loop ended on home, so the tab is opened once more before its question entry is tapped.
  openDiscover();
  driver.tapText("常见问题");
  driver.settle();
  EXPECT_EQ(questionsOpened.size(), 1u);
  EXPECT_THAT(statisticsRecords(), Contains(shelltest::event("发现", "常见问题页点击")));
}

}  // namespace
}  // namespace contenttest
