// The healthy-food grid: the signed-in user's linked articles as tiles (none for rows of nobody), pictures
// fetched and kept on the first matching row, a failed picture keeping the placeholder, and a tile opening
// its article's web page with the link as stored and no title.

#include <gtest/gtest.h>

#include "common/shell/PushedPage.h"
#include "content/food/HealthFoodCollectionViewCell.h"
#include "content/food/HealthFoodViewController.h"
#include "content/web/HealthFoodWebViewController.h"
#include "platform/ui/views/ImageView.h"
#include "platform/ui/views/Label.h"
#include "tests/content/ContentFixture.h"

namespace contenttest {
namespace {

class FoodGridTest : public ContentFixture {
 protected:
  std::shared_ptr<BPKnowledge> linkedArticle(std::int64_t id, const std::string& picture) {
    auto context = StoreStack::shared().managedObjectContext();
    auto row = context->insertNewObject<BPKnowledge>();
    row->setDataID(id);
    row->setDataType(std::string("健康食谱"));
    row->setDataTitle("食谱 " + std::to_string(id));
    row->setDataUrl(sim->url() + "/articles/recipe-" + std::to_string(id));
    row->setDataImageUrl(sim->url() + "/pictures/" + picture);
    row->setUser(holder);
    context->save();
    return row;
  }
  std::shared_ptr<HealthFoodViewController> openGrid() {
    auto grid = std::make_shared<HealthFoodViewController>();
    pushPage(grid);
    driver.settle();
    return grid;
  }
  std::shared_ptr<HealthFoodCollectionViewCell> tile(const HealthFoodViewController& grid, int item) {
    return std::dynamic_pointer_cast<HealthFoodCollectionViewCell>(
        grid.myConllection()->cellForItemAtIndexPath({0, item}));
  }
  static constexpr char kPicture[] =
      "<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"145\" height=\"160\"><rect width=\"145\" "
      "height=\"160\" fill=\"#8cc56a\"/></svg>";
};

TEST_F(FoodGridTest, ArticlesOfNobodyMakeAnEmptyGrid) {
  startSignedIn();
  ASSERT_FALSE(NXCommDataController::getBPKnowledge().empty());
  auto grid = openGrid();
  EXPECT_TRUE(grid->dataMArr().empty());
  EXPECT_EQ(grid->myConllection()->numberOfItemsInSection(0), 0);
}

TEST_F(FoodGridTest, TheUsersArticlesShowAsTilesWithTheirPicturesKeptOnTheFirstMatch) {
  startSignedIn();
  sim->putPicture("soup.png", kPicture, "image/svg+xml");
  auto first = linkedArticle(8100, "soup.png");
  auto twin = linkedArticle(8100, "soup.png");
  auto missing = linkedArticle(8200, "missing.png");
  auto grid = openGrid();
  ASSERT_EQ(grid->myConllection()->numberOfItemsInSection(0), 3);
  auto layout = grid->myConllection()->collectionViewLayout();
  EXPECT_EQ(layout->itemSize(), (ui::Size{145, 200}));
  ASSERT_TRUE(runUntil([&] { return first->dataImageData() || twin->dataImageData(); }));
  runUntilIdle();
  // The first of the user's rows carrying the identifier keeps the picture; the other stays without.
  const auto& rows = grid->dataMArr();
  const auto& keeper = rows[0]->dataID() == 8100 ? rows[0] : rows[1];
  EXPECT_TRUE(keeper->dataImageData());
  EXPECT_EQ(static_cast<int>(first->dataImageData().has_value()) +
                static_cast<int>(twin->dataImageData().has_value()),
            1);
  EXPECT_FALSE(missing->dataImageData());
  for (int item = 0; item < 3; ++item) {
    auto cell = tile(*grid, item);
    ASSERT_TRUE(cell);
    EXPECT_EQ(cell->imageTitle()->text(), rows[static_cast<std::size_t>(item)]->dataTitle());
    const bool fails = rows[static_cast<std::size_t>(item)] == missing;
    EXPECT_EQ(driver.imageName(*cell->imageView()) == "girl1.png", fails) << item;
  }
  render("food-grid");
}

TEST_F(FoodGridTest, ATileReusedForAKeptPictureKeepsItWhenTheEarlierDownloadLands) {
  startSignedIn();
  // Its picture is not on the cloud yet: the tile keeps the placeholder and keeps nothing.
  auto fetched = linkedArticle(8400, "late-8400.png");
  auto grid = openGrid();
  ASSERT_FALSE(fetched->dataImageData());

  // Now it is: the grid shown again fetches it, and the main queue hears the answer only after the tile
  // was shown once more for another article whose picture is kept.
  sim->putPicture("late-8400.png", kPicture, "image/svg+xml");
  grid->setUpCollection();
  std::shared_ptr<ui::ImageView> fetching = tile(*grid, 0)->imageView();
  auto kept = linkedArticle(8500, "none.png");
  kept->setDataImageData(ui::Image::named("服务卡二维码.png")->pngData());
  fetched->setUser(nullptr);
  StoreStack::shared().managedObjectContext()->save();
  grid->setUpCollection();
  ASSERT_EQ(tile(*grid, 0)->imageView(), fetching);

  runUntilIdle();
  EXPECT_TRUE(fetching->image()->pngData() == ui::Image::fromData(*kept->dataImageData())->pngData())
      << "the tile shows the earlier article's picture";
}

TEST_F(FoodGridTest, ATileOpensItsArticleAsStoredWithoutATitle) {
  startSignedIn();
  auto article = linkedArticle(8300, "none.png");
  auto grid = openGrid();
  auto cell = tile(*grid, 0);
  ASSERT_TRUE(cell);
  driver.tap(*cell);
  driver.settle();
  auto page = std::dynamic_pointer_cast<HealthFoodWebViewController>(topScreen());
  ASSERT_TRUE(page);
  EXPECT_EQ(page->webStr(), article->dataUrl()) << "no person's number from the grid";
  EXPECT_FALSE(page->webTitle());
}

}  // namespace
}  // namespace contenttest
