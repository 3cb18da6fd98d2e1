#pragma once
// The avatar grid that the who-measures picker and the history's member strip share: one section of
// people (MemberPickerRows), built on demand, each cell showing a person; a tap hands the person to the
// screen that owns the grid.

#include <memory>
#include <string>
#include <vector>

#include "measure/picker/MemberPickerRows.h"
#include "platform/ui/collections/CollectionView.h"
#include "platform/ui/controllers/ViewController.h"

class MemberAvatarCell;

class MemberGridController : public ui::ViewController,
                             public ui::CollectionViewDataSource,
                             public ui::CollectionViewDelegate {
 public:
  // Builds the list anew from the current user and reloads the grid.
  void setUpCollection();
  const std::vector<MemberPickerRow>& dataMArr() const { return dataMArr_; }
  const std::shared_ptr<ui::CollectionView>& myConllection() const { return myConllection_; }

  int collectionViewNumberOfItemsInSection(ui::CollectionView& collectionView, int section) override;
  std::shared_ptr<ui::CollectionViewCell> collectionViewCellForItemAtIndexPath(
      ui::CollectionView& collectionView, const ui::IndexPath& indexPath) override;
  void collectionViewDidSelectItemAtIndexPath(ui::CollectionView& collectionView,
                                              const ui::IndexPath& indexPath) override;

 protected:
  using CellMaker = std::shared_ptr<MemberAvatarCell> (*)();
  MemberGridController(std::string interfaceName, std::string cellIdentifier, CellMaker makeCell,
                       double avatarRadius);
  // Connects the grid to this controller and registers the cells.
  void prepareGrid();
  virtual void didPick(const MemberPickerRow& row) = 0;

  std::shared_ptr<ui::CollectionView> myConllection_;

 private:
  std::string cellIdentifier_;
  CellMaker makeCell_;
  double avatarRadius_;
  std::vector<MemberPickerRow> dataMArr_;
};
