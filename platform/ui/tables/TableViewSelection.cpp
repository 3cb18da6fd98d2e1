// Taps on rows and the selection they (or code) make.

#include <cmath>

#include "platform/ui/events/Touch.h"
#include "platform/ui/tables/TableView.h"

namespace ui {
namespace {

// Straight-line distance, in window points, that a finger may move before the touch stops being a
// tap: a move of (6, 8) is exactly 10 and still taps, while (8, 8) is about 11.3 and cancels it.
constexpr double kTapMovement = 10;

}  // namespace

// True only while editing, on a row the data source lets be edited, whose editing style is
// MultipleSelection (Delete and Insert together).
bool TableView::rowShowsSelectionCircle(const IndexPath& indexPath) const {
  return editing_ && canEdit(indexPath) &&
         editingStyleFor(indexPath) == TableViewCellEditingStyle::MultipleSelection;
}

// A stale touchedRow_ is cleared first, so a touch that only closes a delete button, or starts
// outside every row, can never later become a tap.
void TableView::touchesBegan(const Touches& touches) {
  touchedRow_.reset();
  // A row showing its delete button: a tap anywhere else only closes it.
  if (confirmingRow_) {
    closeDeleteConfirmation(true);
    return;
  }
  auto row = indexPathForRowAtPoint(touches.front()->locationInView(this));
  if (!row) return;
  // While editing, a row is selectable if it shows a circle or either editing flag is set;
  // otherwise only allowsSelection_ counts, so with allowsSelection_ false taps are ignored even
  // when allowsMultipleSelection_ is on.
  bool selectable = editing_ ? rowShowsSelectionCircle(*row) || allowsSelectionDuringEditing_ ||
                                   allowsMultipleSelectionDuringEditing_
                             : allowsSelection_;
  if (!selectable) return;
  touchedRow_ = row;
  // The start point is kept in window coordinates, so content scrolling under the finger is not
  // counted as movement.
  touchStart_ = touches.front()->locationInWindow();
  if (auto cell = cellForRowAtIndexPath(*row)) cell->setHighlighted(true);
}

// A finger that wanders off is no tap, even when no scrolling took the touch (a sideways move on a row that
// cannot be swiped).
void TableView::touchesMoved(const Touches& touches) {
  if (!touchedRow_) return;
  Point now = touches.front()->locationInWindow();
  // Reusing touchesCancelled removes the highlight and clears touchedRow_, so any later move or
  // end of this touch is ignored.
  if (std::hypot(now.x - touchStart_.x, now.y - touchStart_.y) > kTapMovement) touchesCancelled(touches);
}

void TableView::touchesEnded(const Touches& touches) {
  if (!touchedRow_) return;
  IndexPath row = *touchedRow_;
  // Cleared before tapRow runs, so delegate callbacks made during the tap see no pending touch.
  touchedRow_.reset();
  if (auto cell = cellForRowAtIndexPath(row)) cell->setHighlighted(false);
  auto landed = indexPathForRowAtPoint(touches.front()->locationInView(this));
  // The tap counts only when the finger lifts over the row it started on; lifting over another row
  // or outside every row (nullopt) just removes the highlight.
  if (landed == row) tapRow(row);
}

void TableView::touchesCancelled(const Touches&) {
  if (!touchedRow_) return;
  if (auto cell = cellForRowAtIndexPath(*touchedRow_)) cell->setHighlighted(false);
  touchedRow_.reset();
}

void TableView::tapRow(const IndexPath& indexPath) {
  // Holds the table alive while delegate callbacks run, in case one of them drops the last other
  // reference.
  auto keepAlive = strongAs<TableView>();
  if (editing_) {
    if (rowShowsSelectionCircle(indexPath) || allowsMultipleSelectionDuringEditing_) {
      toggleRow(indexPath);
    } else if (allowsSelectionDuringEditing_) {
      selectByTap(indexPath);
    }
  } else if (allowsMultipleSelection_) {
    toggleRow(indexPath);
  } else {
    selectByTap(indexPath);
  }
}

// Deselecting does not consult tableViewWillSelectRowAtIndexPath; selecting does, and a redirected
// target is added without deselecting other rows.
void TableView::toggleRow(const IndexPath& indexPath) {
  auto delegate = this->delegate();
  if (selected_.contains(indexPath)) {
    applySelection(indexPath, false, false);
    if (delegate) delegate->tableViewDidDeselectRowAtIndexPath(*this, indexPath);
    return;
  }
  auto target = delegate ? delegate->tableViewWillSelectRowAtIndexPath(*this, indexPath) : indexPath;
  if (!target || !isValid(*target)) return;
  applySelection(*target, true, false);
  if (delegate) delegate->tableViewDidSelectRowAtIndexPath(*this, *target);
}

void TableView::selectByTap(const IndexPath& indexPath) {
  auto delegate = this->delegate();
  auto target = delegate ? delegate->tableViewWillSelectRowAtIndexPath(*this, indexPath) : indexPath;
  if (!target || !isValid(*target)) return;
  // A copy is needed because applySelection erases from selected_ while the loop walks it.
  auto previous = selected_;
  for (const IndexPath& other : previous) {
    // The target is never deselected, yet it is re-applied and reported as selected below even if
    // it already was.
    if (other == *target) continue;
    applySelection(other, false, false);
    if (delegate) delegate->tableViewDidDeselectRowAtIndexPath(*this, other);
  }
  applySelection(*target, true, false);
  if (delegate) delegate->tableViewDidSelectRowAtIndexPath(*this, *target);
}

// Updates only the stored selection and any cell returned for the row; callers send the delegate
// messages themselves.
void TableView::applySelection(const IndexPath& indexPath, bool selected, bool animated) {
  if (selected) {
    selected_.insert(indexPath);
  } else {
    selected_.erase(indexPath);
  }
  if (auto cell = cellForRowAtIndexPath(indexPath)) cell->setSelected(selected, animated);
}

std::optional<IndexPath> TableView::indexPathForSelectedRow() const {
  // With several rows selected, the row returned is whichever comes first in selected_'s iteration
  // order.
  if (selected_.empty()) return std::nullopt;
  return *selected_.begin();
}

std::vector<IndexPath> TableView::indexPathsForSelectedRows() const {
  return {selected_.begin(), selected_.end()};
}

// Selection made in code: no delegate is asked or told. The table is laid out first if it has not
// loaded, before the path is checked.
void TableView::selectRowAtIndexPath(const IndexPath& indexPath, bool animated,
                                     TableViewScrollPosition position) {
  if (!loaded_) rebuildLayout();
  if (!isValid(indexPath)) return;
  // Mirrors tapRow's choice between toggling and single selection, so code and taps keep the same
  // number of rows selected.
  bool several = editing_ ? allowsMultipleSelectionDuringEditing_ || rowShowsSelectionCircle(indexPath)
                          : allowsMultipleSelection_;
  if (!several) {
    auto previous = selected_;
    for (const IndexPath& other : previous) {
      if (other != indexPath) applySelection(other, false, animated);
    }
  }
  applySelection(indexPath, true, animated);
  if (position != TableViewScrollPosition::None) scrollToRowAtIndexPath(indexPath, position, animated);
}

void TableView::deselectRowAtIndexPath(const IndexPath& indexPath, bool animated) {
  // No validity check and no delegate call; a path that is not selected leaves the set unchanged.
  applySelection(indexPath, false, animated);
}

}  // namespace ui
