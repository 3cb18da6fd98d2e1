// The article list's life, its rows, what a row opens and the way back.

#include "content/articles/ImageScrollViewController.h"

#include "common/notifications/ArticleNotifications.h"
#include "common/shell/PushedPage.h"
#include "common/shell/ScreenRegistry.h"
#include "common/statistics/StatisticsData.h"
#include "content/articles/ArticlePictures.h"
#include "content/articles/ImageScrollViewTableViewCell.h"
#include "content/articles/LearnContentViewController.h"
#include "content/articles/PresetArticles.h"
#include "content/web/HealthFoodWebViewController.h"
#include "platform/foundation/NotificationCenter.h"
#include "platform/ui/geometry/Screen.h"
#include "platform/ui/interface/InterfaceOwners.h"
#include "platform/ui/views/ImageView.h"
#include "platform/ui/views/Label.h"
#include "store/NXCommDataController.h"
#include "store/articles/ArticleKinds.h"
#include "store/model/BPKnowledge.h"

namespace {

// Both registrations use this name: one for the interface file that fills the outlets, the other
// for the screen opened by name.
constexpr char kInterfaceName[] = "ImageScrollViewController";
// The root frame starts 64 points above the view's top. It is 568 points tall on short phones and
// 632 otherwise.
const ui::Rect kShortPhoneRootFrame{0, -64, 320, 568};
const ui::Rect kOtherRootFrame{0, -64, 320, 632};
const ui::Size kRootContentSize{320, 568};
// The table ends 34 points below its rows; the carousel and the indicator take the 214 points above it.
constexpr double kTableEndBelowRows = 34;
constexpr double kAboveTable = 214;

const ui::InterfaceOwnerRegistration kInterface(kInterfaceName,
                                                [] { return std::make_shared<ImageScrollViewController>(); });

// Opening the screen by name takes the kind from the pageFrome argument. It has to be set here
// because viewDidLoad reads it.
const ScreenRegistration kScreen(kInterfaceName, [](const ScreenArguments& arguments) {
  auto list = std::make_shared<ImageScrollViewController>();
  list->setPageFrome(screenArgument<std::string>(arguments, "pageFrome"));
  return list;
});

// Every space is removed, so "a b c" becomes "abc"; other whitespace stays.
std::string withoutSpaces(std::string text) {
  std::erase(text, ' ');
  return text;
}

}  // namespace

ImageScrollViewController::ImageScrollViewController() : ViewController(kInterfaceName) {
  outlet("rootScrollView", rootScrollView_);
  outlet("myTableView", myTableView_);
}

ImageScrollViewController::~ImageScrollViewController() {
  // Observers registered with this controller are removed, so the refresh handler, which captures
  // this, is not called after destruction.
  platform::NotificationCenter::defaultCenter().removeObserver(this);
}

void ImageScrollViewController::viewDidLoad() {
  // Any post of the refresh notification marks the kind read, refills the rows and rebuilds the
  // carousel.
  platform::NotificationCenter::defaultCenter().addObserver(
      this, kRefreshLearnTableViewNotification,
      [this](const platform::Notification&) { refreshLearnTableView(); }, nullptr, weak_from_this());
  setHomeCurrentPage(kHomePushedPage);
  placeRootScrollView();
  if (rootScrollView_) {
    rootScrollView_->setContentSize(kRootContentSize);
    // The content starts below the navigation bar, which the screen runs beneath.
    rootScrollView_->setContentOffset({0, -rootScrollView_->contentInset().top});
  }
  // Only the morning-tips kind records the first page name; every other kind records the second.
  const bool tips = pageFrome_ == articles::kMorningTips;
  StatisticsData::getRecordPage(tips ? "养生早点页" : "血压知识页");
  std::weak_ptr<ImageScrollViewController> weakSelf = weakAs<ImageScrollViewController>();
  showPageTitle(*this, article_rows::pageTitle(pageFrome_), [weakSelf] {
    if (auto self = weakSelf.lock()) self->back();
  });
  if (myTableView_) {
    myTableView_->setDataSource(weakAs<ui::TableViewDataSource>());
    myTableView_->setDelegate(weakAs<ui::TableViewDelegate>());
  }
  // The four preset arrays are read before addLocalBPData and addLocalYSZDData, which build
  // records from them. Both write their missing presets before the first refresh, so the list can
  // include them.
  dataMArr_.clear();
  yszdContentTitle_ = preset_articles::getYSZDTitleTextAndSizeArray();
  bpContentTitle_ = preset_articles::getXYZSTitleTextAndSizeArray();
  bpContent_ = preset_articles::getXYZSTextAndSizeArray();
  yszdContent_ = preset_articles::getYSZDTextAndSizeArray();
  addLocalBPData();
  addLocalYSZDData();
  refreshLearnTableView();
}

void ImageScrollViewController::placeRootScrollView() {
  if (rootScrollView_)
    rootScrollView_->setFrame(ui::Screen::isShortPhone() ? kShortPhoneRootFrame : kOtherRootFrame);
}

void ImageScrollViewController::addLocalYSZDData() {
  tempChatArray_ = preset_articles::presetRecords(articles::kMorningTips, yszdContentTitle_, yszdContent_);
  // Each call overwrites tempChatArray_, so after viewDidLoad it holds the morning-tips presets.
  preset_articles::insertMissing(tempChatArray_);
}

void ImageScrollViewController::addLocalBPData() {
  tempChatArray_ =
      preset_articles::presetRecords(articles::kBloodPressureKnowledge, bpContentTitle_, bpContent_);
  preset_articles::insertMissing(tempChatArray_);
}

void ImageScrollViewController::refreshLearnTableView() {
  // Marking read runs before the rows are read, so the rows and the carousel reflect the marked
  // state.
  article_rows::markRead(pageFrome_);
  configData();
  if (myTableView_) myTableView_->reloadData();
}

void ImageScrollViewController::configData() {
  std::optional<article_rows::Rows> rows = article_rows::rowsOfKind(pageFrome_);
  // With too few rows nothing changes: the table keeps its rows and size and the carousel is not
  // built. On the first load the table then stays empty.
  if (!rows) return;
  dataMArr_ = std::move(*rows);
  placeRootScrollView();
  // With 10 rows the table is 800 + 34 = 834 points tall and the root content is 834 + 214 = 1048.
  const double rowsHeight = static_cast<double>(dataMArr_.size()) * kRowHeight;
  if (myTableView_) {
    ui::Rect frame = myTableView_->frame();
    frame.size.height = rowsHeight + kTableEndBelowRows;
    myTableView_->setFrame(frame);
  }
  if (rootScrollView_) rootScrollView_->setContentSize({320, rowsHeight + kTableEndBelowRows + kAboveTable});
  buildCarousel();
}

int ImageScrollViewController::tableViewNumberOfRowsInSection(ui::TableView&, int) {
  return static_cast<int>(dataMArr_.size());
}

double ImageScrollViewController::tableViewHeightForRowAtIndexPath(ui::TableView&, const ui::IndexPath&) {
  return kRowHeight;
}

std::shared_ptr<ui::TableViewCell> ImageScrollViewController::tableViewCellForRowAtIndexPath(
    ui::TableView& tableView, const ui::IndexPath& indexPath) {
  auto cell = std::dynamic_pointer_cast<ImageScrollViewTableViewCell>(
      tableView.dequeueReusableCellWithIdentifier(ImageScrollViewTableViewCell::kReuseIdentifier));
  // A cell is loaded from its interface file when none can be reused. If loading fails, a plain
  // cell is returned so the table never gets null.
  if (!cell) cell = ImageScrollViewTableViewCell::initWithTitle("", 0, false, 0);
  if (!cell) return std::make_shared<ui::TableViewCell>(ui::TableViewCellStyle::Default, "");
  const BPKnowledge& article = *dataMArr_.at(static_cast<std::size_t>(indexPath.row));
  // The picture is cropped to its centred square. A picture that is not stored is fetched and kept
  // on the first row of the whole store that carries this article's identifier.
  article_pictures::show(cell->heartImageView(), article, NXCommDataController::getBPKnowledge,
                         article_rows::crop);
  if (cell->bpReasultLabel())
    cell->bpReasultLabel()->setText(withoutSpaces(article.dataTitle().value_or("")));
  if (cell->unitLabel()) cell->unitLabel()->setText(withoutSpaces(article.dataContent().value_or("")));
  return cell;
}

void ImageScrollViewController::tableViewDidSelectRowAtIndexPath(ui::TableView& tableView,
                                                                 const ui::IndexPath& indexPath) {
  tableView.deselectRowAtIndexPath(indexPath, true);
  // Out-of-range rows are ignored, after the deselection.
  if (indexPath.row < 0 || static_cast<std::size_t>(indexPath.row) >= dataMArr_.size()) return;
  const std::shared_ptr<BPKnowledge> article = dataMArr_[static_cast<std::size_t>(indexPath.row)];
  // Presets open their native page and send no visit record.
  if (article_rows::isPreset(*article)) {
    openArticle(article, std::nullopt);
    return;
  }
  std::optional<std::string> address = article_rows::webAddress(*article, true);
  // A row whose link is not a web link opens nothing and records nothing.
  if (!address) return;
  // The visit is recorded before the page is pushed.
  faxianneirongdianjiPage(*article);
  openArticle(article, address);
}

void ImageScrollViewController::openArticle(const std::shared_ptr<BPKnowledge>& article,
                                            const std::optional<std::string>& address) {
  // Both kinds of page take the list's title, not the article's.
  const std::string title = article_rows::pageTitle(pageFrome_);
  // Carousel taps also come through here, so a preset opens natively even when an address was
  // given.
  if (article_rows::isPreset(*article)) {
    auto page = std::make_shared<LearnContentViewController>();
    page->setMyKnowledge(article);
    page->setWebTitle(title);
    pushPage(page);
    return;
  }
  if (!address) return;
  auto page = std::make_shared<HealthFoodWebViewController>();
  page->setWebStr(*address);
  page->setWebTitle(title);
  pushPage(page);
}

void ImageScrollViewController::faxianneirongdianjiPage(const BPKnowledge& article) {
  NXCommDataController::uploadPageRemainTime(article_rows::visitRecord(article));
}

void ImageScrollViewController::back() {
  platform::NotificationCenter& center = platform::NotificationCenter::defaultCenter();
  // Both notifications are posted, with this controller as sender, before the page is popped.
  center.post(kRefreshRedDotNotification, this);
  center.post(kReshBadgeOnItemNotification, this);
  setHomeCurrentPage(kHomeBackOnHome);
  popPage(*this);
}
