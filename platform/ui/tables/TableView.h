#pragma once
// A scrolling list of rows in sections, with section headers and footers (plain tables keep the header of
// the section on screen at the top while its rows pass under it), an optional view above and below all
// sections, and separator lines. Only the rows in view have cells: the table asks its data source for a
// cell as a row comes into view and keeps the cells that leave it for reuse under their identifiers
// (dequeueReusableCellWithIdentifier). Heights are asked of the delegate for every row when the table
// reloads.
//
// A tap selects a row (one at a time unless allowsMultipleSelection) and tells the delegate; a selection made
// by code tells nobody. Editing shows each editable row's control: a delete mark that brings up the row's
// delete button, an insert mark, or a selection circle (editing style MultipleSelection) with which taps
// mark and unmark rows. Outside editing a row whose editing style is delete can be swiped left to show its
// delete button; a tap anywhere else closes it again. The button commits the delete to the data source.
//
// Updates (insert, delete or reload rows and sections, alone or between beginUpdates and endUpdates) must
// leave the data source's counts matching what was inserted and deleted; a table whose counts do not match
// logs the mistake and reloads everything.

#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "platform/ui/core/CellReuseQueue.h"
#include "platform/ui/scroll/ScrollView.h"
#include "platform/ui/tables/TableLayout.h"
#include "platform/ui/tables/TableUpdates.h"
#include "platform/ui/tables/TableViewCell.h"
#include "platform/ui/tables/TableViewProtocols.h"

namespace ui {

class TableView : public ScrollView {
 public:
  using CellFactory = CellReuseQueue<TableViewCell>::Factory;

  explicit TableView(const Rect& frame = {}, TableViewStyle style = TableViewStyle::Plain);
  ~TableView() override;

  TableViewStyle style() const { return style_; }
  void setDataSource(std::weak_ptr<TableViewDataSource> dataSource);
  std::shared_ptr<TableViewDataSource> dataSource() const { return dataSource_.lock(); }
  // Also the table's scroll view delegate.
  void setDelegate(std::weak_ptr<TableViewDelegate> delegate);
  std::shared_ptr<TableViewDelegate> delegate() const { return delegate_.lock(); }
  // Rows written out in an interface file, kept by the table and shown until a data source is set.
  void setStaticContent(std::shared_ptr<TableViewDataSource> content);

  // Sizes (44, and 22 for plain headers, 35 for grouped ones, unless set).
  double rowHeight() const { return rowHeight_; }
  void setRowHeight(double height);
  double sectionHeaderHeight() const { return sectionHeaderHeight_; }
  void setSectionHeaderHeight(double height);
  double sectionFooterHeight() const { return sectionFooterHeight_; }
  void setSectionFooterHeight(double height);
  TableViewCellSeparatorStyle separatorStyle() const { return separatorStyle_; }
  void setSeparatorStyle(TableViewCellSeparatorStyle style);
  const Color& separatorColor() const { return separatorColor_; }
  void setSeparatorColor(const Color& color);
  // Only the left inset is used: where the line starts.
  const EdgeInsets& separatorInset() const { return separatorInset_; }
  void setSeparatorInset(const EdgeInsets& insets);
  // Above the first section and below the last, at their own heights.
  const std::shared_ptr<View>& tableHeaderView() const { return tableHeaderView_; }
  void setTableHeaderView(std::shared_ptr<View> view);
  const std::shared_ptr<View>& tableFooterView() const { return tableFooterView_; }
  void setTableFooterView(std::shared_ptr<View> view);

  // Cells.
  void registerClass(CellFactory factory, const std::string& identifier);
  // Cells of that identifier are read from the interface file (its main view or first object, of kind
  // TableViewCell).
  void registerInterface(const std::string& interfaceName, const std::string& identifier);
  // A cell that left the screen, else a new one from the registration, else nullptr.
  std::shared_ptr<TableViewCell> dequeueReusableCellWithIdentifier(const std::string& identifier);
  // The same, but the identifier must be registered (nullptr and a log line when it is not).
  std::shared_ptr<TableViewCell> dequeueReusableCellWithIdentifierForIndexPath(const std::string& identifier,
                                                                               const IndexPath& indexPath);

  // What the table shows. Row and section geometry is in the table's content coordinates.
  int numberOfSections() const { return layout_.numberOfSections(); }
  int numberOfRowsInSection(int section) const { return layout_.numberOfRows(section); }
  std::shared_ptr<TableViewCell> cellForRowAtIndexPath(const IndexPath& indexPath) const;
  std::optional<IndexPath> indexPathForCell(const TableViewCell& cell) const;
  std::optional<IndexPath> indexPathForRowAtPoint(Point point) const;
  std::vector<std::shared_ptr<TableViewCell>> visibleCells() const;
  std::vector<IndexPath> indexPathsForVisibleRows() const;
  Rect rectForRowAtIndexPath(const IndexPath& indexPath) const;
  Rect rectForSection(int section) const;
  Rect rectForHeaderInSection(int section) const;
  // The header view shown for the section, while it is in view.
  std::shared_ptr<View> headerViewForSection(int section) const;
  void scrollToRowAtIndexPath(const IndexPath& indexPath, TableViewScrollPosition position, bool animated);

  // Reloading and updates.
  void reloadData();
  void reloadSections(const std::vector<int>& sections, TableViewRowAnimation animation);
  void reloadRowsAtIndexPaths(const std::vector<IndexPath>& indexPaths, TableViewRowAnimation animation);
  void insertRowsAtIndexPaths(const std::vector<IndexPath>& indexPaths, TableViewRowAnimation animation);
  void deleteRowsAtIndexPaths(const std::vector<IndexPath>& indexPaths, TableViewRowAnimation animation);
  void insertSections(const std::vector<int>& sections, TableViewRowAnimation animation);
  void deleteSections(const std::vector<int>& sections, TableViewRowAnimation animation);
  void beginUpdates();
  void endUpdates();

  // Selection.
  bool allowsSelection() const { return allowsSelection_; }
  void setAllowsSelection(bool allows) { allowsSelection_ = allows; }
  bool allowsMultipleSelection() const { return allowsMultipleSelection_; }
  void setAllowsMultipleSelection(bool allows) { allowsMultipleSelection_ = allows; }
  bool allowsSelectionDuringEditing() const { return allowsSelectionDuringEditing_; }
  void setAllowsSelectionDuringEditing(bool allows) { allowsSelectionDuringEditing_ = allows; }
  bool allowsMultipleSelectionDuringEditing() const { return allowsMultipleSelectionDuringEditing_; }
  void setAllowsMultipleSelectionDuringEditing(bool allows) {
    allowsMultipleSelectionDuringEditing_ = allows;
  }
  std::optional<IndexPath> indexPathForSelectedRow() const;
  // In order of section and row.
  std::vector<IndexPath> indexPathsForSelectedRows() const;
  void selectRowAtIndexPath(const IndexPath& indexPath, bool animated, TableViewScrollPosition position);
  void deselectRowAtIndexPath(const IndexPath& indexPath, bool animated);

  // Editing.
  bool isEditing() const { return editing_; }
  // Entering or leaving editing closes a swiped row and clears the selection.
  void setEditing(bool editing, bool animated = false);
  // The row whose delete button shows (swiped, or delete-marked while editing).
  std::optional<IndexPath> rowShowingDeleteConfirmation() const { return confirmingRow_; }

  void layoutSubviews() override;
  void touchesBegan(const Touches& touches) override;
  void touchesMoved(const Touches& touches) override;
  void touchesEnded(const Touches& touches) override;
  void touchesCancelled(const Touches& touches) override;

 protected:
  void contentOffsetDidChange() override;
  bool shouldBeginPan(Point translation) const override;
  bool takesPan(Point translation) override;
  void takenPanChanged(Point translation) override;
  void takenPanEnded(Point translation, Point velocity) override;

 private:
  friend class TableViewCell;

  // Geometry and visible views (TableView.cpp).
  void rebuildLayout();
  double headerHeightFor(int section, bool hasHeader) const;
  double footerHeightFor(int section, bool hasFooter) const;
  void layoutVisibleViews();
  void placeCell(const std::shared_ptr<TableViewCell>& cell, const IndexPath& indexPath);
  std::shared_ptr<TableViewCell> makeCell(const IndexPath& indexPath);
  void layoutHeadersAndFooters(const Rect& visible);
  std::shared_ptr<View> makeSupplementaryView(int section, bool header);
  void dropVisibleViews();
  bool isValid(const IndexPath& indexPath) const;

  // Selection and taps (TableViewSelection.cpp).
  void tapRow(const IndexPath& indexPath);
  void toggleRow(const IndexPath& indexPath);
  void selectByTap(const IndexPath& indexPath);
  void applySelection(const IndexPath& indexPath, bool selected, bool animated);
  bool rowShowsSelectionCircle(const IndexPath& indexPath) const;

  // Editing and updates (TableViewEditing.cpp).
  bool canEdit(const IndexPath& indexPath) const;
  TableViewCellEditingStyle editingStyleFor(const IndexPath& indexPath) const;
  void configureEditing(TableViewCell& cell, const IndexPath& indexPath, bool animated);
  void openDeleteConfirmation(const IndexPath& indexPath, bool swiped);
  void closeDeleteConfirmation(bool animated);
  void commitEditing(const TableViewCell& cell, TableViewCellEditingStyle style);
  void editingControlTapped(const TableViewCell& cell);
  void accessoryTapped(const TableViewCell& cell);
  void endUpdatesWith(TableViewRowAnimation animation);
  void applyUpdates(const TableUpdates& updates, TableViewRowAnimation animation);

  TableViewStyle style_;
  std::weak_ptr<TableViewDataSource> dataSource_;
  std::shared_ptr<TableViewDataSource> staticContent_;
  std::weak_ptr<TableViewDelegate> delegate_;
  double rowHeight_ = 44;
  double sectionHeaderHeight_;
  double sectionFooterHeight_;
  TableViewCellSeparatorStyle separatorStyle_ = TableViewCellSeparatorStyle::SingleLine;
  Color separatorColor_;
  EdgeInsets separatorInset_{0, 15, 0, 0};
  std::shared_ptr<View> tableHeaderView_, tableFooterView_;

  TableLayout layout_;
  bool loaded_ = false;
  std::map<IndexPath, std::shared_ptr<TableViewCell>> visibleCells_;
  std::map<int, std::shared_ptr<View>> headerViews_, footerViews_;
  CellReuseQueue<TableViewCell> cells_;

  std::set<IndexPath> selected_;
  bool allowsSelection_ = true;
  bool allowsMultipleSelection_ = false;
  bool allowsSelectionDuringEditing_ = false;
  bool allowsMultipleSelectionDuringEditing_ = false;
  std::optional<IndexPath> touchedRow_;
  Point touchStart_;

  bool editing_ = false;
  std::optional<IndexPath> confirmingRow_;
  bool confirmingBySwipe_ = false;
  std::optional<IndexPath> swipingRow_;
  int updateDepth_ = 0;
  TableUpdates pendingUpdates_;
};

}  // namespace ui
