/*
 * Drives a one-section avatar grid. The grid outlet is bound by name, and prepareGrid wires this
 * controller in as data source and delegate and registers the subclass's cell maker.
 * setUpCollection rebuilds the rows from the current user. Cells and taps index into those rows
 * with bounds checks before calling showRow or the subclass's didPick.
 */
#include "measure/picker/MemberGridController.h"

#include "measure/cells/MemberAvatarCell.h"
#include "store/NXUserDatabaseControllerYQ.h"

MemberGridController::MemberGridController(std::string interfaceName, std::string cellIdentifier,
                                           CellMaker makeCell, double avatarRadius)
    : ViewController(std::move(interfaceName)),
      cellIdentifier_(std::move(cellIdentifier)),
      makeCell_(makeCell),
      avatarRadius_(avatarRadius) {
  outlet("myConllection", myConllection_);
}

void MemberGridController::prepareGrid() {
  // Does nothing while the outlet is unconnected.
  if (!myConllection_) return;
  // Passed as weak references, so the grid does not keep the controller alive.
  myConllection_->setDataSource(weakAs<ui::CollectionViewDataSource>());
  myConllection_->setDelegate(weakAs<ui::CollectionViewDelegate>());
  CellMaker make = makeCell_;
  // The plain function pointer is copied into the maker, so the maker does not depend on this
  // controller.
  myConllection_->registerClass([make] { return std::shared_ptr<ui::CollectionViewCell>(make()); },
                                cellIdentifier_);
}

void MemberGridController::setUpCollection() {
  dataMArr_ = memberPickerRows(NXUserDatabaseControllerYQ::getCurrentUser());
  if (myConllection_) myConllection_->reloadData();
}

int MemberGridController::collectionViewNumberOfItemsInSection(ui::CollectionView&, int) {
  return static_cast<int>(dataMArr_.size());
}

std::shared_ptr<ui::CollectionViewCell> MemberGridController::collectionViewCellForItemAtIndexPath(
    ui::CollectionView& collectionView, const ui::IndexPath& indexPath) {
  auto cell = collectionView.dequeueReusableCellWithReuseIdentifierForIndexPath(cellIdentifier_, indexPath);
  auto avatarCell = std::dynamic_pointer_cast<MemberAvatarCell>(cell);
  const auto item = static_cast<std::size_t>(indexPath.item());
  // A row index past the list, e.g. after the list shrank before a reload, leaves the dequeued
  // cell unfilled instead of reading out of range.
  if (avatarCell && item < dataMArr_.size()) avatarCell->showRow(dataMArr_[item], avatarRadius_);
  return cell;
}

void MemberGridController::collectionViewDidSelectItemAtIndexPath(ui::CollectionView&,
                                                                  const ui::IndexPath& indexPath) {
  const auto item = static_cast<std::size_t>(indexPath.item());
  // Out-of-range taps are ignored.
  if (item < dataMArr_.size()) didPick(dataMArr_[item]);
}
