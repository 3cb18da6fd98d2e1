/*
 * Shows the current user's bpKnowledge rows as a grid of picture tiles and opens a tile's link in
 * a web page. viewDidLoad makes this controller the collection's data source and delegate, fills
 * dataMArr_ once through setUpCollection, then sets the cell class, the flow layout and the page
 * title. The item count, the cells and the taps all read dataMArr_ by item index. Registering the
 * interface name lets the controller be built by that name.
 */
#include "content/food/HealthFoodViewController.h"

#include "common/links/CloudLinks.h"
#include "common/shell/PushedPage.h"
#include "content/articles/ArticlePictures.h"
#include "content/food/HealthFoodCollectionViewCell.h"
#include "content/web/HealthFoodWebViewController.h"
#include "platform/ui/geometry/Screen.h"
#include "platform/ui/interface/InterfaceOwners.h"
#include "platform/ui/views/ImageView.h"
#include "platform/ui/views/Label.h"
#include "store/NXUserDatabaseControllerYQ.h"
#include "store/model/BPKnowledge.h"
#include "store/model/User.h"

namespace {

constexpr char kInterfaceName[] = "HealthFoodViewController";
const ui::Rect kShortPhoneFrame{0, 0, 320, 480};
const ui::Size kTileSize{145, 200};
constexpr double kSectionInset = 10;

const ui::InterfaceOwnerRegistration kInterface(kInterfaceName,
                                                [] { return std::make_shared<HealthFoodViewController>(); });

article_rows::Rows userArticles() {
  std::shared_ptr<User> user = NXUserDatabaseControllerYQ::getCurrentUser();
  // Without a signed-in user the rows are empty, so the grid shows no tiles.
  return user ? user->bpKnowledge() : article_rows::Rows{};
}

// Handed to article_pictures::show as its picture step, it returns each picture unchanged.
ui::ImagePtr whole(const ui::ImagePtr& picture) {
  return picture;
}

}  // namespace

HealthFoodViewController::HealthFoodViewController() : ViewController(kInterfaceName) {
  outlet("myConllection", myConllection_);
}

void HealthFoodViewController::viewDidLoad() {
  // The data source is set before setUpCollection so that its reloadData already asks this
  // controller for the count. A missing outlet leaves the rows loaded but no grid to show them.
  if (myConllection_) {
    myConllection_->setDataSource(weakAs<ui::CollectionViewDataSource>());
    myConllection_->setDelegate(weakAs<ui::CollectionViewDelegate>());
  }
  setUpCollection();
  if (!myConllection_) return;
  if (ui::Screen::isShortPhone()) myConllection_->setFrame(kShortPhoneFrame);
  myConllection_->registerClass(
      [] {
        // Cells are built at 145 x 200, the same size the layout gives each item.
        return HealthFoodCollectionViewCell::initWithFrame({{}, kTileSize});
      },
      HealthFoodCollectionViewCell::kReuseIdentifier);
  auto layout = std::make_shared<ui::CollectionViewFlowLayout>();
  layout->setItemSize(kTileSize);
  layout->setScrollDirection(ui::CollectionViewScrollDirection::Vertical);
  // Two 145-point tiles with 10-point insets on both sides take 310 of a 320-point width.
  layout->setSectionInset({kSectionInset, kSectionInset, kSectionInset, kSectionInset});
  myConllection_->setCollectionViewLayout(layout);
  // A weak pointer keeps the title's back action from holding the page alive.
  std::weak_ptr<HealthFoodViewController> weakSelf = weakAs<HealthFoodViewController>();
  showPageTitle(*this, kTitle, [weakSelf] {
    if (auto self = weakSelf.lock()) self->back();
  });
}

void HealthFoodViewController::setUpCollection() {
  dataMArr_ = userArticles();
  if (myConllection_) myConllection_->reloadData();
}

int HealthFoodViewController::collectionViewNumberOfItemsInSection(ui::CollectionView&, int) {
  return static_cast<int>(dataMArr_.size());
}

std::shared_ptr<ui::CollectionViewCell> HealthFoodViewController::collectionViewCellForItemAtIndexPath(
    ui::CollectionView& collectionView, const ui::IndexPath& indexPath) {
  auto cell = std::dynamic_pointer_cast<HealthFoodCollectionViewCell>(
      collectionView.dequeueReusableCellWithReuseIdentifierForIndexPath(
          HealthFoodCollectionViewCell::kReuseIdentifier, indexPath));
  // A dequeued cell of another class gives a blank cell instead of a tile.
  if (!cell) return std::make_shared<ui::CollectionViewCell>();
  // Item indexes match dataMArr_ because the item count is its size; at() throws std::out_of_range
  // past the end.
  const BPKnowledge& article = *dataMArr_.at(static_cast<std::size_t>(indexPath.item()));
  article_pictures::show(cell->imageView(), article, userArticles, whole);
  if (cell->imageTitle()) cell->imageTitle()->setText(article.dataTitle().value_or(""));
  return cell;
}

void HealthFoodViewController::collectionViewDidSelectItemAtIndexPath(ui::CollectionView&,
                                                                      const ui::IndexPath& indexPath) {
  if (indexPath.item() < 0 || static_cast<std::size_t>(indexPath.item()) >= dataMArr_.size()) return;
  std::optional<std::string> address = cloudLinkAddress(
      dataMArr_[static_cast<std::size_t>(indexPath.item())]->dataUrl().value_or(""), std::nullopt);
  // Without an address from cloudLinkAddress no page is pushed; the stored link goes in as it is,
  // with no title.
  if (!address) return;
  auto page = std::make_shared<HealthFoodWebViewController>();
  page->setWebStr(*address);
  pushPage(page);
}

void HealthFoodViewController::back() {
  popPage(*this);
}
