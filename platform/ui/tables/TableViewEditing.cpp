// Editing: the editing controls, swipe-to-delete, committing, and row and section updates.

#include <cmath>

#include "platform/foundation/Log.h"
#include "platform/ui/animation/Animator.h"
#include "platform/ui/events/PanGestureRecognizer.h"
#include "platform/ui/tables/TableView.h"
#include "platform/ui/views/Button.h"

namespace ui {
namespace {

// Used for row insert, delete and move animations and for settling a swipe-opened row.
constexpr double kUpdateDuration = 0.3;
// A leftward release faster than this opens the button even when dragged less than half its width.
constexpr double kSwipeOpenSpeed = 300;

}  // namespace

bool TableView::canEdit(const IndexPath& indexPath) const {
  auto dataSource = this->dataSource();
  // False when there is no data source or the index path is outside the table; otherwise the data
  // source decides.
  return dataSource && isValid(indexPath) &&
         dataSource->tableViewCanEditRowAtIndexPath(const_cast<TableView&>(*this), indexPath);
}

TableViewCellEditingStyle TableView::editingStyleFor(const IndexPath& indexPath) const {
  auto delegate = this->delegate();
  // With no delegate every editable row gets the Delete style.
  return delegate ? delegate->tableViewEditingStyleForRowAtIndexPath(const_cast<TableView&>(*this), indexPath)
                  : TableViewCellEditingStyle::Delete;
}

// Brings a cell in line with this table's editing state for its row. Non-editable rows attach with
// None. The delete button is restored when this is the confirming row, and a leftover button is
// removed unless this row is being swiped right now.
void TableView::configureEditing(TableViewCell& cell, const IndexPath& indexPath, bool animated) {
  bool editable = canEdit(indexPath);
  cell.attach(strongAs<TableView>(), editable ? editingStyleFor(indexPath) : TableViewCellEditingStyle::None,
              editable);
  cell.setEditing(editing_, animated);
  if (confirmingRow_ == indexPath) {
    if (!cell.showsDeleteConfirmation()) {
      auto delegate = this->delegate();
      cell.showDeleteConfirmation(
          delegate ? delegate->tableViewTitleForDeleteConfirmationButtonForRowAtIndexPath(*this, indexPath)
                   : "删除",
          false);
    }
  } else if (cell.showsDeleteConfirmation() && swipingRow_ != indexPath) {
    cell.hideDeleteConfirmation(false);
  }
}

void TableView::setEditing(bool editing, bool animated) {
  // Any open confirmation closes before the mode flips, and every selected row is deselected,
  // walking a copy of the selection.
  if (editing == editing_) return;
  closeDeleteConfirmation(animated);
  editing_ = editing;
  auto previous = selected_;
  for (const IndexPath& indexPath : previous) applySelection(indexPath, false, false);
  for (auto& [indexPath, cell] : visibleCells_) configureEditing(*cell, indexPath, animated);
}

// Swipe-to-delete: a leftward drag on a deletable row outside editing slides the row over its delete button.

bool TableView::shouldBeginPan(Point translation) const {
  // Only mostly-horizontal leftward drags count: (-10, 4) does and (-4, 10) does not. Outside that
  // case the scroll view's own rule applies.
  bool leftwards = translation.x < 0 && std::abs(translation.x) > std::abs(translation.y);
  if (leftwards && !editing_) {
    auto row = indexPathForRowAtPoint(panGestureRecognizer()->startLocationInView(this));
    if (row && canEdit(*row) && editingStyleFor(*row) == TableViewCellEditingStyle::Delete) return true;
  }
  return ScrollView::shouldBeginPan(translation);
}

bool TableView::takesPan(Point translation) {
  bool leftwards = translation.x < 0 && std::abs(translation.x) > std::abs(translation.y);
  // Returning false leaves the pan to the scroll view; a row with no visible cell cannot be
  // swiped.
  if (!leftwards || editing_) return false;
  auto row = indexPathForRowAtPoint(panGestureRecognizer()->startLocationInView(this));
  if (!row || !canEdit(*row) || editingStyleFor(*row) != TableViewCellEditingStyle::Delete) return false;
  auto cell = cellForRowAtIndexPath(*row);
  if (!cell) return false;
  // Recorded before anything else so configureEditing leaves this row's new button alone.
  swipingRow_ = row;
  if (auto delegate = this->delegate()) delegate->tableViewWillBeginEditingRowAtIndexPath(*this, *row);
  auto delegate = this->delegate();
  cell->prepareDeleteConfirmation(
      delegate ? delegate->tableViewTitleForDeleteConfirmationButtonForRowAtIndexPath(*this, *row) : "删除");
  takenPanChanged(translation);
  return true;
}

void TableView::takenPanChanged(Point translation) {
  auto cell = swipingRow_ ? cellForRowAtIndexPath(*swipingRow_) : nullptr;
  if (!cell || !cell->deleteConfirmationButton()) return;
  double width = cell->deleteConfirmationButton()->frame().width();
  // Past the button's width the row follows at a third of the finger's pace.
  double offset = std::min(0.0, translation.x);
  // Rubber-banding past the button: width 74 and a drag of -110 give -74 + (-36) / 3 = -86.
  if (offset < -width) offset = -width + (offset + width) / 3;
  cell->setSwipeOffset(offset);
}

void TableView::takenPanEnded(Point translation, Point velocity) {
  if (!swipingRow_) return;
  IndexPath row = *swipingRow_;
  // Cleared first: the swipe is over whatever happens next.
  swipingRow_.reset();
  auto cell = cellForRowAtIndexPath(row);
  double width =
      cell && cell->deleteConfirmationButton() ? cell->deleteConfirmationButton()->frame().width() : 0;
  // With width 74, a drag of -40 opens (40 > 37), -30 with velocity -400 opens, and -30 with
  // velocity -100 closes.
  bool open = cell && width > 0 && (-translation.x > width / 2 || velocity.x < -kSwipeOpenSpeed);
  if (open) {
    confirmingRow_ = row;
    // Marked as swiped so the later close sends did-end, matching the will-begin sent in takesPan.
    confirmingBySwipe_ = true;
    View::animate(kUpdateDuration, [&] { cell->setSwipeOffset(-width); });
    return;
  }
  if (cell) cell->hideDeleteConfirmation(true);
  // A swipe that did not open ends the row's editing at once.
  if (auto delegate = this->delegate()) delegate->tableViewDidEndEditingRowAtIndexPath(*this, row);
}

void TableView::openDeleteConfirmation(const IndexPath& indexPath, bool swiped) {
  auto cell = cellForRowAtIndexPath(indexPath);
  if (!cell) return;
  confirmingRow_ = indexPath;
  confirmingBySwipe_ = swiped;
  auto delegate = this->delegate();
  cell->showDeleteConfirmation(
      delegate ? delegate->tableViewTitleForDeleteConfirmationButtonForRowAtIndexPath(*this, indexPath)
               : "删除",
      true);
}

void TableView::closeDeleteConfirmation(bool animated) {
  if (!confirmingRow_) return;
  IndexPath row = *confirmingRow_;
  confirmingRow_.reset();
  if (auto cell = cellForRowAtIndexPath(row)) cell->hideDeleteConfirmation(animated);
  // Only swipe-opened confirmations send did-end; those opened from the editing control sent no
  // will-begin.
  if (!confirmingBySwipe_) return;
  if (auto delegate = this->delegate()) delegate->tableViewDidEndEditingRowAtIndexPath(*this, row);
}

void TableView::editingControlTapped(const TableViewCell& cell) {
  auto indexPath = indexPathForCell(cell);
  if (!indexPath) return;
  // The delete mark toggles: tapping the open row closes it, another row closes the old one and
  // opens its own. Insert commits at once; other styles do nothing here.
  switch (cell.editingStyle()) {
    case TableViewCellEditingStyle::Delete:
      if (confirmingRow_ == indexPath) {
        closeDeleteConfirmation(true);
      } else {
        closeDeleteConfirmation(true);
        openDeleteConfirmation(*indexPath, false);
      }
      break;
    case TableViewCellEditingStyle::Insert:
      commitEditing(cell, TableViewCellEditingStyle::Insert);
      break;
    default:
      break;
  }
}

void TableView::commitEditing(const TableViewCell& cell, TableViewCellEditingStyle style) {
  // Holds the table alive while the data source runs.
  auto keepAlive = strongAs<TableView>();
  auto indexPath = indexPathForCell(cell);
  auto dataSource = this->dataSource();
  if (!indexPath || !dataSource) return;
  // Taken before confirmingRow_ is cleared, so did-end still goes out for a swiped row.
  bool swiped = confirmingRow_ == indexPath && confirmingBySwipe_;
  if (confirmingRow_ == indexPath) confirmingRow_.reset();
  if (auto editing = std::dynamic_pointer_cast<TableViewEditingDataSource>(dataSource))
    editing->tableViewCommitEditingStyleForRowAtIndexPath(*this, style, *indexPath);
  // A row the data source kept closes its button again.
  if (auto still = cellForRowAtIndexPath(*indexPath);
      still && still->showsDeleteConfirmation() && !(confirmingRow_ == indexPath)) {
    still->hideDeleteConfirmation(true);
  }
  if (swiped) {
    if (auto delegate = this->delegate()) delegate->tableViewDidEndEditingRowAtIndexPath(*this, *indexPath);
  }
}

void TableView::accessoryTapped(const TableViewCell& cell) {
  auto indexPath = indexPathForCell(cell);
  auto delegate = this->delegate();
  if (indexPath && delegate) delegate->tableViewAccessoryButtonTappedForRowWithIndexPath(*this, *indexPath);
}

// Updates.

void TableView::reloadSections(const std::vector<int>& sections, TableViewRowAnimation animation) {
  // Outside beginUpdates these apply at once with their own animation; inside a batch the change
  // waits for the last endUpdates, which applies everything with Automatic.
  pendingUpdates_.reloadSections(sections);
  if (updateDepth_ == 0) endUpdatesWith(animation);
}

void TableView::reloadRowsAtIndexPaths(const std::vector<IndexPath>& indexPaths,
                                       TableViewRowAnimation animation) {
  pendingUpdates_.reloadRows(indexPaths);
  if (updateDepth_ == 0) endUpdatesWith(animation);
}

void TableView::insertRowsAtIndexPaths(const std::vector<IndexPath>& indexPaths,
                                       TableViewRowAnimation animation) {
  pendingUpdates_.insertRows(indexPaths);
  if (updateDepth_ == 0) endUpdatesWith(animation);
}

void TableView::deleteRowsAtIndexPaths(const std::vector<IndexPath>& indexPaths,
                                       TableViewRowAnimation animation) {
  pendingUpdates_.deleteRows(indexPaths);
  if (updateDepth_ == 0) endUpdatesWith(animation);
}

void TableView::insertSections(const std::vector<int>& sections, TableViewRowAnimation animation) {
  pendingUpdates_.insertSections(sections);
  if (updateDepth_ == 0) endUpdatesWith(animation);
}

void TableView::deleteSections(const std::vector<int>& sections, TableViewRowAnimation animation) {
  pendingUpdates_.deleteSections(sections);
  if (updateDepth_ == 0) endUpdatesWith(animation);
}

void TableView::beginUpdates() {
  ++updateDepth_;
}

void TableView::endUpdates() {
  // An unmatched endUpdates is ignored rather than driving the depth negative.
  if (updateDepth_ == 0) return;
  if (--updateDepth_ == 0) endUpdatesWith(TableViewRowAnimation::Automatic);
}

void TableView::endUpdatesWith(TableViewRowAnimation animation) {
  TableUpdates updates = std::move(pendingUpdates_);
  // Emptied before applying so updates queued during the apply start a fresh batch.
  pendingUpdates_.clear();
  if (!updates.isEmpty()) applyUpdates(updates, animation);
}

void TableView::applyUpdates(const TableUpdates& updates, TableViewRowAnimation animation) {
  // Before the first load there is nothing to animate, so the table just reloads.
  if (!loaded_) return reloadData();
  auto keepAlive = strongAs<TableView>();
  std::vector<int> oldCounts;
  for (int section = 0; section < numberOfSections(); ++section)
    oldCounts.push_back(numberOfRowsInSection(section));
  rebuildLayout();
  std::vector<int> newCounts;
  for (int section = 0; section < numberOfSections(); ++section)
    newCounts.push_back(numberOfRowsInSection(section));
  // Old counts come from the layout before rebuildLayout and new ones after; if the recorded
  // changes cannot explain the difference, everything is reloaded.
  if (!updates.matches(oldCounts, newCounts)) {
    platform::logError(
        "ui: a table update does not match the data source's new row counts; reloading all rows");
    return reloadData();
  }

  std::set<IndexPath> selected;
  for (const IndexPath& before : selected_) {
    // Selections follow their rows; rows that were deleted drop out.
    if (auto after = updates.rowAfter(before)) selected.insert(*after);
  }
  selected_ = std::move(selected);
  if (confirmingRow_) {
    auto after = updates.rowAfter(*confirmingRow_);
    // A deleted confirming row is closed without animation; a surviving one moves to its new index
    // path.
    if (!after) closeDeleteConfirmation(false);
    confirmingRow_ = after;
  }

  // Cells of rows that stay move to their new places; the others leave (fading, when animated).
  bool animated = animation != TableViewRowAnimation::None && !Animator::shared().isInstant();
  std::map<IndexPath, std::shared_ptr<TableViewCell>> kept;
  std::vector<std::shared_ptr<TableViewCell>> leaving;
  for (auto& [before, cell] : visibleCells_) {
    auto after = updates.rowAfter(before);
    // Reloaded rows count as fresh, so their old cells leave and new ones are made.
    if (after && !updates.isFresh(*after, before)) {
      kept[*after] = cell;
    } else {
      leaving.push_back(cell);
    }
  }
  visibleCells_ = std::move(kept);
  // Section headers and footers are all removed; none carry over.
  for (auto& [section, view] : headerViews_) view->removeFromSuperview();
  for (auto& [section, view] : footerViews_) view->removeFromSuperview();
  headerViews_.clear();
  footerViews_.clear();

  if (animated) {
    // Kept cells slide from their old frames to their new rows.
    View::animate(kUpdateDuration, [&] {
      for (auto& [indexPath, cell] : visibleCells_) cell->setFrame(rectForRowAtIndexPath(indexPath));
    });
  }
  // Snapshot to tell kept cells from those layoutVisibleViews brings in.
  auto moved = visibleCells_;
  layoutVisibleViews();
  for (auto& [indexPath, visibleCell] : visibleCells_) {
    auto cell = visibleCell;
    configureEditing(*cell, indexPath, false);
    cell->setSelected(selected_.contains(indexPath));
    // Cells new to the screen start transparent and fade in.
    if (animated && !moved.contains(indexPath)) {
      View::performWithoutAnimation([&] { cell->setAlpha(0); });
      View::animate(kUpdateDuration, [cell] { cell->setAlpha(1); });
    }
  }
  std::weak_ptr<Object> weakSelf = weak_from_this();
  for (auto& cell : leaving) {
    if (!animated) {
      // Without animation, leaving cells go straight back to the reuse queue.
      cells_.enqueue(cell);
      continue;
    }
    View::animate(
        kUpdateDuration, [cell] { cell->setAlpha(0); },
        [this, weakSelf, cell](bool) {
          // Opacity is restored before reuse; if the table is gone the cell is just removed.
          View::performWithoutAnimation([&] { cell->setAlpha(1); });
          if (!weakSelf.expired()) {
            cells_.enqueue(cell);
          } else {
            cell->removeFromSuperview();
          }
        });
  }
}

}  // namespace ui
