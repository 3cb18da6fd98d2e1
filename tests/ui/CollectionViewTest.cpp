// Collection views: the flow layout's grid, reused cells of a registered class, and selection by tap.

#include <gtest/gtest.h>

#include "platform/ui/collections/CollectionView.h"
#include "platform/ui/views/Label.h"
#include "tests/ui/UiTestSupport.h"

namespace {

using namespace ui;

// The label is created with the cell; the data source adds it to the content view.
class TitledCell : public CollectionViewCell {
 public:
  TitledCell() { title = std::make_shared<Label>(Rect{0, 0, 145, 20}); }
  std::shared_ptr<Label> title;
};

// Serves count tiles from the Tile reuse identifier and logs selection events; made counts how
// many cells the registered factory has created.
class Tiles : public CollectionViewDataSource, public CollectionViewDelegate {
 public:
  int collectionViewNumberOfItemsInSection(CollectionView&, int) override { return count; }
  std::shared_ptr<CollectionViewCell> collectionViewCellForItemAtIndexPath(CollectionView& view,
                                                                           const IndexPath& path) override {
    auto cell = std::dynamic_pointer_cast<TitledCell>(
        view.dequeueReusableCellWithReuseIdentifierForIndexPath("Tile", path));
    // A reused cell already holds its title, so the label is added only the first time, while the
    // text is reset on every use.
    if (cell->title->superview() == nullptr) cell->contentView()->addSubview(cell->title);
    cell->title->setText("菜谱" + std::to_string(path.item()));
    return cell;
  }
  void collectionViewDidSelectItemAtIndexPath(CollectionView&, const IndexPath& path) override {
    events.push_back("select " + std::to_string(path.item()));
  }
  void collectionViewDidDeselectItemAtIndexPath(CollectionView&, const IndexPath& path) override {
    events.push_back("deselect " + std::to_string(path.item()));
  }
  int count = 9;
  int made = 0;
  std::vector<std::string> events;
};

class CollectionViewTest : public uitest::UiTest {
 protected:
  void SetUp() override {
    UiTest::SetUp();
    auto layout = std::make_shared<CollectionViewFlowLayout>();
    layout->setItemSize({145, 200});
    layout->setSectionInset({10, 10, 10, 10});
    grid = std::make_shared<CollectionView>(Rect{0, 64, 320, 504}, layout);
    // The factory counts each new cell in tiles->made, which lets the scroll test tell reuse from
    // creation.
    grid->registerClass(
        [this] {
          ++tiles->made;
          return std::make_shared<TitledCell>();
        },
        "Tile");
    grid->setDataSource(tiles);
    grid->setDelegate(tiles);
    showContent(grid);
    driver.settle();
  }
  std::shared_ptr<Tiles> tiles = std::make_shared<Tiles>();
  std::shared_ptr<CollectionView> grid;
};

TEST_F(CollectionViewTest, AFlowLayoutFillsLinesBetweenTheInsetsAndScrollsThroughReusedCells) {
  EXPECT_EQ(grid->frameForItemAtIndexPath({0, 0}), (Rect{10, 10, 145, 200}));
  // Two items fit a line: 10 inset plus 145 plus 10 spacing puts the second at x 165, and the
  // third starts a new line at y 10 plus 200 plus 10, which is 220.
  EXPECT_EQ(grid->frameForItemAtIndexPath({0, 1}), (Rect{165, 10, 145, 200}));
  EXPECT_EQ(grid->frameForItemAtIndexPath({0, 2}), (Rect{10, 220, 145, 200}));
  // Five lines of 200 with 10 between them, inside the insets.
  EXPECT_EQ(grid->contentSize(), (Size{320, 10 + 5 * 200 + 4 * 10 + 10}));
  // The 504-point-high grid shows the lines at y 10, 220 and 430, two tiles each.
  EXPECT_EQ(grid->visibleCells().size(), 6u);

  driver.drag(*grid, {0, -420});
  // After a 420-point drag the first line in view starts at y 430 and holds item 4; items 2 and 3
  // end exactly at 420.
  EXPECT_EQ(grid->indexPathsForVisibleItems().front(), (IndexPath{0, 4}));
  EXPECT_LE(tiles->made, 8) << "the tiles that left the top are reused";
  auto tile = std::dynamic_pointer_cast<TitledCell>(grid->cellForItemAtIndexPath({0, 8}));
  ASSERT_NE(tile, nullptr);
  EXPECT_EQ(tile->title->text(), "菜谱8");
}

TEST_F(CollectionViewTest, ATapSelectsOneItemAtATimeOrTogglesWhenSeveralAreAllowed) {
  driver.tap(*grid->cellForItemAtIndexPath({0, 1}));
  driver.tap(*grid->cellForItemAtIndexPath({0, 2}));
  // With single selection, tapping item 2 first deselects item 1, then selects item 2.
  EXPECT_EQ(tiles->events, (std::vector<std::string>{"select 1", "deselect 1", "select 2"}));
  EXPECT_EQ(grid->indexPathsForSelectedItems(), std::vector<IndexPath>{IndexPath::forItem(2, 0)});

  grid->setAllowsMultipleSelection(true);
  driver.tap(*grid->cellForItemAtIndexPath({0, 0}));
  driver.tap(*grid->cellForItemAtIndexPath({0, 2}));
  // With multiple selection allowed, tapping an already selected item toggles it off, leaving only
  // item 0.
  EXPECT_EQ(grid->indexPathsForSelectedItems(), std::vector<IndexPath>{IndexPath::forItem(0, 0)});
  EXPECT_TRUE(grid->cellForItemAtIndexPath({0, 0})->isSelected());
  EXPECT_EQ(tiles->events.back(), "deselect 2");
}

}  // namespace
