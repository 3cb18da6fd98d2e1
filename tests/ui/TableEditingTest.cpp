// Editing tables: swipe-to-delete, the delete and insert marks of editing, marking several rows, and how
// row and section updates move the rows that stay.

#include <gtest/gtest.h>

#include "platform/ui/tables/TableCellParts.h"
#include "platform/ui/tables/TableUpdates.h"
#include "tests/ui/TableTestSupport.h"

namespace {

using namespace ui;
using uitest::RecordingTableSource;

// Every test starts with two sections, A0 to A2 and B0 to B2, all editable with the Delete style,
// in a table 400 points tall whose top is 64 points down the screen. The cells already exist when
// the test body runs.
class TableEditingTest : public uitest::UiTest {
 protected:
  void SetUp() override {
    UiTest::SetUp();
    source->sections = {uitest::rows("A", 3), uitest::rows("B", 3)};
    source->editable = true;
    table = std::make_shared<TableView>(Rect{0, 64, 320, 400});
    table->setDataSource(source);
    table->setDelegate(source);
    showContent(table);
    driver.settle();
  }
  // Callers dereference the result without a check, so they only pass rows the table has a cell
  // for.
  std::shared_ptr<TableViewCell> cell(IndexPath path) { return table->cellForRowAtIndexPath(path); }
  // The mark or circle at the left of an editing row.
  std::shared_ptr<EditingControl> editingControl(IndexPath path) {
    for (const auto& view : cell(path)->subviews()) {
      if (auto control = std::dynamic_pointer_cast<EditingControl>(view)) return control;
    }
    return nullptr;
  }
  // The texts are read from the table's cells, not from the source, so this reports what the table
  // shows after an update.
  std::vector<std::string> rowsOf(int section) {
    std::vector<std::string> texts;
    for (int row = 0; row < table->numberOfRowsInSection(section); ++row) {
      texts.push_back(cell({section, row})->textLabel()->text());
    }
    return texts;
  }
  std::shared_ptr<RecordingTableSource> source = std::make_shared<RecordingTableSource>();
  std::shared_ptr<TableView> table;
};

TEST_F(TableEditingTest, ASwipeShowsTheDeleteButtonWhichCommitsThatRow) {
  driver.swipe(*cell({1, 1}), SwipeDirection::Left);
  driver.settle();
  EXPECT_EQ(table->rowShowingDeleteConfirmation(), (IndexPath{1, 1}));
  EXPECT_EQ(table->contentOffset(), (Point{0, 0})) << "a sideways swipe does not scroll";
  auto button = driver.findByText("删除");
  ASSERT_NE(button, nullptr);
  // The button ends at x 320, the table's right edge, since the table's frame starts at x 0 and is
  // 320 wide.
  EXPECT_EQ(driver.frameOnScreen(*button).maxX(), 320);

  EXPECT_TRUE(driver.tap(*button));
  driver.settle();
  // The commit falls between the begin and end calls; the source removes B1 inside the commit and
  // tells the table, leaving B0 and B2.
  EXPECT_EQ(source->events, (std::vector<std::string>{"will begin editing (1, 1)", "commit delete (1, 1)",
                                                      "did end editing (1, 1)"}));
  EXPECT_EQ(rowsOf(1), (std::vector<std::string>{"B0", "B2"}));
  EXPECT_EQ(driver.findByText("删除"), nullptr);
}

TEST_F(TableEditingTest, ATapElsewhereClosesASwipedRowWithoutSelectingAnything) {
  driver.swipe(*cell({0, 0}), SwipeDirection::Left);
  driver.tap(*cell({0, 2}));
  driver.settle();
  // The tap on another row only closes the swiped row: the delegate hears begin and end, and no
  // select.
  EXPECT_EQ(table->rowShowingDeleteConfirmation(), std::nullopt);
  EXPECT_EQ(source->events,
            (std::vector<std::string>{"will begin editing (0, 0)", "did end editing (0, 0)"}));
  EXPECT_TRUE(table->indexPathsForSelectedRows().empty());

  // Rows that cannot be edited cannot be swiped either.
  source->editable = false;
  driver.swipe(*cell({0, 1}), SwipeDirection::Left);
  EXPECT_EQ(table->rowShowingDeleteConfirmation(), std::nullopt);
  // Still two events, so the refused swipe sent no new begin or end.
  EXPECT_EQ(source->events.size(), 2u);
}

// Data sources that do not answer whether a row can be edited: one that commits edits, one that does not.
template <class Source>
class UnansweringSource : public Source {
 public:
  // Each section has two rows, each a Default cell with the identifier "Row" and no text.
  int tableViewNumberOfRowsInSection(ui::TableView&, int) override { return 2; }
  std::shared_ptr<ui::TableViewCell> tableViewCellForRowAtIndexPath(ui::TableView&,
                                                                    const ui::IndexPath&) override {
    return std::make_shared<ui::TableViewCell>(ui::TableViewCellStyle::Default, "Row");
  }
};
// Commits are only recorded and no row is removed, so the table keeps its two rows per section.
class CommittingSource : public UnansweringSource<TableViewEditingDataSource> {
 public:
  void tableViewCommitEditingStyleForRowAtIndexPath(TableView&, TableViewCellEditingStyle,
                                                    const IndexPath& path) override {
    committed.push_back(path);
  }
  std::vector<IndexPath> committed;
};

TEST_F(TableEditingTest, UnansweredRowsAreEditableExactlyWhenTheDataSourceCommitsEdits) {
  auto committing = std::make_shared<CommittingSource>();
  table->setDataSource(committing);
  table->reloadData();
  driver.settle();
  driver.swipe(*cell({0, 1}), SwipeDirection::Left);
  driver.settle();
  // This source never answers whether a row can be edited, yet the swipe is allowed because it can
  // commit.
  EXPECT_EQ(table->rowShowingDeleteConfirmation(), (IndexPath{0, 1}));
  driver.tapText("删除");
  EXPECT_EQ(committing->committed, (std::vector<IndexPath>{{0, 1}}));

  auto plain = std::make_shared<UnansweringSource<TableViewDataSource>>();
  table->setDataSource(plain);
  table->reloadData();
  driver.settle();
  driver.swipe(*cell({0, 1}), SwipeDirection::Left);
  driver.settle();
  // Without a commit method, neither a swipe nor editing mode offers an edit.
  EXPECT_EQ(table->rowShowingDeleteConfirmation(), std::nullopt);
  table->setEditing(true, false);
  EXPECT_EQ(editingControl({0, 0}), nullptr);
}

TEST_F(TableEditingTest, DeletingTheLastRowOfASectionRemovesTheSection) {
  source->sections = {uitest::rows("A", 1), uitest::rows("B", 2)};
  table->reloadData();
  driver.swipe(*cell({0, 0}), SwipeDirection::Left);
  driver.tap(*driver.findByText("删除"));
  driver.settle();
  EXPECT_EQ(table->numberOfSections(), 1);
  EXPECT_EQ(rowsOf(0), (std::vector<std::string>{"B0", "B1"}));
  // The section drop moves B up to the table's top at y 64, with no header space since
  // `headerHeight` stays 0.
  EXPECT_EQ(driver.frameOnScreen(*cell({0, 0})).minY(), 64);
}

TEST_F(TableEditingTest, MultiSelectEditingReturnsTheMarkedRows) {
  source->editingStyle = TableViewCellEditingStyle::MultipleSelection;
  table->setAllowsSelectionDuringEditing(true);
  table->setEditing(true, true);
  driver.settle();
  auto circle = editingControl({0, 1});
  ASSERT_NE(circle, nullptr);
  // The content view starts 38 points in while the circles show, and goes back to 0 once editing
  // ends.
  EXPECT_EQ(cell({0, 1})->contentView()->frame().minX(), 38) << "the content moves over for the circle";

  for (IndexPath path : {IndexPath{0, 1}, IndexPath{1, 0}, IndexPath{0, 2}, IndexPath{0, 1}})
    driver.tap(*cell(path));
  // The fourth tap hits an already marked row and unmarks it, and the list comes back ordered by
  // section and row, not in tap order.
  EXPECT_EQ(table->indexPathsForSelectedRows(), (std::vector<IndexPath>{{0, 2}, {1, 0}}));
  EXPECT_EQ(source->events,
            (std::vector<std::string>{"select (0, 1)", "select (1, 0)", "select (0, 2)", "deselect (0, 1)"}));
  EXPECT_FALSE(circle->isChecked());
  EXPECT_TRUE(editingControl({0, 2})->isChecked());

  // Marking every row by code tells the delegate nothing; a tap then unmarks one.
  source->events.clear();
  for (int section = 0; section < 2; ++section) {
    for (int row = 0; row < 3; ++row)
      table->selectRowAtIndexPath({section, row}, false, TableViewScrollPosition::None);
  }
  // Marking by code fills all six rows without adding to `events`, which was cleared above.
  EXPECT_EQ(table->indexPathsForSelectedRows().size(), 6u);
  driver.tap(*cell({1, 2}));
  EXPECT_EQ(table->indexPathsForSelectedRows().size(), 5u);
  EXPECT_EQ(source->events, std::vector<std::string>{"deselect (1, 2)"});

  table->setEditing(false, false);
  EXPECT_TRUE(table->indexPathsForSelectedRows().empty());
  EXPECT_EQ(cell({0, 1})->contentView()->frame().minX(), 0);
}

TEST_F(TableEditingTest, EditingMarksDeleteThroughTheButtonAndInsertAtOnce) {
  table->setEditing(true, false);
  ASSERT_NE(editingControl({0, 0}), nullptr);
  driver.tap(*editingControl({0, 0}));
  driver.settle();
  // In editing mode with the Delete style, a tap on the mark only shows the button; the commit
  // waits for the button.
  EXPECT_EQ(table->rowShowingDeleteConfirmation(), (IndexPath{0, 0}));
  driver.tap(*driver.findByText("删除"));
  driver.settle();
  EXPECT_EQ(source->events, std::vector<std::string>{"commit delete (0, 0)"});
  EXPECT_EQ(rowsOf(0), (std::vector<std::string>{"A1", "A2"}));

  source->editingStyle = TableViewCellEditingStyle::Insert;
  table->reloadData();
  driver.tap(*editingControl({1, 0}));
  // With the Insert style the tap commits at once, and the source only logs an insert, so the rows
  // stay.
  EXPECT_EQ(source->events.back(), "commit insert (1, 0)");
  // A swipe does nothing while the table edits.
  driver.swipe(*cell({1, 1}), SwipeDirection::Left);
  EXPECT_EQ(table->rowShowingDeleteConfirmation(), std::nullopt);
}

class TableUpdatesTest : public nxtest::TestEnvironment {};

// Deleted rows and sections use the old positions, inserted ones the new. (0, 0) goes to section 1
// because section 0 is inserted, and to row 1 because (1, 0) is inserted, giving (1, 1). (2, 3)
// drops to section 1 as section 1 is deleted and rises to 2 as section 0 is inserted; row 3 drops
// to 2 for the deleted (2, 0), giving (2, 2).
TEST_F(TableUpdatesTest, RowsThatStayMoveByTheRowsAndSectionsAroundThem) {
  TableUpdates updates;
  updates.deleteRows({{0, 1}, {2, 0}});
  updates.insertRows({{1, 0}});
  updates.deleteSections({1});
  updates.insertSections({0});
  struct Case {
    IndexPath before;
    std::optional<IndexPath> after;
  };
  for (const Case& c : std::vector<Case>{{{0, 0}, IndexPath{1, 1}},
                                         {{0, 1}, std::nullopt},
                                         {{0, 2}, IndexPath{1, 2}},
                                         {{1, 5}, std::nullopt},
                                         {{2, 0}, std::nullopt},
                                         {{2, 3}, IndexPath{2, 2}}}) {
    EXPECT_EQ(updates.rowAfter(c.before), c.after) << c.before;
  }
  // Before: 3, 2 and 4 rows. After: a new section of any size, then 3 - 1 + 1 and 4 - 1.
  EXPECT_TRUE(updates.matches({3, 2, 4}, {7, 3, 3}));
  // Old section 0 should have 3 rows after its delete and insert, not 2.
  EXPECT_FALSE(updates.matches({3, 2, 4}, {7, 2, 3}));
  // Three sections should remain after one delete and one insert, not two.
  EXPECT_FALSE(updates.matches({3, 2, 4}, {3, 3}));
  TableUpdates outOfRange;
  outOfRange.deleteRows({{0, 5}});
  // The counts 3 and 2 would fit one delete, but there is no row 5 to delete, so the updates do
  // not match.
  EXPECT_FALSE(outOfRange.matches({3}, {2}));
}

}  // namespace
