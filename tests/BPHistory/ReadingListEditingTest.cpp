// Edit mode and deletion on the reading lists: marks, select-all, the confirmed deletion queued for the
// cloud, and the swipe that deletes one reading at once.

#include "platform/foundation/DeviceFacts.h"
#include "platform/ui/alerts/AlertView.h"
#include "platform/ui/scroll/PullToRefreshHeader.h"
#include "tests/BPHistory/ReadingListFixture.h"

namespace historytest {
namespace {

// Data types that the upload-queue reader is given for holder and member readings.
constexpr int kHolderBloodPressure = 0;
constexpr int kMemberBloodPressure = 75;

class ReadingListEditingTest : public ReadingListFixture {
 protected:
  // The title only picks a side. "删除" taps the right edit-bar button and any other title taps the
  // left one. The button's shown title is not checked here.
  void tapEditBar(const std::string& title) {
    driver.tap(title == "删除" ? *list->rightButton() : *list->leftButton());
    driver.settle();
  }
  void confirm(const std::string& button) {
    driver.pressAlertButton(button);
    driver.settle();
  }
  // A left swipe must show the row's delete confirmation before its button is tapped. A row
  // without swipe deletion fails at the assertion.
  void swipeDelete(int section, int row) {
    auto shown = cell(section, row);
    driver.swipe(*shown, ui::SwipeDirection::Left);
    driver.settle();
    ASSERT_TRUE(shown->showsDeleteConfirmation());
    driver.tap(*shown->deleteConfirmationButton());
    driver.settle();
  }
  // Both edit-bar buttons must be visible; if only one is shown, the bar counts as hidden.
  bool editBarShown() const { return !list->leftButton()->isHidden() && !list->rightButton()->isHidden(); }
};

TEST_F(ReadingListEditingTest, EditModeTradesThePullControlForTheEditBar) {
  openList();
  // Kept so the test can check that leaving edit mode restores the header's status text.
  std::string pullingText = list->refreshHeader()->statusText();
  tapRightButton();
  render("bp-list-editing");
  EXPECT_TRUE(list->isEdit());
  EXPECT_EQ(list->editingStyle(), ui::TableViewCellEditingStyle::MultipleSelection);
  // In edit mode the refresh header is detached from the table, so a pull cannot start a refresh.
  // Leaving edit mode reattaches it.
  EXPECT_EQ(list->refreshHeader()->scrollView(), nullptr);
  EXPECT_EQ(rightButtonTitle(), "完成");
  EXPECT_TRUE(editBarShown());
  // The table loses the 44-point edit bar, going from 568 to 524. The two 80-wide buttons sit in
  // that strip at the left and right edges of the 320-wide screen.
  EXPECT_EQ(list->table()->frame(), ui::Rect(0, 0, 320, 524));
  EXPECT_EQ(list->leftButton()->frame(), ui::Rect(0, 524, 80, 44));
  EXPECT_EQ(list->rightButton()->frame(), ui::Rect(240, 524, 80, 44));
  EXPECT_EQ(list->leftButton()->currentTitle(), "全选");
  EXPECT_EQ(list->rightButton()->currentTitle(), "删除");

  tapRightButton();
  EXPECT_FALSE(list->isEdit());
  EXPECT_EQ(list->editingStyle(), ui::TableViewCellEditingStyle::Delete);
  EXPECT_EQ(list->refreshHeader()->scrollView(), list->table());
  EXPECT_EQ(list->refreshHeader()->statusText(), pullingText);
  // Leaving edit mode resets the marks to nullopt rather than to an empty list.
  EXPECT_EQ(list->selectIndexArray(), std::nullopt);
  EXPECT_EQ(rightButtonTitle(), "编辑");
  EXPECT_FALSE(editBarShown());
  EXPECT_EQ(list->table()->frame(), ui::Rect(0, 0, 320, 568));
}

// The row slides right for its edit mark: its value, unit, mood and medicine move in with the row's right
// edge, whole and clear of the screen's edge, side by side as outside edit mode, and go back after it.
TEST_F(ReadingListEditingTest, InEditModeAReadingsMarksShowWholeInsideTheRow) {
  openList();
  // Row (0, 2) is the 09:00 reading, which has both a mood and medicine, so all four views are
  // visible and can be measured.
  auto group = [&] {
    auto marked = cell(0, 2);
    std::vector<ui::Rect> frames;
    for (const std::shared_ptr<ui::View>& view :
         std::vector<std::shared_ptr<ui::View>>{marked->bpReasultLabel(), marked->unitLabel(),
                                                marked->moodImageView(), marked->medicineImageView()}) {
      EXPECT_FALSE(view->isHidden());
      frames.push_back(driver.frameOnScreen(*view));
    }
    return frames;
  };
  const std::vector<ui::Rect> outside = group();
  // Outside edit mode the 18-by-18 medicine mark starts at x = 264.
  EXPECT_EQ(outside[3], (ui::Rect{264, outside[3].minY(), 18, 18})) << "beside the disclosure mark";
  tapRightButton();
  render("bp-list-editing-marks");
  const std::vector<ui::Rect> edited = group();
  const double screenEdge = driver.frameOnScreen(*list->table()).maxX();
  // In edit mode the mark must end at least 4 points inside the table's right edge.
  EXPECT_LE(edited[3].maxX(), screenEdge - 4) << "the medicine mark clear of the edge";
  // Every view must move by the medicine mark's horizontal shift and nothing else, which keeps
  // their spacing and heights.
  const double shift = edited[3].minX() - outside[3].minX();
  for (std::size_t i = 0; i < edited.size(); ++i) EXPECT_EQ(edited[i], outside[i].offsetBy(shift, 0)) << i;
  tapRightButton();
  // After edit mode ends, all four frames return exactly to their earlier place.
  EXPECT_EQ(group(), outside);
}

TEST_F(ReadingListEditingTest, TwoMarkedRowsAreDeletedQueuedAndAnnouncedOnce) {
  openList();
  tapRightButton();
  // Row (0, 1) is noon (135) and row (1, 0) is pastMidnight (128), which leaves 118, 120 and 150.
  tapRow(0, 1);
  tapRow(1, 0);
  EXPECT_EQ(list->selectIndexArray(), (std::vector<ui::IndexPath>{{0, 1}, {1, 0}}));
  tapEditBar("删除");
  EXPECT_EQ(driver.alertMessage(), "确定删除选中的记录吗？");
  EXPECT_EQ(driver.alertButtonTitles(), (std::vector<std::string>{"取消", "确定"}));
  confirm("确定");

  // holderSystolics is sorted by value, so the expected order says nothing about dates.
  EXPECT_EQ(holderSystolics(), (std::vector<std::int64_t>{118, 120, 150}));
  // Only ChangeType 2 entries under the holder's data type and number are read, and both sides are
  // compared as sorted ids.
  EXPECT_EQ(queuedDeletions(kHolderBloodPressure, kHolderNumber), idsOf({noon, pastMidnight}));
  // The refresh counter rises once for the whole batch.
  EXPECT_EQ(refreshes, 1);
  EXPECT_FALSE(list->isEdit());
  // 13 June loses its only reading and its section, while 14 June keeps two rows.
  EXPECT_EQ(list->table()->numberOfSections(), 2);
  EXPECT_EQ(list->table()->numberOfRowsInSection(0), 2);
  EXPECT_EQ(rightButtonTitle(), "编辑");
  // Tapping rows in edit mode marks them and opens no result screen.
  EXPECT_TRUE(opened.empty());
  EXPECT_TRUE(recorded("血压列表页面删除按钮点击"));
}

TEST_F(ReadingListEditingTest, CancelKeepsEditModeAndTheMarks) {
  openList();
  tapRightButton();
  // Row (2, 0) is lateEvening.
  tapRow(2, 0);
  tapEditBar("删除");
  confirm("取消");
  EXPECT_TRUE(list->isEdit());
  EXPECT_EQ(list->selectIndexArray(), (std::vector<ui::IndexPath>{{2, 0}}));
  EXPECT_EQ(holderSystolics().size(), 5u);
  EXPECT_EQ(refreshes, 0);
}

TEST_F(ReadingListEditingTest, SelectAllDeletesEveryReadingOfThePerson) {
  openList();
  tapRightButton();
  // Select-all marks all five rows across every section and retitles the left button "全不选".
  tapEditBar("全选");
  EXPECT_TRUE(list->allSelected());
  EXPECT_EQ(list->leftButton()->currentTitle(), "全不选");
  EXPECT_EQ(list->table()->indexPathsForSelectedRows().size(), 5u);
  tapEditBar("删除");
  confirm("确定");
  EXPECT_TRUE(holderSystolics().empty());
  EXPECT_EQ(queuedDeletions(kHolderBloodPressure, kHolderNumber),
            idsOf({lateEvening, pastMidnight, morning, noon, evening}));
  EXPECT_EQ(list->table()->numberOfSections(), 0);
  // With no readings left, the right bar button is removed, which the helper reports as "".
  EXPECT_EQ(rightButtonTitle(), "");
  EXPECT_EQ(refreshes, 1);
}

TEST_F(ReadingListEditingTest, ATapAfterSelectAllEndsItAndOnlyTheStillMarkedRowsGo) {
  openList();
  tapRightButton();
  tapEditBar("全选");
  // Row (0, 0) is evening (118). Tapping it ends the select-all state, yet the left button keeps
  // "全不选"; only that unmarked reading survives.
  tapRow(0, 0);
  EXPECT_FALSE(list->allSelected());
  EXPECT_EQ(list->leftButton()->currentTitle(), "全不选");
  tapEditBar("删除");
  confirm("确定");
  EXPECT_EQ(holderSystolics(), std::vector<std::int64_t>{118});
}

TEST_F(ReadingListEditingTest, DeleteWithoutMarksDoesNothingAlsoAfterASelectAllThatEnded) {
  openList();
  tapRightButton();
  tapEditBar("删除");
  // With nothing marked, no confirmation appears.
  EXPECT_EQ(driver.topAlert(), nullptr);

  // Select-all, then unmark all: the left button reads "全选" again and nothing is marked.
  tapEditBar("全选");
  tapEditBar("全不选");
  EXPECT_EQ(list->leftButton()->currentTitle(), "全选");
  EXPECT_TRUE(list->table()->indexPathsForSelectedRows().empty());
  tapEditBar("删除");
  EXPECT_EQ(driver.topAlert(), nullptr);

  // Select-all ends with edit mode: back in edit mode, "删除" without marks still does nothing.
  tapEditBar("全选");
  // Leaving and re-entering edit mode drops the select-all state.
  tapRightButton();
  tapRightButton();
  EXPECT_FALSE(list->allSelected());
  EXPECT_EQ(list->leftButton()->currentTitle(), "全选");
  tapEditBar("删除");
  EXPECT_EQ(driver.topAlert(), nullptr);
  EXPECT_EQ(holderSystolics().size(), 5u);
}

TEST_F(ReadingListEditingTest, ASwipeDeletesOneReadingWithoutAskingAndItsLonelyDayGoes) {
  openList();
  // Row (1, 0) is pastMidnight, the only reading of 13 June. A swipe deletes it without an alert.
  swipeDelete(1, 0);
  EXPECT_EQ(driver.topAlert(), nullptr);
  EXPECT_EQ(holderSystolics(), (std::vector<std::int64_t>{118, 120, 135, 150}));
  EXPECT_EQ(queuedDeletions(kHolderBloodPressure, kHolderNumber), idsOf({pastMidnight}));
  EXPECT_EQ(refreshes, 1);
  EXPECT_EQ(list->table()->numberOfSections(), 2);
  // The list of dates loses that day along with its section.
  EXPECT_EQ(list->bpDatetArr().size(), 2u);
  EXPECT_TRUE(recorded("血压列表页面滑动删除点击"));
}

TEST_F(ReadingListEditingTest, SwipingAwayTheLastReadingRemovesTheEditButton) {
  // Only lateEvening remains, so the list has one day with one row.
  for (const auto& reading : {evening, noon, morning, pastMidnight})
    holder->removeBpMeasureResultObject(reading);
  // The pulse list records its statistics under its own key.
  openList("heartRateDrawingView");
  EXPECT_EQ(rightButtonTitle(), "编辑");
  swipeDelete(0, 0);
  EXPECT_EQ(list->table()->numberOfSections(), 0);
  EXPECT_EQ(rightButtonTitle(), "");
  EXPECT_TRUE(recorded("心率列表页面滑动删除点击"));
}

TEST_F(ReadingListEditingTest, APersonsMembersReadingsAreQueuedAsTheMembers) {
  // With a current member id set, the list shows that member's readings instead of the holder's.
  platform::UserDefaults::standard().setString("CurrentMemberUserID", std::to_string(kMemberNumber));
  auto first = addReading({"2015-06-14 07:00:00", 160, 100, 90, 2}, member);
  auto second = addReading({"2015-06-13 07:00:00", 150, 95, 85, 2}, member);
  openList("heartRateDrawingView");
  tapRightButton();
  EXPECT_TRUE(recorded("血压列表页面编辑点击"));
  // Row (0, 0) is `first`, the newer of the member's two readings.
  tapRow(0, 0);
  tapEditBar("删除");
  confirm("确定");
  EXPECT_EQ(member->bpMeasureReasult(), std::vector<std::shared_ptr<BPMeasureResult>>{second});
  // The deletion is queued under the member's data type and number, and the holder's queue and
  // readings stay untouched.
  EXPECT_EQ(queuedDeletions(kMemberBloodPressure, kMemberNumber), idsOf({first}));
  EXPECT_TRUE(queuedDeletions(kHolderBloodPressure, kHolderNumber).empty());
  EXPECT_EQ(holderSystolics().size(), 5u);
  EXPECT_TRUE(recorded("心率列表页面删除按钮点击"));
}

}  // namespace
}  // namespace historytest

namespace historytest {
namespace {

TEST_F(ReadingListEditingTest, BeforeSystemEightTheConfirmationIsAnAlertView) {
  platform::DeviceFacts facts = platform::DeviceFacts::current();
  // Reporting system version 7.1 makes the confirmation an AlertView with the same buttons and the
  // same cancel and confirm flow.
  facts.systemVersion = "7.1";
  platform::DeviceFacts::set(facts);
  openList();
  tapRightButton();
  tapRow(2, 0);
  tapEditBar("删除");
  ASSERT_NE(std::dynamic_pointer_cast<ui::AlertView>(driver.topAlert()), nullptr);
  EXPECT_EQ(driver.alertButtonTitles(), (std::vector<std::string>{"取消", "确定"}));
  confirm("取消");
  EXPECT_EQ(holderSystolics().size(), 5u);
  EXPECT_TRUE(list->isEdit());
  tapEditBar("删除");
  confirm("确定");
  // The marked row (2, 0), lateEvening at 150, is the one removed.
  EXPECT_EQ(holderSystolics(), (std::vector<std::int64_t>{118, 120, 128, 135}));
  EXPECT_EQ(refreshes, 1);
}

}  // namespace
}  // namespace historytest
