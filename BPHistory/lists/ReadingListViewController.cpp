// The reading list's life, its sections and rows, the row tap and the way back.

#include "BPHistory/lists/ReadingListViewController.h"

#include "BPHistory/cells/TrendListTableViewCell.h"
#include "BPHistory/lists/ReadingRowCard.h"
#include "BPHistory/support/HomeNavigation.h"
#include "common/dates/NXCommDateClass.h"
#include "common/statistics/StatisticsData.h"
#include "common/styling/NXCommUIClass.h"
#include "common/units/NXCommUnitClass.h"
#include "platform/foundation/LocalizedStrings.h"
#include "platform/foundation/NotificationCenter.h"
#include "platform/ui/bars/BarItem.h"
#include "platform/ui/bars/NavigationBar.h"
#include "platform/ui/controllers/NavigationController.h"
#include "platform/ui/geometry/Screen.h"
#include "platform/ui/graphics/Image.h"
#include "platform/ui/views/ImageView.h"
#include "platform/ui/views/Label.h"
#include "store/NXCommDataController.h"
#include "store/NXUserDatabaseControllerYQ.h"
#include "store/model/BPMeasureResult.h"
#include "store/model/MemberUser.h"
#include "store/model/User.h"

namespace {

constexpr double kTitleMargin = 60;
const ui::Color kRightButtonTint = ui::Color::rgb(255, 102, 51);
const ui::Color kHeaderBackground = ui::Color::rgb(248, 248, 248);
const ui::Color kHeaderText = ui::Color::rgb(102, 102, 102);
constexpr double kHeaderTextLeft = 20;
constexpr double kHeaderFontSize = 13;
// A 480-high screen counts as short; any other height uses the 568 values. Each editing height is
// the screen height less the 44 edit bar.
constexpr double kShortScreenHeight = 480;
constexpr double kShortEditingHeight = 436;
constexpr double kTallScreenHeight = 568;
constexpr double kTallEditingHeight = 524;

// An empty name hides the view; a name sets the image and shows it.
void showImage(const std::shared_ptr<ui::ImageView>& view, const std::optional<std::string>& name) {
  if (!view) return;
  if (name) view->setImage(ui::Image::named(*name));
  view->setHidden(!name);
}

}  // namespace

ReadingListViewController::ReadingListViewController(const lists::ReadingListKind& kind)
    : ViewController(kind.interfaceName), kind_(kind) {
  // The table is bound under the kind's outlet name, so both lists can share one layout binding.
  outlet(kind.tableOutlet, table_);
  outlet("noDataLabel", noDataLabel_);
}

ReadingListViewController::~ReadingListViewController() {
  // The timer and the observer are both dropped here, so neither calls into a destroyed list.
  if (refreshEnd_) refreshEnd_->invalidate();
  platform::NotificationCenter::defaultCenter().removeObserver(this);
}

void ReadingListViewController::viewDidLoad() {
  home_navigation::setCurrentPage(home_navigation::kPushedPage);
  allSelected_ = false;
  refreshingFlag_ = false;
  if (table_) {
    table_->setDataSource(weakAs<ui::TableViewDataSource>());
    table_->setDelegate(weakAs<ui::TableViewDelegate>());
    // The first row starts under the navigation bar, which the table runs beneath.
    table_->setContentOffset({0, -table_->contentInset().top});
  }
  setupRefresh();
  if (auto navigation = home_navigation::navigationController())
    navigation->navigationBar()->setBarTintColor(ui::Color::whiteColor());
  NXCommUIClass::customNavigationTitle(kind_.title, navigationItem(), kTitleMargin);
  // A rebuild notification for this kind rebuilds the list at any time, not only while it is on
  // screen.
  platform::NotificationCenter::defaultCenter().addObserver(
      this, kind_.rebuildNotification, [this](const platform::Notification&) { configureReasultList(); },
      nullptr, weak_from_this());
  std::weak_ptr<ReadingListViewController> weakSelf = weakAs<ReadingListViewController>();
  NXCommUIClass::customBackButton(navigationItem(), strongAs<ui::Object>(), [weakSelf] {
    if (auto self = weakSelf.lock()) self->back();
  });
  // Rows stay selectable in edit mode so that taps reach tableViewDidSelectRowAtIndexPath and
  // toggle marks.
  if (table_) table_->setAllowsSelectionDuringEditing(true);
  editingStyle_ = ui::TableViewCellEditingStyle::Delete;
  // The heights must be set before buildEditBar, which places the bar at screenHeight_.
  const bool shortPhone = ui::Screen::bounds().height() == kShortScreenHeight;
  screenHeight_ = shortPhone ? kShortEditingHeight : kTallEditingHeight;
  screenHeightNormal_ = shortPhone ? kShortScreenHeight : kTallScreenHeight;
  buildEditBar();
}

void ReadingListViewController::viewWillAppear(bool) {
  StatisticsData::getRecordPage(kind_.pageName);
  home_navigation::setCurrentPage(home_navigation::kPushedPage);
  // The list is rebuilt on every appearance, so changes made on other screens show when the user
  // comes back.
  configureReasultList();
  refreshRightButton();
}

void ReadingListViewController::configureReasultList() {
  lists::Readings readings;
  // A chosen family member wins over the account holder. With neither, the list is empty.
  if (std::shared_ptr<MemberUser> member = NXCommDataController::getMemberUser()) {
    readings = member->bpMeasureReasult();
  } else if (std::shared_ptr<User> holder = NXUserDatabaseControllerYQ::getCurrentUser()) {
    readings = holder->bpMeasureResult();
  }
  days_ = lists::groupByDay(std::move(readings));
  // The marks reset to an empty vector and select-all ends, since old index paths may not match
  // the new sections.
  selectIndexArray_ = std::vector<ui::IndexPath>{};
  endSelectAll();
  if (!table_) return;
  // The table is shown and the no-data label hidden even when no readings were found.
  table_->setHidden(false);
  if (noDataLabel_) noDataLabel_->setHidden(true);
  table_->reloadData();
}

void ReadingListViewController::refreshRightButton() {
  if (days_.all.empty()) {
    navigationItem()->setRightBarButtonItem(nullptr);
    return;
  }
  if (table_) table_->setAllowsSelectionDuringEditing(true);
  // The key is localized inside setRightButtonTitle, which builds a new bar item whose tap runs
  // editButtonClick.
  setRightButtonTitle("Edit");
}

void ReadingListViewController::setRightButtonTitle(const std::string& key) {
  std::weak_ptr<ReadingListViewController> weakSelf = weakAs<ReadingListViewController>();
  auto button = std::make_shared<ui::BarButtonItem>(platform::localized(key), ui::BarButtonItemStyle::Plain,
                                                    [weakSelf](ui::BarButtonItem&) {
                                                      if (auto self = weakSelf.lock())
                                                        self->editButtonClick();
                                                    });
  button->setTintColor(kRightButtonTint);
  navigationItem()->setRightBarButtonItem(button);
}

void ReadingListViewController::back() {
  home_navigation::setCurrentPage(home_navigation::kBackOnHome);
  if (auto navigation = navigationController()) navigation->popViewController(true);
}

int ReadingListViewController::numberOfSectionsInTableView(ui::TableView&) {
  return static_cast<int>(days_.days.size());
}

int ReadingListViewController::tableViewNumberOfRowsInSection(ui::TableView&, int section) {
  return section < static_cast<int>(days_.byDay.size()) ? static_cast<int>(days_.byDay[section].size()) : 0;
}

std::shared_ptr<ui::TableViewCell> ReadingListViewController::tableViewCellForRowAtIndexPath(
    ui::TableView& tableView, const ui::IndexPath& indexPath) {
  const lists::Readings& day = days_.byDay.at(indexPath.section);
  // The draw type comes from the row's place in its day; a day with a single reading gets 3.
  unsigned drawType = lists::drawTypeFor(indexPath.row, day.size());
  auto cell = std::dynamic_pointer_cast<TrendListTableViewCell>(
      tableView.dequeueReusableCellWithIdentifier(TrendListTableViewCell::kReuseIdentifier));
  if (!cell) cell = TrendListTableViewCell::initWithTitle("", 0, true, drawType);
  if (!cell) return std::make_shared<ui::TableViewCell>();
  // A reused cell is set up again here so it takes this row's draw type, not the one it was
  // created with.
  cell->setCellWithTitle("", 0, true, drawType);
  configureCell(*cell, *day.at(indexPath.row));
  return cell;
}

void ReadingListViewController::configureCell(TrendListTableViewCell& cell,
                                              const BPMeasureResult& reading) const {
  // The pulse list shows the pulse row. The blood-pressure list formats with the unit chosen at
  // the moment the cell is built.
  lists::ReadingRowCard row = kind_.showsPulse
                                  ? lists::pulseRow(reading)
                                  : lists::bloodPressureRow(reading, NXCommUnitClass::getBPUnit());
  if (cell.timeLabel()) cell.timeLabel()->setText(row.time);
  if (cell.bpReasultLabel()) cell.bpReasultLabel()->setText(row.value);
  if (cell.unitLabel()) cell.unitLabel()->setText(row.unit);
  showImage(cell.heartImageView(), row.leadingIcon);
  showImage(cell.moodImageView(), row.moodIcon);
  showImage(cell.medicineImageView(),
            row.medicineShown ? std::optional<std::string>("药.png") : std::nullopt);
  cell.setAccessoryType(ui::TableViewCellAccessoryType::DisclosureIndicator);
  cell.setSelectionStyle(ui::TableViewCellSelectionStyle::Default);
}

double ReadingListViewController::tableViewHeightForRowAtIndexPath(ui::TableView&, const ui::IndexPath&) {
  return kRowHeight;
}

double ReadingListViewController::tableViewHeightForHeaderInSection(ui::TableView&, int) {
  return kHeaderHeight;
}

std::shared_ptr<ui::View> ReadingListViewController::tableViewViewForHeaderInSection(ui::TableView&,
                                                                                     int section) {
  const double width = ui::Screen::bounds().width();
  auto header = std::make_shared<ui::View>(ui::Rect{0, 0, width, kHeaderHeight});
  header->setBackgroundColor(kHeaderBackground);
  auto label = std::make_shared<ui::Label>(ui::Rect{kHeaderTextLeft, 0, width - 10, kHeaderHeight});
  label->setFont(ui::Font::systemFont(kHeaderFontSize));
  label->setTextColor(kHeaderText);
  label->setBackgroundColor(ui::Color::clearColor());
  label->setTextAlignment(ui::TextAlignment::Left);
  // A header outside the known days stays blank rather than failing.
  if (section < static_cast<int>(days_.days.size()))
    label->setText(NXCommDateClass::getYYYYMMDDString(days_.days[section]));
  header->addSubview(label);
  return header;
}

void ReadingListViewController::tableViewDidSelectRowAtIndexPath(ui::TableView& tableView,
                                                                 const ui::IndexPath& indexPath) {
  // Any row tap ends select-all, so a later "删除" deletes only the marks.
  allSelected_ = false;
  if (isEdit_) {
    toggleMark(indexPath);
    return;
  }
  tableView.deselectRowAtIndexPath(indexPath, true);
  if (indexPath.section < static_cast<int>(days_.byDay.size()) &&
      indexPath.row < static_cast<int>(days_.byDay[indexPath.section].size()))
    home_navigation::openResultScreen(days_.byDay[indexPath.section][indexPath.row], kind_.pageFrom);
}

void ReadingListViewController::tableViewDidDeselectRowAtIndexPath(ui::TableView&,
                                                                   const ui::IndexPath& indexPath) {
  allSelected_ = false;
  // In edit mode a tap on a selected row arrives here, so unmarking follows the table's selection.
  if (isEdit_) toggleMark(indexPath);
}
