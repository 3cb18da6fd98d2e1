// Edit mode and deletion of a reading list: the edit bar with "全选"/"全不选" and "删除", marks, the
// confirmed deletion of the marked readings (or of all of them right after "全选") and the swipe deletion
// of one reading. Select-all ends with every tap on a row, with edit mode and at every rebuild, so that a
// "删除" without marks never deletes every reading.

#include <algorithm>

#include "BPHistory/lists/ReadingListViewController.h"
#include "BPHistory/support/HistoryAlert.h"
#include "common/notifications/ReadingNotifications.h"
#include "common/statistics/StatisticsData.h"
#include "common/statistics/StatisticsVocabulary.h"
#include "platform/foundation/LocalizedStrings.h"
#include "platform/foundation/NotificationCenter.h"
#include "platform/ui/geometry/Screen.h"
#include "platform/ui/graphics/Font.h"
#include "platform/ui/graphics/Image.h"
#include "platform/ui/scroll/PullToRefreshHeader.h"
#include "platform/ui/views/Button.h"
#include "platform/ui/views/ImageView.h"
#include "platform/ui/views/Label.h"
#include "store/NXCommDataController.h"
#include "store/NXUserDatabaseControllerYQ.h"
#include "store/StoreStack.h"
#include "store/model/BPMeasureResult.h"
#include "store/savers/NXBPMeasureResultLocalSaver.h"

namespace {

namespace vocabulary = statistics_vocabulary;

// Both edit-bar buttons are 80 wide: the left one at x 0, the right one flush with the screen's
// right edge.
constexpr double kEditButtonWidth = 80;
constexpr char kSelectAllTitle[] = "全选";
constexpr char kDeselectAllTitle[] = "全不选";
constexpr char kDeleteTitle[] = "删除";
const ui::Color kEditButtonTitleColor = ui::Color::rgb(102, 102, 102);

std::shared_ptr<ui::Button> editBarButton(const ui::Rect& frame, const std::string& title) {
  auto button = std::make_shared<ui::Button>(ui::ButtonType::Custom, frame);
  button->setBackgroundColor(ui::Color::clearColor());
  button->setTitle(title);
  button->titleLabel()->setFont(ui::Font::named("HelveticaNeue-Light", 16));
  button->setTitleColor(kEditButtonTitleColor);
  button->titleLabel()->setAdjustsFontSizeToFitWidth(true);
  return button;
}

}  // namespace

void ReadingListViewController::buildEditBar() {
  // The bar sits at the editing table height, so its y is the shortened table's bottom. On a
  // 480-high screen that is 436, and 436 plus the 44 bar fills the screen. screenHeight_ must
  // already be set when this runs.
  const double top = screenHeight_;
  const double width = 320;
  leftAndrightLabel_ = std::make_shared<ui::Label>(ui::Rect{0, top, width, kEditBarHeight});
  leftAndrightLabel_->setBackgroundColor(ui::Color::whiteColor());
  leftAndrightImageView_ = std::make_shared<ui::ImageView>(ui::Rect{0, top, width, 1});
  leftAndrightImageView_->setImage(ui::Image::named("灰线.png"));
  leftAndrightImageView_->setContentMode(ui::ContentMode::ScaleAspectFit);
  // The left button starts as select-all. endSelectAll and seletedMeasureResult later swap its
  // title and its action together.
  leftButton_ = editBarButton({0, top, kEditButtonWidth, kEditBarHeight}, kSelectAllTitle);
  rightButton_ = editBarButton(
      {ui::Screen::bounds().width() - kEditButtonWidth, top, kEditButtonWidth, kEditBarHeight}, kDeleteTitle);
  std::weak_ptr<ReadingListViewController> weakSelf = weakAs<ReadingListViewController>();
  leftButton_->addAction(ui::ControlEvent::TouchUpInside, [weakSelf](ui::Control&) {
    if (auto self = weakSelf.lock()) self->seletedMeasureResult();
  });
  rightButton_->addAction(ui::ControlEvent::TouchUpInside, [weakSelf](ui::Control&) {
    if (auto self = weakSelf.lock()) self->deleteSeletedMeasureResult();
  });
  // Every part of the bar starts hidden; layOutForEditing shows the parts only while in edit mode.
  for (const std::shared_ptr<ui::View>& part : std::initializer_list<std::shared_ptr<ui::View>>{
           leftAndrightLabel_, leftAndrightImageView_, leftButton_, rightButton_}) {
    part->setHidden(true);
    view()->addSubview(part);
  }
}

void ReadingListViewController::editButtonClick() {
  // This does nothing while the list is empty or a pull-to-refresh is still waiting for its timer,
  // so edit mode cannot start mid-refresh.
  if (days_.all.empty() || refreshingFlag_) return;
  StatisticsData::getRecordCalculateEvent(vocabulary::kCategoryHistory, kind_.editEvent);
  isEdit_ = !isEdit_;
  if (isEdit_) {
    // Entering edit mode brings multiple-selection checkboxes and detaches the pull-to-refresh.
    // The marks start as an empty vector, so toggleMark can record taps.
    editingStyle_ = ui::TableViewCellEditingStyle::MultipleSelection;
    if (refreshHeader_) refreshHeader_->detach();
    selectIndexArray_ = std::vector<ui::IndexPath>{};
    setRightButtonTitle("完成");
  } else {
    // Leaving edit mode restores swipe-to-delete and the pull-to-refresh. The marks become empty
    // (nullopt), so toggleMark ignores taps until edit mode starts again.
    editingStyle_ = ui::TableViewCellEditingStyle::Delete;
    setupRefresh();
    selectIndexArray_.reset();
    endSelectAll();
    setRightButtonTitle("编辑");
  }
  // deleteData flips the table's own editing state rather than setting it from isEdit_. It
  // therefore relies on the table's editing state mirroring isEdit_ before each toggle.
  deleteData();
  layOutForEditing();
}

void ReadingListViewController::deleteData() {
  if (table_) setEditing(!table_->isEditing(), true);
}

void ReadingListViewController::setEditing(bool editing, bool animated) {
  ViewController::setEditing(editing, animated);
  if (table_) table_->setEditing(editing, animated);
}

void ReadingListViewController::layOutForEditing() {
  ui::View::performWithoutAnimation([this] {
    // In edit mode the table shrinks by the bar's height (568 to 524 on a tall screen) so the bar
    // below it does not cover rows.
    if (table_) table_->setFrame({0, 0, 320, isEdit_ ? screenHeight_ : screenHeightNormal_});
    for (const std::shared_ptr<ui::View>& part : std::initializer_list<std::shared_ptr<ui::View>>{
             leftAndrightLabel_, leftAndrightImageView_, leftButton_, rightButton_}) {
      if (part) part->setHidden(!isEdit_);
    }
  });
}

void ReadingListViewController::toggleMark(const ui::IndexPath& indexPath) {
  // Outside edit mode there is no mark list, so nothing is recorded.
  if (!selectIndexArray_) return;
  auto found = std::find(selectIndexArray_->begin(), selectIndexArray_->end(), indexPath);
  if (found == selectIndexArray_->end()) {
    selectIndexArray_->push_back(indexPath);
  } else {
    selectIndexArray_->erase(found);
  }
}

void ReadingListViewController::endSelectAll() {
  allSelected_ = false;
  // This returns early while the edit bar is not yet built, since configureReasultList can run
  // before buildEditBar.
  if (!leftButton_) return;
  leftButton_->setTitle(kSelectAllTitle);
  // The old action is removed first so the button never runs both select-all and deselect-all on
  // one tap.
  leftButton_->removeActions(ui::ControlEvent::TouchUpInside);
  std::weak_ptr<ReadingListViewController> weakSelf = weakAs<ReadingListViewController>();
  leftButton_->addAction(ui::ControlEvent::TouchUpInside, [weakSelf](ui::Control&) {
    if (auto self = weakSelf.lock()) self->seletedMeasureResult();
  });
}

void ReadingListViewController::seletedMeasureResult() {
  allSelected_ = true;
  // The marks are rebuilt from scratch, one per row of every day, and each row is also selected in
  // the table so its checkbox shows.
  selectIndexArray_ = std::vector<ui::IndexPath>{};
  leftButton_->setTitle(kDeselectAllTitle);
  leftButton_->removeActions(ui::ControlEvent::TouchUpInside);
  std::weak_ptr<ReadingListViewController> weakSelf = weakAs<ReadingListViewController>();
  leftButton_->addAction(ui::ControlEvent::TouchUpInside, [weakSelf](ui::Control&) {
    if (auto self = weakSelf.lock()) self->deSeletedMeasureResult();
  });
  for (int section = 0; section < static_cast<int>(days_.byDay.size()); ++section) {
    for (int row = 0; row < static_cast<int>(days_.byDay[section].size()); ++row) {
      selectIndexArray_->push_back({section, row});
      if (table_) table_->selectRowAtIndexPath({section, row}, false, ui::TableViewScrollPosition::None);
    }
  }
}

void ReadingListViewController::deSeletedMeasureResult() {
  endSelectAll();
  // This stays in edit mode with an empty mark list, then clears the table's own selection so the
  // checkboxes match.
  selectIndexArray_ = std::vector<ui::IndexPath>{};
  if (!table_) return;
  for (const ui::IndexPath& indexPath : table_->indexPathsForSelectedRows())
    table_->deselectRowAtIndexPath(indexPath, false);
}

void ReadingListViewController::deleteSeletedMeasureResult() {
  bool marked = selectIndexArray_ && !selectIndexArray_->empty();
  // With no marks and no select-all, no dialog appears and nothing is deleted.
  if (!marked && !allSelected_) return;
  std::weak_ptr<ReadingListViewController> weakSelf = weakAs<ReadingListViewController>();
  history_alert::show(*this, platform::localized("Delete the readings?"), platform::localized("Cancel"),
                      platform::localized("OK"), [weakSelf] {
                        if (auto self = weakSelf.lock()) self->confirmedDeletion();
                      });
}

lists::Readings ReadingListViewController::deleteSeletedMeasureResultDataWithIndexPathArray() const {
  lists::Readings readings;
  if (!selectIndexArray_) return readings;
  // Marks are visited from the last section and row backwards, so the readings come back in that
  // order.
  std::vector<ui::IndexPath> marked = *selectIndexArray_;
  std::sort(marked.begin(), marked.end(), [](const ui::IndexPath& a, const ui::IndexPath& b) {
    return a.section != b.section ? a.section > b.section : a.row > b.row;
  });
  auto context = StoreStack::shared().managedObjectContext();
  for (const ui::IndexPath& indexPath : marked) {
    // A mark beyond the current rows is skipped, as is a reading the store context no longer
    // holds.
    if (indexPath.section >= static_cast<int>(days_.byDay.size()) ||
        indexPath.row >= static_cast<int>(days_.byDay[indexPath.section].size()))
      continue;
    const auto& reading = days_.byDay[indexPath.section][indexPath.row];
    if (auto stored =
            std::dynamic_pointer_cast<BPMeasureResult>(context->existingObjectWithID(reading->objectID())))
      readings.push_back(stored);
  }
  return readings;
}

void ReadingListViewController::confirmedDeletion() {
  StatisticsData::getRecordCalculateEvent(vocabulary::kCategoryHistory, kind_.deleteEvent);
  // Select-all deletes every reading the list holds. Leaving edit mode first does not touch days_,
  // so days_.all is still complete here.
  if (allSelected_) {
    editButtonClick();
    deleteReadings(days_.all);
  } else {
    // The marked readings must be collected before editButtonClick, which drops the mark list.
    lists::Readings marked = deleteSeletedMeasureResultDataWithIndexPathArray();
    editButtonClick();
    deleteReadings(marked);
  }
  finishDeletion();
}

void ReadingListViewController::tableViewCommitEditingStyleForRowAtIndexPath(
    ui::TableView& tableView, ui::TableViewCellEditingStyle style, const ui::IndexPath& indexPath) {
  if (style != ui::TableViewCellEditingStyle::Delete) return;
  // The index is checked against the sections and rows before anything is deleted.
  if (indexPath.section >= static_cast<int>(days_.byDay.size())) return;
  lists::Readings& day = days_.byDay[indexPath.section];
  if (indexPath.row >= static_cast<int>(day.size())) return;
  StatisticsData::getRecordCalculateEvent(vocabulary::kCategoryHistory, kind_.swipeDeleteEvent);
  deleteReadings({day[indexPath.row]});
  // The reading is removed from its day before the row animation, so the table's row count already
  // agrees. finishDeletion then rebuilds everything from the store.
  day.erase(day.begin() + indexPath.row);
  tableView.deleteRowsAtIndexPaths({indexPath}, ui::TableViewRowAnimation::Fade);
  finishDeletion();
}

bool ReadingListViewController::tableViewCanEditRowAtIndexPath(ui::TableView&, const ui::IndexPath&) {
  return true;
}

ui::TableViewCellEditingStyle ReadingListViewController::tableViewEditingStyleForRowAtIndexPath(
    ui::TableView&, const ui::IndexPath&) {
  // This returns Delete outside edit mode, giving swipe-to-delete, and MultipleSelection inside
  // it, giving checkboxes.
  return editingStyle_;
}

void ReadingListViewController::deleteReadings(const lists::Readings& readings) {
  // Deletion goes to the chosen family member when there is one, else to the account holder, the
  // same choice configureReasultList makes.
  if (std::shared_ptr<MemberUser> member = NXCommDataController::getMemberUser()) {
    NXBPMeasureResultLocalSaver::deleteMemberUserBPMeasureResultWithMeasureResultDataArray(readings, member);
  } else {
    NXBPMeasureResultLocalSaver::deleteBPMeasureResultWithMeasureResultDataArray(
        readings, NXUserDatabaseControllerYQ::getCurrentUser());
  }
}

void ReadingListViewController::finishDeletion() {
  // The list is rebuilt from the store and the right button updated (removed once nothing is
  // left). Then the history page is told to recompute.
  configureReasultList();
  refreshRightButton();
  platform::NotificationCenter::defaultCenter().post(kBPHistoryViewShouldRefreshNotification);
}
