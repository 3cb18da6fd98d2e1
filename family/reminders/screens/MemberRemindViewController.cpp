/*
 * Runs one member's reminder list. viewDidLoad hides the empty view, sets the table frame, makes
 * this page the table's data and editing source, then triggers the cloud exchange for
 * remindMemberUser_. Two flags steer taps: editMode_ follows the right button, and swipeOpen_
 * follows a row's swipe. The table's own editing state is flipped alongside editMode_. The rows
 * come only from kSampleRows.
 */
#include "family/reminders/screens/MemberRemindViewController.h"

#include <array>

#include "common/shell/PushedPage.h"
#include "common/statistics/StatisticsData.h"
#include "common/statistics/StatisticsVocabulary.h"
#include "family/cells/MemberRemindTableViewCell.h"
#include "family/reminders/record/ReminderConfiguration.h"
#include "family/reminders/screens/AddNewRemindViewController.h"
#include "family/support/FamilyPages.h"
#include "platform/foundation/LocalizedStrings.h"
#include "platform/ui/interface/InterfaceOwners.h"
#include "platform/ui/views/Button.h"
#include "platform/ui/views/ImageView.h"
#include "platform/ui/views/Label.h"
#include "store/NXUserDatabaseControllerYQ.h"
#include "store/model/User.h"

namespace {

constexpr char kInterfaceName[] = "MemberRemindViewController";
constexpr ui::Rect kTableFrame{0, 79, 320, 350};

// One fixed row: its text goes through localization, and drawType is handed to the cell as it
// stands.
struct SampleRow {
  const char* text;
  unsigned drawType;
};
// Always these rows, whatever the member's stored or cloud reminders are.
constexpr std::array<SampleRow, MemberRemindViewController::kRowCount> kSampleRows{{
    {"20:30 | 周一 周二 周三 周四 周五 周六", 2},
    {"11:30 | 每天", 1},
    {"08:30 | 周一 周二 周三", 1},
}};

const ui::InterfaceOwnerRegistration kInterface(kInterfaceName, [] {
  return std::make_shared<MemberRemindViewController>();
});

}  // namespace

MemberRemindViewController::MemberRemindViewController() : ViewController(kInterfaceName) {
  outlet("alarmTableView", alarmTableView_);
  outlet("addNewRemindButton", addNewRemindButton_);
  outlet("alarmImageView", alarmImageView_);
  outlet("noAlarmLabel", noAlarmLabel_);
  action("addNewRemindButtonPressed:", [this](ui::Object&) { addNewRemindButtonPressed(); });
}

void MemberRemindViewController::viewDidLoad() {
  StatisticsData::getRecordPage(statistics_vocabulary::kPageReminderList);
  showPageTitle(*this, platform::localized("测量提醒"), [this] { back(); });
  noAlarmLabel_->setHidden(true);
  alarmImageView_->setHidden(true);
  alarmTableView_->setFrame(kTableFrame);
  alarmTableView_->setDataSource(weakAs<ui::TableViewDataSource>());
  alarmTableView_->setDelegate(weakAs<ui::TableViewDelegate>());
  // Called before the flags are reset: refreshRightButton acts only when readings exist, and the
  // two assignments below leave both flags false either way.
  refreshRightButton();
  editMode_ = false;
  swipeOpen_ = false;
  alarmTableView_->setAllowsSelectionDuringEditing(true);
  // Without a member set by the opener, no exchange happens.
  if (remindMemberUser_) reminders::exchangeMemberReminders(*remindMemberUser_);
}

void MemberRemindViewController::back() {
  popPage(*this);
}

void MemberRemindViewController::addNewRemindButtonPressed() {
  openEditor(AddNewRemindViewController::kNewRemind);
}

void MemberRemindViewController::openEditor(const std::string& pageFrom) {
  auto editor = std::make_shared<AddNewRemindViewController>();
  editor->setRemindPageFrom(pageFrom);
  pushPage(editor);
}

void MemberRemindViewController::refreshRightButton() {
  std::shared_ptr<User> holder = NXUserDatabaseControllerYQ::getCurrentUser();
  // With no user or an empty bpMeasureResult there is no button, and editMode_ is left as it was.
  if (!holder || holder->bpMeasureResult().empty()) return;
  alarmTableView_->setAllowsSelectionDuringEditing(true);
  editMode_ = false;
  // The first title is the key "Edit"; later taps switch it between "完成" and "编辑".
  setRightButton("Edit");
}

void MemberRemindViewController::setRightButton(const std::string& key) {
  family_pages::setRightButton(*this, key, [this] { editButtonClick(); });
}

void MemberRemindViewController::editButtonClick() {
  // A tap while a row is swiped open is ignored, so edit mode only turns over from a resting
  // table.
  if (swipeOpen_) return;
  editMode_ = !editMode_;
  setRightButton(editMode_ ? "完成" : "编辑");
  // editMode_ and the table's editing are each flipped once per tap, so they stay paired only
  // while nothing else changes the table's editing.
  deleteData();
}

void MemberRemindViewController::deleteData() {
  alarmTableView_->setEditing(!alarmTableView_->isEditing(), true);
}

// ---- The table ----

int MemberRemindViewController::tableViewNumberOfRowsInSection(ui::TableView&, int) {
  return kRowCount;
}

std::shared_ptr<ui::TableViewCell> MemberRemindViewController::tableViewCellForRowAtIndexPath(
    ui::TableView& tableView, const ui::IndexPath& indexPath) {
  // A reused cell is returned unchanged; only a cell made here gets the sample row's text and draw
  // type.
  if (auto reused = tableView.dequeueReusableCellWithIdentifier(MemberRemindTableViewCell::kReuseIdentifier))
    return reused;
  const SampleRow& row = kSampleRows.at(static_cast<std::size_t>(indexPath.row));
  return MemberRemindTableViewCell::initRemindTableCellWithTitle(platform::localized(row.text), 0, false,
                                                                 row.drawType);
}

void MemberRemindViewController::tableViewCommitEditingStyleForRowAtIndexPath(
    ui::TableView&, ui::TableViewCellEditingStyle style, const ui::IndexPath&) {
  // Only a delete commit acts: it clears the swipe flag and, outside edit mode, rebuilds the right
  // button; the row count stays kRowCount.
  if (style != ui::TableViewCellEditingStyle::Delete) return;
  swipeOpen_ = false;
  if (!editMode_) refreshRightButton();
}

void MemberRemindViewController::tableViewDidSelectRowAtIndexPath(ui::TableView& tableView,
                                                                  const ui::IndexPath& indexPath) {
  tableView.deselectRowAtIndexPath(indexPath, true);
  // In edit mode a tap only deselects; otherwise the editor opens as kOldRemind.
  if (!editMode_) openEditor(AddNewRemindViewController::kOldRemind);
}

void MemberRemindViewController::tableViewWillBeginEditingRowAtIndexPath(ui::TableView&,
                                                                         const ui::IndexPath&) {
  // Set when a row starts its swipe and cleared when the swipe ends or is committed; while set, it
  // blocks editButtonClick.
  swipeOpen_ = true;
}

void MemberRemindViewController::tableViewDidEndEditingRowAtIndexPath(ui::TableView&, const ui::IndexPath&) {
  swipeOpen_ = false;
}
