#pragma once
// A scrolling grid of items in sections, placed by a flow layout. As with tables, only the items in view
// have cells, asked of the data source as they come into view and kept for reuse under their identifiers;
// cell classes or interface files are registered per identifier, so dequeuing always yields a cell. A tap
// selects an item (one at a time unless allowsMultipleSelection, where a tap on a selected item deselects
// it) and tells the delegate.

#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "platform/ui/collections/CollectionViewCell.h"
#include "platform/ui/collections/CollectionViewFlowLayout.h"
#include "platform/ui/core/CellReuseQueue.h"
#include "platform/ui/core/IndexPath.h"
#include "platform/ui/scroll/ScrollView.h"

namespace ui {

class CollectionView;

class CollectionViewDataSource {
 public:
  virtual ~CollectionViewDataSource() = default;
  virtual int numberOfSectionsInCollectionView(CollectionView& /*collectionView*/) { return 1; }
  virtual int collectionViewNumberOfItemsInSection(CollectionView& collectionView, int section) = 0;
  virtual std::shared_ptr<CollectionViewCell> collectionViewCellForItemAtIndexPath(
      CollectionView& collectionView, const IndexPath& indexPath) = 0;
};

class CollectionViewDelegate : public ScrollViewDelegate {
 public:
  virtual bool collectionViewShouldSelectItemAtIndexPath(CollectionView& /*collectionView*/,
                                                         const IndexPath& /*indexPath*/) {
    return true;
  }
  virtual void collectionViewDidSelectItemAtIndexPath(CollectionView& /*collectionView*/,
                                                      const IndexPath& /*indexPath*/) {}
  virtual void collectionViewDidDeselectItemAtIndexPath(CollectionView& /*collectionView*/,
                                                        const IndexPath& /*indexPath*/) {}
};

class CollectionView : public ScrollView {
 public:
  using CellFactory = CellReuseQueue<CollectionViewCell>::Factory;

  CollectionView(const Rect& frame, std::shared_ptr<CollectionViewFlowLayout> layout);

  const std::shared_ptr<CollectionViewFlowLayout>& collectionViewLayout() const { return layout_; }
  void setCollectionViewLayout(std::shared_ptr<CollectionViewFlowLayout> layout);
  void setDataSource(std::weak_ptr<CollectionViewDataSource> dataSource);
  std::shared_ptr<CollectionViewDataSource> dataSource() const { return dataSource_.lock(); }
  // Also the scroll view delegate.
  void setDelegate(std::weak_ptr<CollectionViewDelegate> delegate);
  std::shared_ptr<CollectionViewDelegate> delegate() const { return delegate_.lock(); }

  void registerClass(CellFactory factory, const std::string& identifier);
  // Cells of that identifier are read from the interface file (main view or first object).
  void registerInterface(const std::string& interfaceName, const std::string& identifier);
  // A cell that left the screen, else a new one of the registration (nullptr, logged, without one).
  std::shared_ptr<CollectionViewCell> dequeueReusableCellWithReuseIdentifierForIndexPath(
      const std::string& identifier, const IndexPath& indexPath);

  void reloadData();
  int numberOfSections() const { return static_cast<int>(frames_.size()); }
  int numberOfItemsInSection(int section) const;
  Rect frameForItemAtIndexPath(const IndexPath& indexPath) const;
  std::shared_ptr<CollectionViewCell> cellForItemAtIndexPath(const IndexPath& indexPath) const;
  std::optional<IndexPath> indexPathForCell(const CollectionViewCell& cell) const;
  std::optional<IndexPath> indexPathForItemAtPoint(Point point) const;
  std::vector<std::shared_ptr<CollectionViewCell>> visibleCells() const;
  std::vector<IndexPath> indexPathsForVisibleItems() const;

  bool allowsSelection() const { return allowsSelection_; }
  void setAllowsSelection(bool allows) { allowsSelection_ = allows; }
  bool allowsMultipleSelection() const { return allowsMultipleSelection_; }
  void setAllowsMultipleSelection(bool allows) { allowsMultipleSelection_ = allows; }
  std::vector<IndexPath> indexPathsForSelectedItems() const { return {selected_.begin(), selected_.end()}; }
  void selectItemAtIndexPath(const IndexPath& indexPath, bool animated);
  void deselectItemAtIndexPath(const IndexPath& indexPath, bool animated);

  void layoutSubviews() override;
  void touchesBegan(const Touches& touches) override;
  void touchesEnded(const Touches& touches) override;
  void touchesCancelled(const Touches& touches) override;

 protected:
  void contentOffsetDidChange() override;

 private:
  void rebuild();
  void layoutVisibleCells();
  void dropVisibleCells();
  void setSelection(const IndexPath& indexPath, bool selected);
  void tapItem(const IndexPath& indexPath);

  std::shared_ptr<CollectionViewFlowLayout> layout_;
  std::weak_ptr<CollectionViewDataSource> dataSource_;
  std::weak_ptr<CollectionViewDelegate> delegate_;
  std::vector<std::vector<Rect>> frames_;
  bool loaded_ = false;
  std::uint64_t layoutVersion_ = 0;
  double laidOutWidth_ = -1;
  std::map<IndexPath, std::shared_ptr<CollectionViewCell>> visibleCells_;
  CellReuseQueue<CollectionViewCell> cells_;
  std::set<IndexPath> selected_;
  bool allowsSelection_ = true;
  bool allowsMultipleSelection_ = false;
  std::optional<IndexPath> touchedItem_;
};

}  // namespace ui
