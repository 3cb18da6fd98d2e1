#pragma once
// What a table asks of its data source (sections, rows, cells, titles, editing) and tells its delegate
// (heights, header views, selection, editing), with the answers a table takes when they are not given.
// A table holds both weakly; a controller passes weakAs<ui::TableViewDataSource>().
//
// Rows can be edited (swiped to delete, marked while editing) only where the data source answers
// tableViewCanEditRowAtIndexPath with true. Unless it answers, a row is editable when the data source commits
// edits (a TableViewEditingDataSource), as on the phone, and not otherwise.

#include <memory>
#include <optional>
#include <string>

#include "platform/ui/core/IndexPath.h"
#include "platform/ui/scroll/ScrollView.h"
#include "platform/ui/tables/TableViewTypes.h"

namespace ui {

class TableView;
class TableViewCell;

class TableViewDataSource {
 public:
  virtual ~TableViewDataSource() = default;
  virtual int numberOfSectionsInTableView(TableView& /*tableView*/) { return 1; }
  virtual int tableViewNumberOfRowsInSection(TableView& tableView, int section) = 0;
  virtual std::shared_ptr<TableViewCell> tableViewCellForRowAtIndexPath(TableView& tableView,
                                                                        const IndexPath& indexPath) = 0;
  // A title makes the table show a standard header (or footer) for the section.
  virtual std::optional<std::string> tableViewTitleForHeaderInSection(TableView& /*tableView*/,
                                                                      int /*section*/) {
    return std::nullopt;
  }
  virtual std::optional<std::string> tableViewTitleForFooterInSection(TableView& /*tableView*/,
                                                                      int /*section*/) {
    return std::nullopt;
  }
  virtual bool tableViewCanEditRowAtIndexPath(TableView& /*tableView*/, const IndexPath& /*indexPath*/) {
    return false;
  }
};

// A data source that commits edits.
class TableViewEditingDataSource : public TableViewDataSource {
 public:
  bool tableViewCanEditRowAtIndexPath(TableView& /*tableView*/, const IndexPath& /*indexPath*/) override {
    return true;
  }
  // The user confirmed a row's delete (its delete button) or insert mark.
  virtual void tableViewCommitEditingStyleForRowAtIndexPath(TableView& tableView,
                                                            TableViewCellEditingStyle style,
                                                            const IndexPath& indexPath) = 0;
};

class TableViewDelegate : public ScrollViewDelegate {
 public:
  // The table's rowHeight unless answered.
  virtual double tableViewHeightForRowAtIndexPath(TableView& tableView, const IndexPath& indexPath);
  // TableViewAutomaticDimension: the table's section header height when the section has a header view or
  // title (a grouped table always leaves its gap), else none.
  virtual double tableViewHeightForHeaderInSection(TableView& /*tableView*/, int /*section*/) {
    return TableViewAutomaticDimension;
  }
  virtual double tableViewHeightForFooterInSection(TableView& /*tableView*/, int /*section*/) {
    return TableViewAutomaticDimension;
  }
  // Asked each time the section's header comes into view.
  virtual std::shared_ptr<View> tableViewViewForHeaderInSection(TableView& /*tableView*/, int /*section*/) {
    return nullptr;
  }
  virtual std::shared_ptr<View> tableViewViewForFooterInSection(TableView& /*tableView*/, int /*section*/) {
    return nullptr;
  }
  virtual void tableViewWillDisplayCellForRowAtIndexPath(TableView& /*tableView*/, TableViewCell& /*cell*/,
                                                         const IndexPath& /*indexPath*/) {}

  // A tap selects the answered row instead, or nothing when the answer is nullopt.
  virtual std::optional<IndexPath> tableViewWillSelectRowAtIndexPath(TableView& /*tableView*/,
                                                                     const IndexPath& indexPath) {
    return indexPath;
  }
  virtual void tableViewDidSelectRowAtIndexPath(TableView& /*tableView*/, const IndexPath& /*indexPath*/) {}
  virtual void tableViewDidDeselectRowAtIndexPath(TableView& /*tableView*/, const IndexPath& /*indexPath*/) {}
  virtual void tableViewAccessoryButtonTappedForRowWithIndexPath(TableView& /*tableView*/,
                                                                 const IndexPath& /*indexPath*/) {}

  // Editing: the style of an editable row (delete unless answered), the title of its delete button, and
  // the start and end of a swipe that shows that button outside editing.
  virtual TableViewCellEditingStyle tableViewEditingStyleForRowAtIndexPath(TableView& /*tableView*/,
                                                                           const IndexPath& /*indexPath*/) {
    return TableViewCellEditingStyle::Delete;
  }
  virtual std::string tableViewTitleForDeleteConfirmationButtonForRowAtIndexPath(
      TableView& /*tableView*/, const IndexPath& /*indexPath*/) {
    return "删除";
  }
  virtual void tableViewWillBeginEditingRowAtIndexPath(TableView& /*tableView*/,
                                                       const IndexPath& /*indexPath*/) {}
  virtual void tableViewDidEndEditingRowAtIndexPath(TableView& /*tableView*/,
                                                    const IndexPath& /*indexPath*/) {}
};

}  // namespace ui
