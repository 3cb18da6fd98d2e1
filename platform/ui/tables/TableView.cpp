// The table's geometry, its visible cells and section headers, reuse, and scrolling to rows.

#include "platform/ui/tables/TableView.h"

#include <algorithm>

#include "platform/foundation/Log.h"
#include "platform/ui/interface/InterfaceLoader.h"
#include "platform/ui/tables/TableSectionHeaderView.h"

namespace ui {
namespace {

// Background for grouped tables; plain tables are white.
const Color kGroupedBackground = Color::rgb(239, 239, 244);

}  // namespace

// A delegate that does not override this gets the table's rowHeight for every row.
double TableViewDelegate::tableViewHeightForRowAtIndexPath(TableView& tableView, const IndexPath&) {
  return tableView.rowHeight();
}

TableView::TableView(const Rect& frame, TableViewStyle style)
    : ScrollView(frame),
      style_(style),
      sectionHeaderHeight_(style == TableViewStyle::Plain ? 22 : 35),
      sectionFooterHeight_(22),
      separatorColor_(Color::rgb(200, 199, 204)) {
  setAlwaysBounceVertical(true);
  setBackgroundColor(style == TableViewStyle::Plain ? Color::whiteColor() : kGroupedBackground);
}

TableView::~TableView() = default;

void TableView::setStaticContent(std::shared_ptr<TableViewDataSource> content) {
  // The table holds this strongly, because dataSource_ is only a weak pointer.
  staticContent_ = std::move(content);
  setDataSource(staticContent_);
}

void TableView::setDataSource(std::weak_ptr<TableViewDataSource> dataSource) {
  // Setting any other data source lets go of the static content.
  if (dataSource.lock() != staticContent_) staticContent_ = nullptr;
  dataSource_ = std::move(dataSource);
  // Clearing loaded_ makes the next layoutSubviews drop the visible views and rebuild the
  // geometry.
  loaded_ = false;
  setNeedsLayout();
}

void TableView::setDelegate(std::weak_ptr<TableViewDelegate> delegate) {
  delegate_ = delegate;
  // The delegate is locked and converted so the same object also gets the scroll view's calls; a
  // delegate that has already expired leaves an empty scroll view delegate.
  ScrollView::setDelegate(std::weak_ptr<ScrollViewDelegate>(delegate.lock()));
  loaded_ = false;
  setNeedsLayout();
}

void TableView::setRowHeight(double height) {
  rowHeight_ = height;
  // Before the first load nothing is reloaded; the next layout picks up the new height.
  if (loaded_) reloadData();
}

void TableView::setSectionHeaderHeight(double height) {
  sectionHeaderHeight_ = height;
  if (loaded_) reloadData();
}

void TableView::setSectionFooterHeight(double height) {
  sectionFooterHeight_ = height;
  if (loaded_) reloadData();
}

void TableView::setSeparatorStyle(TableViewCellSeparatorStyle style) {
  separatorStyle_ = style;
  // A separator change only re-places the visible cells; the geometry is unchanged.
  for (auto& [indexPath, cell] : visibleCells_) placeCell(cell, indexPath);
}

void TableView::setSeparatorColor(const Color& color) {
  separatorColor_ = color;
  for (auto& [indexPath, cell] : visibleCells_) placeCell(cell, indexPath);
}

void TableView::setSeparatorInset(const EdgeInsets& insets) {
  separatorInset_ = insets;
  for (auto& [indexPath, cell] : visibleCells_) placeCell(cell, indexPath);
}

void TableView::setTableHeaderView(std::shared_ptr<View> view) {
  if (tableHeaderView_) tableHeaderView_->removeFromSuperview();
  tableHeaderView_ = std::move(view);
  // The view goes in at index 0, at the back, like the cells.
  if (tableHeaderView_) insertSubview(tableHeaderView_, 0);
  if (loaded_) reloadData();
}

void TableView::setTableFooterView(std::shared_ptr<View> view) {
  if (tableFooterView_) tableFooterView_->removeFromSuperview();
  tableFooterView_ = std::move(view);
  if (tableFooterView_) insertSubview(tableFooterView_, 0);
  if (loaded_) reloadData();
}

// Cells.

void TableView::registerClass(CellFactory factory, const std::string& identifier) {
  cells_.registerFactory(identifier, std::move(factory));
}

void TableView::registerInterface(const std::string& interfaceName, const std::string& identifier) {
  // The factory captures the name and identifier by value, so it stays valid after this call
  // returns.
  cells_.registerFactory(identifier, [interfaceName, identifier]() -> std::shared_ptr<TableViewCell> {
    auto cell = std::dynamic_pointer_cast<TableViewCell>(InterfaceLoader::loadWithoutOwner(interfaceName));
    // If the loaded object is not a TableViewCell, the factory gives nullptr and logs it.
    if (!cell) {
      platform::logError("ui: interface " + interfaceName + " holds no table cell");
      return nullptr;
    }
    // A reuse identifier set in the interface file wins over the registered one.
    if (cell->reuseIdentifier().empty()) cell->setReuseIdentifier(identifier);
    return cell;
  });
}

std::shared_ptr<TableViewCell> TableView::dequeueReusableCellWithIdentifier(const std::string& identifier) {
  // The reuse queue comes first; a new cell is made only when no cell of that identifier is
  // waiting.
  if (auto cell = cells_.dequeue(identifier)) return cell;
  auto cell = cells_.makeRegistered(identifier);
  // A fresh cell gets the identifier so that it can go back into the right queue later.
  if (cell && cell->reuseIdentifier().empty()) cell->setReuseIdentifier(identifier);
  return cell;
}

std::shared_ptr<TableViewCell> TableView::dequeueReusableCellWithIdentifierForIndexPath(
    const std::string& identifier, const IndexPath&) {
  auto cell = dequeueReusableCellWithIdentifier(identifier);
  if (!cell) platform::logError("ui: no cell is registered for the reuse identifier \"" + identifier + "\"");
  return cell;
}

// Geometry.

double TableView::headerHeightFor(int section, bool hasHeader) const {
  auto delegate = this->delegate();
  // const_cast is needed because the delegate's methods take a non-const TableView.
  double height = delegate
                      ? delegate->tableViewHeightForHeaderInSection(const_cast<TableView&>(*this), section)
                      : TableViewAutomaticDimension;
  // Any height the delegate gives that is 0 or more is used as is; a negative one falls through to
  // the defaults.
  if (height >= 0) return height;
  // A grouped table keeps the default header height even for a section with no header, so its
  // sections stay spaced apart. Plain sections with no header get 0.
  return hasHeader || style_ == TableViewStyle::Grouped ? sectionHeaderHeight_ : 0;
}

double TableView::footerHeightFor(int section, bool hasFooter) const {
  auto delegate = this->delegate();
  double height = delegate
                      ? delegate->tableViewHeightForFooterInSection(const_cast<TableView&>(*this), section)
                      : TableViewAutomaticDimension;
  if (height >= 0) return height;
  return hasFooter ? sectionFooterHeight_ : 0;
}

void TableView::rebuildLayout() {
  auto dataSource = this->dataSource();
  auto delegate = this->delegate();
  // The table header view's current frame height sets where the first section starts.
  layout_.reset(tableHeaderView_ ? tableHeaderView_->frame().height() : 0);
  // Negative counts from the data source are treated as 0.
  int sections = dataSource ? std::max(0, dataSource->numberOfSectionsInTableView(*this)) : 0;
  for (int section = 0; section < sections; ++section) {
    int rows = std::max(0, dataSource->tableViewNumberOfRowsInSection(*this, section));
    std::vector<double> heights;
    heights.reserve(rows);
    for (int row = 0; row < rows; ++row) {
      // Every row's height is asked for up front, whether or not the row is in view.
      heights.push_back(delegate ? delegate->tableViewHeightForRowAtIndexPath(*this, {section, row})
                                 : rowHeight_);
    }
    // A header or footer is there when the delegate gives a view or the data source a title; the view
    // itself is asked for only when it comes into view.
    bool header = dataSource->tableViewTitleForHeaderInSection(*this, section).has_value() ||
                  (delegate && delegate->tableViewHeightForHeaderInSection(*this, section) > 0);
    bool footer = dataSource->tableViewTitleForFooterInSection(*this, section).has_value() ||
                  (delegate && delegate->tableViewHeightForFooterInSection(*this, section) > 0);
    // When there is no title and the delegate leaves the header height negative, whether a header
    // exists is decided by asking the delegate for the view here. Footers are not checked this
    // way.
    if (!header && delegate && delegate->tableViewHeightForHeaderInSection(*this, section) < 0) {
      header = delegate->tableViewViewForHeaderInSection(*this, section) != nullptr;
    }
    layout_.addSection(headerHeightFor(section, header), heights, footerHeightFor(section, footer));
  }
  layout_.finish(tableFooterView_ ? tableFooterView_->frame().height() : 0);
  // The content width is set to the bounds width; layoutSubviews compares the two to notice a
  // change of width.
  setContentSize({bounds().width(), layout_.contentHeight()});
  loaded_ = true;
}

bool TableView::isValid(const IndexPath& indexPath) const {
  // Checks against the laid-out counts, not the data source, so it reflects the last rebuild.
  return indexPath.section >= 0 && indexPath.section < numberOfSections() && indexPath.row >= 0 &&
         indexPath.row < numberOfRowsInSection(indexPath.section);
}

Rect TableView::rectForRowAtIndexPath(const IndexPath& indexPath) const {
  auto [top, height] = layout_.rowExtent(indexPath);
  // An index outside the table gives an empty rect at 0 from the layout.
  return {0, top, bounds().width(), height};
}

Rect TableView::rectForSection(int section) const {
  auto [top, height] = layout_.sectionExtent(section);
  return {0, top, bounds().width(), height};
}

Rect TableView::rectForHeaderInSection(int section) const {
  auto [top, height] = layout_.headerExtent(section);
  return {0, top, bounds().width(), height};
}

std::optional<IndexPath> TableView::indexPathForRowAtPoint(Point point) const {
  // Points left or right of the table hit no row, even at a row's height.
  if (point.x < 0 || point.x >= bounds().width()) return std::nullopt;
  return layout_.rowAt(point.y);
}

std::shared_ptr<TableViewCell> TableView::cellForRowAtIndexPath(const IndexPath& indexPath) const {
  auto found = visibleCells_.find(indexPath);
  return found == visibleCells_.end() ? nullptr : found->second;
}

std::optional<IndexPath> TableView::indexPathForCell(const TableViewCell& cell) const {
  // A linear scan over the visible cells; a cell that is not on screen gives nullopt.
  for (const auto& [indexPath, visible] : visibleCells_) {
    if (visible.get() == &cell) return indexPath;
  }
  return std::nullopt;
}

std::vector<std::shared_ptr<TableViewCell>> TableView::visibleCells() const {
  std::vector<std::shared_ptr<TableViewCell>> cells;
  // Cells come out in the map's IndexPath order.
  for (const auto& [indexPath, cell] : visibleCells_) cells.push_back(cell);
  return cells;
}

std::vector<IndexPath> TableView::indexPathsForVisibleRows() const {
  std::vector<IndexPath> paths;
  for (const auto& [indexPath, cell] : visibleCells_) paths.push_back(indexPath);
  return paths;
}

std::shared_ptr<View> TableView::headerViewForSection(int section) const {
  auto found = headerViews_.find(section);
  return found == headerViews_.end() ? nullptr : found->second;
}

void TableView::scrollToRowAtIndexPath(const IndexPath& indexPath, TableViewScrollPosition position,
                                       bool animated) {
  // Builds the geometry first when the table has not loaded, so the row's rect can be known.
  if (!loaded_) rebuildLayout();
  if (!isValid(indexPath)) {
    platform::logError("ui: a table cannot scroll to a row it does not have");
    return;
  }
  Rect row = rectForRowAtIndexPath(indexPath);
  // The visible height leaves out the content insets. For example, a 600-point table with a top
  // inset of 64 shows 536 points.
  double visible = bounds().height() - contentInset().top - contentInset().bottom;
  double y = contentOffset().y;
  switch (position) {
    case TableViewScrollPosition::Top:
      y = row.minY() - contentInset().top;
      break;
    case TableViewScrollPosition::Middle:
      // Puts the row's middle at the middle of the visible height. For example, midY 500, inset 64
      // and visible 536 give an offset of 500 - 64 - 268 = 168.
      y = row.midY() - contentInset().top - visible / 2;
      break;
    case TableViewScrollPosition::Bottom:
      y = row.maxY() - contentInset().top - visible;
      break;
    case TableViewScrollPosition::None:
      // None scrolls only as far as needed to bring the row into view, through
      // scrollRectToVisible.
      return scrollRectToVisible(row, animated);
  }
  // Clamping keeps rows near either end from scrolling past the content.
  y = std::clamp(y, minimumContentOffset().y, maximumContentOffset().y);
  setContentOffset({contentOffset().x, y}, animated);
}

// Visible views.

void TableView::reloadData() {
  // A swiped row's delete button is closed before its row can disappear.
  closeDeleteConfirmation(false);
  // The selection is cleared because the index paths may point at different rows after the reload.
  selected_.clear();
  dropVisibleViews();
  rebuildLayout();
  layoutVisibleViews();
}

void TableView::dropVisibleViews() {
  // Visible cells go back to the reuse queue; header and footer views are discarded instead of
  // reused.
  for (auto& [indexPath, cell] : visibleCells_) cells_.enqueue(cell);
  visibleCells_.clear();
  for (auto& [section, view] : headerViews_) view->removeFromSuperview();
  for (auto& [section, view] : footerViews_) view->removeFromSuperview();
  headerViews_.clear();
  footerViews_.clear();
}

void TableView::layoutSubviews() {
  ScrollView::layoutSubviews();
  // A rebuild happens when the data source or delegate changed, or the width changed. Only the
  // first case drops the visible views; after a width change the same cells are re-placed.
  if (!loaded_ || contentSize().width != bounds().width()) {
    if (!loaded_) dropVisibleViews();
    rebuildLayout();
  }
  layoutVisibleViews();
}

void TableView::contentOffsetDidChange() {
  // Scrolling before the first load does nothing; layoutSubviews does the first layout.
  if (loaded_) layoutVisibleViews();
}

std::shared_ptr<TableViewCell> TableView::makeCell(const IndexPath& indexPath) {
  auto dataSource = this->dataSource();
  auto cell = dataSource ? dataSource->tableViewCellForRowAtIndexPath(*this, indexPath) : nullptr;
  if (!cell) {
    platform::logError("ui: the table's data source gave no cell for row " + std::to_string(indexPath.row) +
                       " of section " + std::to_string(indexPath.section));
    // A blank cell stands in so that the row still has a view; the missing cell is logged.
    cell = std::make_shared<TableViewCell>();
  }
  return cell;
}

void TableView::placeCell(const std::shared_ptr<TableViewCell>& cell, const IndexPath& indexPath) {
  // Frame changes are made without animation so that cells do not slide while scrolling.
  View::performWithoutAnimation([&] { cell->setFrame(rectForRowAtIndexPath(indexPath)); });
  // For example, in a section of 5 rows, only row 4 is last.
  bool lastInSection = indexPath.row == numberOfRowsInSection(indexPath.section) - 1;
  // Grouped sections close with a full-width line; plain rows all start the line at the inset.
  double inset = style_ == TableViewStyle::Grouped && lastInSection ? 0 : separatorInset_.left;
  // Any style other than SingleLine hides the line.
  cell->setSeparator(separatorStyle_ == TableViewCellSeparatorStyle::SingleLine, inset, separatorColor_);
}

void TableView::layoutVisibleViews() {
  auto self = strongAs<TableView>();
  // Nothing is laid out when the table cannot be got as a shared pointer.
  if (!self) return;
  Rect visible = bounds();
  // The bounds give the band of content to show, in content coordinates.
  std::vector<IndexPath> wanted = layout_.rowsBetween(visible.minY(), visible.maxY());
  std::set<IndexPath> wantedSet(wanted.begin(), wanted.end());
  // Cells outside the band go back to the reuse queue before new ones are asked for, so a cell
  // that leaves can serve a row that enters.
  for (auto it = visibleCells_.begin(); it != visibleCells_.end();) {
    if (wantedSet.contains(it->first)) {
      ++it;
      continue;
    }
    cells_.enqueue(it->second);
    it = visibleCells_.erase(it);
  }
  for (const IndexPath& indexPath : wanted) {
    if (visibleCells_.contains(indexPath)) {
      // A cell kept from the last pass is placed again, since rows may have moved after a rebuild.
      placeCell(visibleCells_[indexPath], indexPath);
      continue;
    }
    auto cell = makeCell(indexPath);
    visibleCells_[indexPath] = cell;
    // A new cell gets its frame, selection and editing state without animation, so it appears
    // already in place.
    View::performWithoutAnimation([&] {
      placeCell(cell, indexPath);
      cell->setSelected(selected_.contains(indexPath));
      configureEditing(*cell, indexPath, false);
      cell->layoutIfNeeded();
    });
    // Cells go in at index 0, behind the header and footer views added later.
    if (cell->superview().get() != this) insertSubview(cell, 0);
    // The delegate is told after the cell is fully set up and in the view.
    if (auto delegate = this->delegate())
      delegate->tableViewWillDisplayCellForRowAtIndexPath(*this, *cell, indexPath);
  }
  if (tableHeaderView_) {
    Rect frame = tableHeaderView_->frame();
    // The table header view always spans the width at y 0, at its own height.
    tableHeaderView_->setFrame({0, 0, bounds().width(), frame.height()});
  }
  if (tableFooterView_) {
    Rect frame = tableFooterView_->frame();
    // The table footer view sits at footerTop, right after the last section.
    tableFooterView_->setFrame({0, layout_.footerTop(), bounds().width(), frame.height()});
  }
  layoutHeadersAndFooters(visible);
}

std::shared_ptr<View> TableView::makeSupplementaryView(int section, bool header) {
  auto delegate = this->delegate();
  auto dataSource = this->dataSource();
  std::shared_ptr<View> view;
  if (delegate) {
    // A view from the delegate wins over a title from the data source.
    view = header ? delegate->tableViewViewForHeaderInSection(*this, section)
                  : delegate->tableViewViewForFooterInSection(*this, section);
  }
  if (view) return view;
  auto title = !dataSource ? std::nullopt
               : header    ? dataSource->tableViewTitleForHeaderInSection(*this, section)
                           : dataSource->tableViewTitleForFooterInSection(*this, section);
  // With neither a view nor a title, the section keeps its space but shows nothing.
  if (!title) return nullptr;
  return std::make_shared<TableSectionHeaderView>(*title, style_, header);
}

void TableView::layoutHeadersAndFooters(const Rect& visible) {
  std::vector<int> sections = layout_.sectionsBetween(visible.minY(), visible.maxY());
  std::set<int> wanted(sections.begin(), sections.end());
  // Headers and footers of sections that have left the band are removed; unlike cells, they are
  // not kept for reuse.
  for (auto* views : {&headerViews_, &footerViews_}) {
    for (auto it = views->begin(); it != views->end();) {
      if (wanted.contains(it->first)) {
        ++it;
      } else {
        it->second->removeFromSuperview();
        it = views->erase(it);
      }
    }
  }
  // The pinned position is the top edge plus the top inset, so a pinned header sits below anything
  // covering the top.
  double pinnedTop = visible.minY() + contentInset().top;
  for (int section : sections) {
    auto [headerTop, headerHeight] = layout_.headerExtent(section);
    // Sections with no header height get no header view.
    if (headerHeight > 0) {
      auto found = headerViews_.find(section);
      if (found == headerViews_.end()) {
        if (auto view = makeSupplementaryView(section, true))
          found = headerViews_.emplace(section, view).first;
      }
      if (found != headerViews_.end()) {
        double y = headerTop;
        // A plain table keeps the header of the section under the top edge until the section has passed.
        if (style_ == TableViewStyle::Plain) {
          auto [sectionFooterTop, sectionFooterHeight] = layout_.footerExtent(section);
          // Keeps the header between its own place and the point where it meets the section's
          // footer. For example, with headerTop 100, height 22 and footer top 400, pinnedTop 250
          // gives 250, pinnedTop 390 gives 378, and pinnedTop 50 gives 100.
          y = std::clamp(pinnedTop, headerTop, std::max(headerTop, sectionFooterTop - headerHeight));
        }
        Rect frame{0, y, bounds().width(), headerHeight};
        View::performWithoutAnimation([&] { found->second->setFrame(frame); });
        // Runs on every pass, for views already shown as well as new ones.
        addSubview(found->second);
      }
    }
    auto [footerTop, footerHeight] = layout_.footerExtent(section);
    if (footerHeight > 0) {
      auto found = footerViews_.find(section);
      if (found == footerViews_.end()) {
        if (auto view = makeSupplementaryView(section, false))
          found = footerViews_.emplace(section, view).first;
      }
      if (found != footerViews_.end()) {
        // Footers are never pinned; they stay at their place in the layout.
        Rect frame{0, footerTop, bounds().width(), footerHeight};
        View::performWithoutAnimation([&] { found->second->setFrame(frame); });
        addSubview(found->second);
      }
    }
  }
}

}  // namespace ui
