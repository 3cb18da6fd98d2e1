/*
 * Shows one table row per entry of weekArray_, which viewDidLoad fills from the localized week
 * keys, so the page has seven rows once loaded and none before. Each row's tick comes from
 * repeatArray_. A tap flips that row's flag through isSelected, and the whole table reloads so the
 * images follow the flags. Rows past the end of repeatArray_ show unticked and ignore taps.
 */
#include "family/reminders/screens/ReminderRepeatViewController.h"

#include <array>

#include "common/shell/PushedPage.h"
#include "family/cells/ReminderRepeatTableViewCell.h"
#include "platform/foundation/LocalizedStrings.h"
#include "platform/ui/graphics/Image.h"
#include "platform/ui/interface/InterfaceOwners.h"
#include "platform/ui/views/ImageView.h"

namespace {

constexpr char kInterfaceName[] = "ReminderRepeatViewController";
constexpr ui::Rect kTableFrame{0, 79, 320, 350};
constexpr char kTicked[] = "选中.png";
constexpr char kUnticked[] = "未选中.png";
constexpr unsigned kBothLines = 2;
constexpr unsigned kBottomLine = 1;

// The rows, Monday first; the week list (Sunday first) only gives their number.
constexpr std::array<const char*, 7> kRowTitles{"每周一", "每周二", "每周三", "每周四",
                                                "每周五", "每周六", "每周日"};
constexpr std::array<const char*, 7> kWeekKeys{"Every Sunday",    "Every Monday",   "Every Tuesday",
                                               "Every Wednesday", "Every Thursday", "Every Friday",
                                               "Every Saturday"};

// Lets the interface loader build this page under the same name the constructor passes to
// ViewController.
const ui::InterfaceOwnerRegistration kInterface(kInterfaceName, [] {
  return std::make_shared<ReminderRepeatViewController>();
});

}  // namespace

ReminderRepeatViewController::ReminderRepeatViewController() : ViewController(kInterfaceName) {
  outlet("tableView", tableView_);
}

void ReminderRepeatViewController::viewDidLoad() {
  showPageTitle(*this, platform::localized("重复"), [this] { back(); });
  // Cleared first so that loading the view again gives seven rows, not fourteen.
  weekArray_.clear();
  for (const char* key : kWeekKeys) weekArray_.push_back(platform::localized(key));
  tableView_->setFrame(kTableFrame);
  // The page itself answers the table's row count, cells and taps.
  tableView_->setDataSource(weakAs<ui::TableViewDataSource>());
  tableView_->setDelegate(weakAs<ui::TableViewDelegate>());
  tableView_->reloadData();
}

void ReminderRepeatViewController::back() {
  popPage(*this);
}

void ReminderRepeatViewController::isSelected(int row) {
  // A row out of range leaves the flags alone but still reloads. With flags {true, false}, row 1
  // becomes true and row 5 changes nothing.
  if (row >= 0 && row < static_cast<int>(repeatArray_.size())) repeatArray_[row] = !repeatArray_[row];
  tableView_->reloadData();
}

int ReminderRepeatViewController::tableViewNumberOfRowsInSection(ui::TableView&, int) {
  return static_cast<int>(weekArray_.size());
}

std::shared_ptr<ui::TableViewCell> ReminderRepeatViewController::tableViewCellForRowAtIndexPath(
    ui::TableView& tableView, const ui::IndexPath& indexPath) {
  const auto row = static_cast<std::size_t>(indexPath.row);
  auto cell = std::dynamic_pointer_cast<ReminderRepeatTableViewCell>(
      tableView.dequeueReusableCellWithIdentifier(ReminderRepeatTableViewCell::kReuseIdentifier));
  if (!cell) {
    // The modulo keeps at() in range should the row count exceed seven, and only the first row
    // gets kBothLines.
    cell = ReminderRepeatTableViewCell::initReminderRepeatCellWithTitle(
        platform::localized(kRowTitles.at(row % kRowTitles.size())), 0, false,
        row == 0 ? kBothLines : kBottomLine);
  }
  // With three flags, row 4 has none and shows the unticked image.
  bool ticked = row < repeatArray_.size() && repeatArray_[row];
  cell->titleImageView()->setImage(ui::Image::named(ticked ? kTicked : kUnticked));
  return cell;
}

void ReminderRepeatViewController::tableViewDidSelectRowAtIndexPath(ui::TableView&,
                                                                    const ui::IndexPath& indexPath) {
  isSelected(indexPath.row);
}
