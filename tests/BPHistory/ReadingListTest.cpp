// The reading lists opened from the history page's charts: days, rows, a row's result screen, the pull-down
// refresh and the way back.

#include "platform/ui/scroll/PullToRefreshHeader.h"
#include "tests/BPHistory/ReadingListFixture.h"

namespace historytest {
namespace {

class ReadingListTest : public ReadingListFixture {};

// Returns "<no header>" when a section has no header or the header has no subviews, so the test
// reports a text mismatch instead of indexing an empty list.
std::string headerText(ui::TableView& table, int section) {
  auto header = table.headerViewForSection(section);
  if (!header || header->subviews().empty()) return "<no header>";
  return header->subviews()[0]->visibleText();
}

TEST_F(ReadingListTest, DaysAreSectionsNewestFirstWithTheirRowsInKPa) {
  platform::UserDefaults::standard().setString("BPUnit", "kPa");
  ASSERT_NE(openList(), nullptr);
  render("bp-list-kPa");
  ui::TableView& table = *list->table();
  ASSERT_EQ(table.numberOfSections(), 3);
  EXPECT_EQ(headerText(table, 0), "2015 年 06 月 14 日");
  EXPECT_EQ(headerText(table, 1), "2015 年 06 月 13 日");
  EXPECT_EQ(headerText(table, 2), "2015 年 06 月 12 日");
  // Section headers are 30 points tall and rows are 50.
  EXPECT_EQ(table.rectForHeaderInSection(0).height(), 30);
  EXPECT_EQ(table.rectForRowAtIndexPath({0, 0}).height(), 50);
  EXPECT_EQ(list->bpResultByDayArray()[0], (lists::Readings{evening, noon, morning}));
  EXPECT_EQ(list->bpResultByDayArray()[1], lists::Readings{pastMidnight});
  EXPECT_EQ(list->bpResultByDayArray()[2], lists::Readings{lateEvening});

  struct Row {
    ui::IndexPath at;
    unsigned drawType;
    const char *time, *value, *level, *mood;
    bool medicine;
  };
  // Values are converted from mmHg, so 118/76 shows as 15.7/10.1 kPa. Draw types follow each row's
  // place in its day: 2, 4 and 1 in the three-row day, and 3 for each single-row day. An empty
  // mood means the mood view is hidden.
  const Row rows[] = {{{0, 0}, 2, "18:45", "15.7/10.1", "222.png", "", false},
                      {{0, 1}, 4, "12:30", "18.0/11.3", "333.png", "不好.png", false},
                      {{0, 2}, 1, "09:00", "16.0/10.7", "222.png", "好.png", true},
                      {{1, 0}, 3, "00:10", "17.1/10.9", "222.png", "一般.png", false},
                      {{2, 0}, 3, "23:50", "20.0/12.7", "555.png", "", false}};
  for (const Row& row : rows) {
    auto shown = cell(row.at.section, row.at.row);
    ASSERT_NE(shown, nullptr);
    EXPECT_EQ(shown->cellType(), row.drawType) << row.time;
    EXPECT_EQ(shown->timeLabel()->text(), row.time);
    EXPECT_EQ(shown->bpReasultLabel()->text(), row.value);
    EXPECT_EQ(shown->unitLabel()->text(), "kPa");
    EXPECT_EQ(driver.imageName(*shown->heartImageView()), row.level) << row.time;
    // A hidden mood view is read as "", so no image name is checked for it.
    EXPECT_EQ(shown->moodImageView()->isHidden() ? "" : driver.imageName(*shown->moodImageView()), row.mood);
    EXPECT_EQ(!shown->medicineImageView()->isHidden(), row.medicine) << row.time;
    EXPECT_EQ(shown->accessoryType(), ui::TableViewCellAccessoryType::DisclosureIndicator);
  }
  EXPECT_EQ(rightButtonTitle(), "编辑");
  auto records = statisticsRecords();
  EXPECT_TRUE(std::any_of(records.begin(), records.end(), [](const statistics::StatisticsRecord& r) {
    // Opening the list also records a page visit.
    return r.kind == statistics::StatisticsRecord::Kind::Page && r.page == "血压列表页";
  }));
}

TEST_F(ReadingListTest, ThePulseListShowsThePulseWithTheHeartWhateverTheUnit) {
  platform::UserDefaults::standard().setString("BPUnit", "kPa");
  openList("heartRateDrawingView");
  // The heart-rate chart opens the pulse-list subclass.
  ASSERT_NE(std::dynamic_pointer_cast<HeartRateTrendViewController>(list), nullptr);
  render("pulse-list");
  auto first = cell(0, 0);
  // Row (0, 0) is evening, whose pulse is 70. The kPa setting does not change the pulse or its
  // unit.
  EXPECT_EQ(first->bpReasultLabel()->text(), "70");
  EXPECT_EQ(first->unitLabel()->text(), "次/分钟");
  EXPECT_EQ(driver.imageName(*first->heartImageView()), "心@2x.png");
  EXPECT_EQ(driver.imageName(*cell(0, 2)->medicineImageView()), "药.png");
}

TEST_F(ReadingListTest, AReusedRowShowsTheLinesOfItsNewPlace) {
  // Twelve more days of three readings each, so that rows scroll out and come back as other rows.
  auto context = StoreStack::shared().managedObjectContext();
  // Adds thirty-six more readings, three on each of twelve May days.
  for (int day = 1; day <= 12; ++day) {
    for (const char* time : {"08:00:00", "12:00:00", "20:00:00"}) {
      char date[32];
      std::snprintf(date, sizeof date, "2015-05-%02d %s", day, time);
      auto reading = context->insertNewObject<BPMeasureResult>();
      reading->setBpMeasureDate(local(date));
      reading->setSys(125);
      reading->setDia(82);
      holder->addBpMeasureResultObject(reading);
    }
  }
  ASSERT_TRUE(context->save());
  openList();
  ui::TableView& table = *list->table();
  // Scrolling to the bottom makes cells that were used for earlier rows come back for later ones.
  table.setContentOffset({0, table.contentSize().height - table.bounds().height()});
  table.layoutIfNeeded();
  ASSERT_FALSE(table.indexPathsForVisibleRows().empty());
  for (const ui::IndexPath& at : table.indexPathsForVisibleRows()) {
    auto shown = std::dynamic_pointer_cast<TrendListTableViewCell>(table.cellForRowAtIndexPath(at));
    // Each visible cell's type must match its current row and its day's row count, so a type left
    // over from its old place fails.
    EXPECT_EQ(shown->cellType(), lists::drawTypeFor(at.row, list->bpResultByDayArray()[at.section].size()))
        << at.section << "," << at.row;
  }
}

TEST_F(ReadingListTest, ARowOpensItsResultScreen) {
  openList();
  tapRow(0, 1);
  ASSERT_EQ(opened.size(), 1u);
  EXPECT_EQ(opened[0].reading, noon);
  // The holder's reading opens with no member and pageFrom "Trend". A member's reading from the
  // pulse list passes that member and "Rate".
  EXPECT_EQ(opened[0].member, nullptr);
  EXPECT_EQ(opened[0].pageFrom, "Trend");

  NXNavigationViewController::sharedNXNavigationWithRootViewController(nullptr)->popViewController(false);
  driver.settle();
  // Returning from the result screen leaves no row selected.
  EXPECT_TRUE(list->table()->indexPathsForSelectedRows().empty());
  list->back();
  driver.settle();
  // The back action lands on the home page at page 1.
  EXPECT_EQ(HomePageViewController::sharedHomePage()->currentPage(), 1);

  platform::UserDefaults::standard().setString("CurrentMemberUserID", std::to_string(kMemberNumber));
  auto reading = addReading({"2015-06-14 07:00:00", 160, 100, 90, 2}, member);
  openList("heartRateDrawingView");
  tapRow(0, 0);
  ASSERT_EQ(opened.size(), 2u);
  EXPECT_EQ(opened[1].reading, reading);
  EXPECT_EQ(opened[1].member, member);
  EXPECT_EQ(opened[1].pageFrom, "Rate");
}

TEST_F(ReadingListTest, APullRefusesEditingForTwoSecondsThenRebuilds) {
  openList();
  // A reading added after the list opened does not show until a rebuild, so the first day still
  // has 3 rows.
  addReading({"2015-06-14 20:00:00", 140, 90, 77, 3});
  EXPECT_EQ(list->table()->numberOfRowsInSection(0), 3);

  // A 120-point downward drag starts the refresh.
  driver.drag(*list->table(), {0, 120});
  runUntilIdle();
  ASSERT_TRUE(list->refreshingFlag());
  EXPECT_EQ(list->refreshHeader()->statusText(), "加载数据中...");
  // While a refresh runs, the edit button is ignored.
  tapRightButton();
  EXPECT_FALSE(list->isEdit());

  // The rebuild waits the full two seconds. At 1.9 s the rows and the counter are unchanged, and
  // at 2.0 s the 20:00 reading leads the day with 140/90 in mmHg.
  advance(1.9);
  EXPECT_EQ(list->table()->numberOfRowsInSection(0), 3);
  EXPECT_EQ(refreshes, 0);
  advance(0.1);
  EXPECT_FALSE(list->refreshingFlag());
  EXPECT_FALSE(list->refreshHeader()->isRefreshing());
  EXPECT_EQ(list->table()->numberOfRowsInSection(0), 4);
  EXPECT_EQ(cell(0, 0)->bpReasultLabel()->text(), "140/90");
  EXPECT_EQ(refreshes, 1);
  EXPECT_TRUE(recorded("血压列表下拉刷新动作"));
}

TEST_F(ReadingListTest, ARefreshOfAListThatWentDoesNothing) {
  openList();
  driver.drag(*list->table(), {0, 120});
  runUntilIdle();
  ASSERT_TRUE(list->refreshingFlag());
  // The weak pointer shows that the controller is freed, and the pending refresh then changes
  // nothing.
  std::weak_ptr<ReadingListViewController> gone = list;
  list->back();
  list.reset();
  driver.settle();
  EXPECT_TRUE(gone.expired());
  advance(2.0);
  EXPECT_EQ(refreshes, 0);
}

TEST_F(ReadingListTest, TheResultScreensAndUnitPagesNotificationRebuildsTheList) {
  openList();
  addReading({"2015-06-14 20:00:00", 140, 90, 77, 3});
  platform::UserDefaults::standard().setString("BPUnit", "kPa");
  // This notification rebuilds the list, so the new reading leads and shows in kPa: 140/90 becomes
  // 18.7/12.0.
  platform::NotificationCenter::defaultCenter().post("refreshBPTrendTableViewData");
  driver.settle();
  EXPECT_EQ(cell(0, 0)->bpReasultLabel()->text(), "18.7/12.0");
}

}  // namespace
}  // namespace historytest
