// Tables as a user sees them: rows that scroll by with reused cells, floating section headers, selection by
// tap and by code, rows updated in place, cells from interface files, and pull-to-refresh.

#include <gtest/gtest.h>

#include "platform/foundation/AppDirectories.h"
#include "platform/foundation/Files.h"
#include "platform/foundation/RunLoop.h"
#include "platform/ui/events/TouchDelivery.h"
#include "platform/ui/interface/InterfaceLoader.h"
#include "platform/ui/scroll/PullToRefreshHeader.h"
#include "platform/ui/tables/TableView.h"
#include "platform/ui/views/Label.h"
#include "tests/ui/TableTestSupport.h"

namespace {

using namespace ui;
using uitest::RecordingTableSource;

class TableViewTest : public uitest::UiTest {
 protected:
  void show(std::vector<std::vector<std::string>> sections, Rect frame = {0, 64, 320, 220}) {
    source->sections = std::move(sections);
    table = std::make_shared<TableView>(frame);
    table->setDataSource(source);
    table->setDelegate(source);
    showContent(table);
    driver.settle();
  }
  bool tapRow(IndexPath path) {
    auto cell = table->cellForRowAtIndexPath(path);
    return cell && driver.tap(*cell);
  }
  // The row each visible cell shows, read from the cell, in the order of the table's rows.
  std::vector<std::string> shownRows() {
    std::vector<std::string> rows;
    for (const IndexPath& path : table->indexPathsForVisibleRows()) {
      rows.push_back(table->cellForRowAtIndexPath(path)->textLabel()->text());
    }
    return rows;
  }
  std::shared_ptr<RecordingTableSource> source = std::make_shared<RecordingTableSource>();
  std::shared_ptr<TableView> table;
};

TEST_F(TableViewTest, ATwoSectionTableScrollsWithReusedCellsShowingTheRightRows) {
  show({uitest::rows("A", 10), uitest::rows("B", 10)});
  source->headerTitles = {"第一组", "第二组"};
  source->headerHeight = 22;
  table->reloadData();
  // 220 points: a 22-point header and five 44-point rows.
  EXPECT_EQ(shownRows(), (std::vector<std::string>{"A0", "A1", "A2", "A3", "A4"}));
  EXPECT_EQ(table->contentSize().height, 2 * 22 + 20 * 44);
  int made = source->cellsMade;

  driver.drag(*table, {0, -500});
  // The first rows of the second section, under its header.
  EXPECT_EQ(table->contentOffset().y, 500);
  EXPECT_EQ(shownRows(), (std::vector<std::string>{"B0", "B1", "B2", "B3", "B4", "B5"}));
  EXPECT_LE(source->cellsMade, made + 1) << "cells leaving the top are reused at the bottom";
  for (const IndexPath& path : table->indexPathsForVisibleRows()) {
    EXPECT_EQ(driver.frameOnScreen(*table->cellForRowAtIndexPath(path)).minY(),
              64 + table->rectForRowAtIndexPath(path).minY() - 500);
  }
  // The second header floats at the top of the table while its rows pass under it.
  auto header = table->headerViewForSection(1);
  ASSERT_NE(header, nullptr);
  driver.drag(*table, {0, -100});
  EXPECT_EQ(driver.frameOnScreen(*header).minY(), 64);
  EXPECT_NE(driver.findByText("第二组"), nullptr);

  driver.swipe(*table, SwipeDirection::Up, 300);
  driver.settle();
  EXPECT_EQ(table->contentOffset().y, table->contentSize().height - 220) << "a glide stops at the end";
  EXPECT_EQ(shownRows().back(), "B9");
}

TEST_F(TableViewTest, ATapSelectsTheRowAndTheNextTapMovesTheSelection) {
  show({uitest::rows("A", 3), uitest::rows("B", 3)});
  EXPECT_TRUE(tapRow({0, 1}));
  EXPECT_EQ(source->events, (std::vector<std::string>{"select (0, 1)"}));
  EXPECT_TRUE(table->cellForRowAtIndexPath({0, 1})->isSelected());

  tapRow({1, 0});
  EXPECT_EQ(source->events, (std::vector<std::string>{"select (0, 1)", "deselect (0, 1)", "select (1, 0)"}));
  EXPECT_EQ(table->indexPathForSelectedRow(), (IndexPath{1, 0}));

  // An animated deselection fades the grey away; it tells the delegate nothing.
  auto cell = table->cellForRowAtIndexPath({1, 0});
  auto grey = cell->selectedBackgroundView();
  table->deselectRowAtIndexPath({1, 0}, true);
  EXPECT_FALSE(cell->isSelected());
  EXPECT_EQ(grey->superview(), cell);
  driver.settle();
  EXPECT_EQ(grey->superview(), nullptr);
  EXPECT_EQ(source->events.size(), 3u);

  // A delegate may send the selection elsewhere, or refuse it.
  source->redirect = [](IndexPath path) {
    return path.row == 2 ? std::nullopt : std::optional<IndexPath>{{0, 0}};
  };
  tapRow({0, 2});
  tapRow({1, 1});
  EXPECT_EQ(source->events.back(), "select (0, 0)");
  EXPECT_EQ(table->indexPathsForSelectedRows(), (std::vector<IndexPath>{{0, 0}}));
}

TEST_F(TableViewTest, ReloadingRowsAsksForNewCellsAndWrongCountsReloadEverything) {
  show({uitest::rows("A", 3)});
  table->selectRowAtIndexPath({0, 2}, false, TableViewScrollPosition::None);
  source->sections[0][0] = "A0 changed";
  table->reloadRowsAtIndexPaths({{0, 0}}, TableViewRowAnimation::Fade);
  driver.settle();
  EXPECT_EQ(shownRows(), (std::vector<std::string>{"A0 changed", "A1", "A2"}));
  EXPECT_EQ(table->indexPathsForSelectedRows(), (std::vector<IndexPath>{{0, 2}}));

  // Rows inserted above the selection push it down.
  source->sections[0].insert(source->sections[0].begin(), "new");
  table->insertRowsAtIndexPaths({{0, 0}}, TableViewRowAnimation::Automatic);
  driver.settle();
  EXPECT_EQ(shownRows(), (std::vector<std::string>{"new", "A0 changed", "A1", "A2"}));
  EXPECT_EQ(table->indexPathsForSelectedRows(), (std::vector<IndexPath>{{0, 3}}));

  // The data source lost two rows but the table is told of one: it reloads instead of showing stale rows.
  source->sections[0].resize(2);
  table->deleteRowsAtIndexPaths({{0, 3}}, TableViewRowAnimation::Fade);
  driver.settle();
  EXPECT_EQ(shownRows(), (std::vector<std::string>{"new", "A0 changed"}));
  EXPECT_TRUE(table->indexPathsForSelectedRows().empty());
}

TEST_F(TableViewTest, CellsComeFromAnInterfaceFileWithTheirOutlets) {
  auto resources = dataDirectory() / "resources";
  platform::AppDirectories::configure(dataDirectory(), resources);
  ASSERT_TRUE(platform::writeFileAtomically(resources / "ui" / "ReadingCell.json", R"({
    "view": { "kind": "TableViewCell", "frame": [0, 0, 320, 50], "reuseIdentifier": "ReadingCell",
              "accessoryType": "disclosureIndicator",
              "subviews": [ { "kind": "Label", "frame": [15, 10, 200, 30], "outlet": "valueLabel" } ] } })"));

  class ReadingCell : public TableViewCell {
   public:
    ReadingCell() { outlet("valueLabel", valueLabel); }
    std::shared_ptr<Label> valueLabel;
  };
  auto cell = std::make_shared<ReadingCell>();
  ASSERT_TRUE(InterfaceLoader::loadInto("ReadingCell", cell, cell->connections()));
  ASSERT_NE(cell->valueLabel, nullptr);
  EXPECT_EQ(cell->valueLabel->superview(), cell->contentView());
  EXPECT_EQ(cell->reuseIdentifier(), "ReadingCell");
  EXPECT_EQ(cell->accessoryType(), TableViewCellAccessoryType::DisclosureIndicator);

  // Registered by interface name, the table makes such cells itself and reuses them.
  show({uitest::rows("A", 2)});
  table->registerInterface("ReadingCell", "ReadingCell");
  auto first = table->dequeueReusableCellWithIdentifierForIndexPath("ReadingCell", {0, 0});
  ASSERT_NE(first, nullptr);
  EXPECT_EQ(first->contentView()->subviews().size(), 1u);
  EXPECT_EQ(table->dequeueReusableCellWithIdentifierForIndexPath("Unregistered", {0, 0}), nullptr);
}

TEST_F(TableViewTest, PullingTheListDownRefreshesUntilTheScreenEndsIt) {
  show({uitest::rows("A", 3)});
  int refreshes = 0;
  auto header = std::make_shared<PullToRefreshHeader>("下拉可以刷新了", "松开马上刷新了", "加载数据中...",
                                                      [&] { ++refreshes; });
  header->attachTo(table);

  TouchDelivery::began({160, 100});
  TouchDelivery::moved({160, 140});
  EXPECT_EQ(header->statusText(), "下拉可以刷新了");
  TouchDelivery::moved({160, 240});
  EXPECT_EQ(header->statusText(), "松开马上刷新了");
  platform::RunLoop::main().advance(0.2);
  TouchDelivery::ended({160, 240});
  driver.settle();
  EXPECT_EQ(refreshes, 1);
  EXPECT_EQ(header->statusText(), "加载数据中...");
  EXPECT_EQ(table->contentOffset().y, -PullToRefreshHeader::kHeight) << "the header stays open";
  EXPECT_NE(driver.findByText("加载数据中..."), nullptr);

  header->endRefreshing();
  driver.settle();
  EXPECT_EQ(table->contentOffset().y, 0);
  EXPECT_EQ(table->contentInset().top, 0);
  EXPECT_FALSE(header->isRefreshing());

  // A short pull springs back without refreshing; a detached header no longer listens.
  driver.drag(*table, {0, 40});
  driver.settle();
  EXPECT_EQ(refreshes, 1);
  header->detach();
  driver.drag(*table, {0, 150});
  driver.settle();
  EXPECT_EQ(refreshes, 1);
  EXPECT_EQ(header->superview(), nullptr);
}

}  // namespace
