#pragma once
// "健康食谱": the signed-in user's articles (those linked to the user, of every kind, in the store's order)
// as a grid of picture tiles with their titles, read once when the page loads; a tile opens the article's
// web page with its link as stored and no title. No screen of the application opens it.

#include <memory>

#include "content/articles/ArticleRows.h"
#include "platform/ui/collections/CollectionView.h"
#include "platform/ui/controllers/ViewController.h"

class HealthFoodViewController : public ui::ViewController,
                                 public ui::CollectionViewDataSource,
                                 public ui::CollectionViewDelegate {
 public:
  static constexpr char kTitle[] = "健康食谱";

  HealthFoodViewController();

  void viewDidLoad() override;
  // Reads the user's articles and reloads the grid.
  void setUpCollection();
  void back();

  int collectionViewNumberOfItemsInSection(ui::CollectionView& collectionView, int section) override;
  std::shared_ptr<ui::CollectionViewCell> collectionViewCellForItemAtIndexPath(
      ui::CollectionView& collectionView, const ui::IndexPath& indexPath) override;
  void collectionViewDidSelectItemAtIndexPath(ui::CollectionView& collectionView,
                                              const ui::IndexPath& indexPath) override;

  const article_rows::Rows& dataMArr() const { return dataMArr_; }
  const std::shared_ptr<ui::CollectionView>& myConllection() const { return myConllection_; }

 private:
  article_rows::Rows dataMArr_;
  std::shared_ptr<ui::CollectionView> myConllection_;
};
