/*
 * Shows data-source cells inside a scroll view at frames computed by a flow layout. rebuild gets
 * the section and item counts, has the layout compute frames and content size, and records the
 * layout version and width. layoutSubviews reruns it when the view is not loaded or either
 * recorded value changed. layoutVisibleCells keeps cells only for items whose frames meet the
 * bounds, returning the rest to the reuse pool and asking the data source for new ones; it runs
 * after layout and on every scroll. Selection is a set of index paths applied to cells as they
 * appear, and taps reach the delegate through tapItem.
 */
#include "platform/ui/collections/CollectionView.h"

#include "platform/foundation/Log.h"
#include "platform/ui/events/Touch.h"
#include "platform/ui/interface/InterfaceLoader.h"

namespace ui {

CollectionView::CollectionView(const Rect& frame, std::shared_ptr<CollectionViewFlowLayout> layout)
    : ScrollView(frame), layout_(layout ? std::move(layout) : std::make_shared<CollectionViewFlowLayout>()) {}

void CollectionView::setCollectionViewLayout(std::shared_ptr<CollectionViewFlowLayout> layout) {
  if (!layout) return;
  layout_ = std::move(layout);
  // Clearing loaded_ defers the work to the next layoutSubviews, which then drops the visible
  // cells and rebuilds.
  loaded_ = false;
  setNeedsLayout();
}

void CollectionView::setDataSource(std::weak_ptr<CollectionViewDataSource> dataSource) {
  dataSource_ = std::move(dataSource);
  loaded_ = false;
  setNeedsLayout();
}

void CollectionView::setDelegate(std::weak_ptr<CollectionViewDelegate> delegate) {
  delegate_ = delegate;
  // The same object becomes the scroll delegate; if it is already gone, the scroll delegate is
  // left empty.
  ScrollView::setDelegate(std::weak_ptr<ScrollViewDelegate>(delegate.lock()));
}

void CollectionView::registerClass(CellFactory factory, const std::string& identifier) {
  cells_.registerFactory(identifier, std::move(factory));
}

void CollectionView::registerInterface(const std::string& interfaceName, const std::string& identifier) {
  // The interface is loaded each time a new cell is needed; if its top object is not a collection
  // cell, the error is logged and null is returned.
  cells_.registerFactory(identifier, [interfaceName]() -> std::shared_ptr<CollectionViewCell> {
    auto cell =
        std::dynamic_pointer_cast<CollectionViewCell>(InterfaceLoader::loadWithoutOwner(interfaceName));
    if (!cell) platform::logError("ui: interface " + interfaceName + " holds no collection cell");
    return cell;
  });
}

std::shared_ptr<CollectionViewCell> CollectionView::dequeueReusableCellWithReuseIdentifierForIndexPath(
    const std::string& identifier, const IndexPath&) {
  // Pooled cells come first; only when the pool has none is a new cell made. The index path is not
  // used.
  if (auto cell = cells_.dequeue(identifier)) return cell;
  auto cell = cells_.makeRegistered(identifier);
  if (!cell) {
    platform::logError("ui: no collection cell is registered for the reuse identifier \"" + identifier +
                       "\"");
    return nullptr;
  }
  cell->setReuseIdentifier(identifier);
  return cell;
}

void CollectionView::dropVisibleCells() {
  // Every visible cell goes back to the pool for reuse.
  for (auto& [indexPath, cell] : visibleCells_) cells_.enqueue(cell);
  visibleCells_.clear();
}

void CollectionView::reloadData() {
  // Unlike setDataSource, reloadData clears the selection and rebuilds and fills the cells at
  // once.
  selected_.clear();
  dropVisibleCells();
  rebuild();
  layoutVisibleCells();
}

void CollectionView::rebuild() {
  auto dataSource = this->dataSource();
  std::vector<int> counts;
  // With no data source there are no sections, and negative counts from the data source become 0.
  int sections = dataSource ? std::max(0, dataSource->numberOfSectionsInCollectionView(*this)) : 0;
  for (int section = 0; section < sections; ++section) {
    counts.push_back(std::max(0, dataSource->collectionViewNumberOfItemsInSection(*this, section)));
  }
  // frames_ is indexed as frames_[section][item].
  auto result = layout_->layout(bounds().size, counts);
  frames_ = std::move(result.frames);
  setContentSize(result.contentSize);
  // The version and width are recorded so layoutSubviews can tell when the frames are stale.
  layoutVersion_ = layout_->version();
  laidOutWidth_ = bounds().width();
  loaded_ = true;
}

int CollectionView::numberOfItemsInSection(int section) const {
  // Out-of-range sections report 0 items, which also guards the frames_ lookups below.
  return section >= 0 && section < numberOfSections() ? static_cast<int>(frames_[section].size()) : 0;
}

Rect CollectionView::frameForItemAtIndexPath(const IndexPath& indexPath) const {
  // An index path out of range gives an empty rect.
  if (indexPath.row < 0 || indexPath.row >= numberOfItemsInSection(indexPath.section)) return {};
  return frames_[indexPath.section][indexPath.row];
}

std::shared_ptr<CollectionViewCell> CollectionView::cellForItemAtIndexPath(const IndexPath& indexPath) const {
  auto found = visibleCells_.find(indexPath);
  return found == visibleCells_.end() ? nullptr : found->second;
}

std::optional<IndexPath> CollectionView::indexPathForCell(const CollectionViewCell& cell) const {
  for (const auto& [indexPath, visible] : visibleCells_) {
    if (visible.get() == &cell) return indexPath;
  }
  return std::nullopt;
}

std::optional<IndexPath> CollectionView::indexPathForItemAtPoint(Point point) const {
  for (int section = 0; section < numberOfSections(); ++section) {
    for (int item = 0; item < numberOfItemsInSection(section); ++item) {
      // Items are searched in section and item order, so where frames overlap the earliest item
      // wins.
      if (frames_[section][item].contains(point)) return IndexPath{section, item};
    }
  }
  return std::nullopt;
}

std::vector<std::shared_ptr<CollectionViewCell>> CollectionView::visibleCells() const {
  std::vector<std::shared_ptr<CollectionViewCell>> cells;
  for (const auto& [indexPath, cell] : visibleCells_) cells.push_back(cell);
  return cells;
}

std::vector<IndexPath> CollectionView::indexPathsForVisibleItems() const {
  std::vector<IndexPath> paths;
  for (const auto& [indexPath, cell] : visibleCells_) paths.push_back(indexPath);
  return paths;
}

void CollectionView::layoutSubviews() {
  ScrollView::layoutSubviews();
  // A version or width change rebuilds but keeps the visible cells and reframes them; only an
  // unloaded view drops them first.
  if (!loaded_ || layoutVersion_ != layout_->version() || laidOutWidth_ != bounds().width()) {
    if (!loaded_) dropVisibleCells();
    rebuild();
  }
  layoutVisibleCells();
}

void CollectionView::contentOffsetDidChange() {
  // Before the first load, scrolling does not create cells.
  if (loaded_) layoutVisibleCells();
}

void CollectionView::layoutVisibleCells() {
  // Nothing is done while the view is not held by a shared pointer, since cells could not be
  // inserted.
  if (!strongAs<View>()) return;
  Rect visible = bounds();
  std::set<IndexPath> wanted;
  for (int section = 0; section < numberOfSections(); ++section) {
    for (int item = 0; item < numberOfItemsInSection(section); ++item) {
      if (frames_[section][item].intersects(visible)) wanted.insert({section, item});
    }
  }
  // Cells whose items no longer meet the bounds go back to the pool and leave the map.
  for (auto it = visibleCells_.begin(); it != visibleCells_.end();) {
    if (wanted.contains(it->first)) {
      ++it;
    } else {
      cells_.enqueue(it->second);
      it = visibleCells_.erase(it);
    }
  }
  auto dataSource = this->dataSource();
  for (const IndexPath& indexPath : wanted) {
    // operator[] makes an empty slot for a newly wanted item; the block below fills it.
    auto& cell = visibleCells_[indexPath];
    if (!cell) {
      cell = dataSource ? dataSource->collectionViewCellForItemAtIndexPath(*this, indexPath) : nullptr;
      if (!cell) {
        platform::logError("ui: the collection's data source gave no cell");
        // A blank cell stands in so that no slot in visibleCells_ is ever null.
        cell = std::make_shared<CollectionViewCell>();
      }
      // Only new cells take their selection from selected_; kept cells already have it.
      cell->setSelected(selected_.contains(indexPath));
      // New cells go to the bottom of the subview order.
      insertSubview(cell, 0);
    }
    // Every wanted cell, old or new, is framed without animation, so cells jump straight to new
    // frames after a relayout.
    View::performWithoutAnimation([&] { cell->setFrame(frameForItemAtIndexPath(indexPath)); });
  }
}

// setSelection updates the set and any visible cell but tells no delegate.
void CollectionView::setSelection(const IndexPath& indexPath, bool selected) {
  if (selected) {
    selected_.insert(indexPath);
  } else {
    selected_.erase(indexPath);
  }
  if (auto cell = cellForItemAtIndexPath(indexPath)) cell->setSelected(selected);
}

void CollectionView::selectItemAtIndexPath(const IndexPath& indexPath, bool) {
  if (!allowsMultipleSelection_) {
    // The set is copied because setSelection erases from selected_ while it is being walked.
    auto previous = selected_;
    for (const IndexPath& other : previous) setSelection(other, false);
  }
  setSelection(indexPath, true);
}

void CollectionView::deselectItemAtIndexPath(const IndexPath& indexPath, bool) {
  setSelection(indexPath, false);
}

void CollectionView::touchesBegan(const Touches& touches) {
  // Only the first touch counts, and nothing is tracked while selection is off.
  touchedItem_ =
      allowsSelection_ ? indexPathForItemAtPoint(touches.front()->locationInView(this)) : std::nullopt;
  if (touchedItem_) {
    if (auto cell = cellForItemAtIndexPath(*touchedItem_)) cell->setHighlighted(true);
  }
}

void CollectionView::touchesEnded(const Touches& touches) {
  if (!touchedItem_) return;
  IndexPath item = *touchedItem_;
  touchedItem_.reset();
  if (auto cell = cellForItemAtIndexPath(item)) cell->setHighlighted(false);
  // It counts as a tap only when the touch ends over the same item it began on.
  if (indexPathForItemAtPoint(touches.front()->locationInView(this)) == item) tapItem(item);
}

void CollectionView::touchesCancelled(const Touches&) {
  if (touchedItem_) {
    if (auto cell = cellForItemAtIndexPath(*touchedItem_)) cell->setHighlighted(false);
  }
  touchedItem_.reset();
}

void CollectionView::tapItem(const IndexPath& indexPath) {
  // Keeps the view alive through the delegate calls below.
  auto keepAlive = strongAs<View>();
  auto delegate = this->delegate();
  // With multiple selection, tapping a selected item deselects it without asking
  // collectionViewShouldSelectItemAtIndexPath.
  if (allowsMultipleSelection_ && selected_.contains(indexPath)) {
    setSelection(indexPath, false);
    if (delegate) delegate->collectionViewDidDeselectItemAtIndexPath(*this, indexPath);
    return;
  }
  if (delegate && !delegate->collectionViewShouldSelectItemAtIndexPath(*this, indexPath)) return;
  if (!allowsMultipleSelection_) {
    auto previous = selected_;
    for (const IndexPath& other : previous) {
      // The tapped item is skipped so it is not deselected and reselected; the delegate hears of
      // each other item's deselection.
      if (other == indexPath) continue;
      setSelection(other, false);
      if (delegate) delegate->collectionViewDidDeselectItemAtIndexPath(*this, other);
    }
  }
  setSelection(indexPath, true);
  if (delegate) delegate->collectionViewDidSelectItemAtIndexPath(*this, indexPath);
}

}  // namespace ui
