/*
 * Registers the cell under its reuse identifier so the interface loader can create it, and binds
 * its two outlets by name. initWithFrame builds a cell, sets its frame, then fills it from the
 * interface file.
 */
#include "content/food/HealthFoodCollectionViewCell.h"

#include "platform/ui/interface/InterfaceLoader.h"
#include "platform/ui/interface/InterfaceOwners.h"
#include "platform/ui/views/ImageView.h"
#include "platform/ui/views/Label.h"

namespace {

const ui::InterfaceOwnerRegistration kInterface(HealthFoodCollectionViewCell::kReuseIdentifier, [] {
  return std::make_shared<HealthFoodCollectionViewCell>();
});

}  // namespace

HealthFoodCollectionViewCell::HealthFoodCollectionViewCell() {
  outlet("imageView", imageView_);
  outlet("imageTitle", imageTitle_);
}

std::shared_ptr<HealthFoodCollectionViewCell> HealthFoodCollectionViewCell::initWithFrame(
    const ui::Rect& frame) {
  auto cell = std::make_shared<HealthFoodCollectionViewCell>();
  cell->setFrame(frame);
  // The outlets are connected only by this load, so a failed load returns null rather than a
  // half-built cell.
  if (!ui::InterfaceLoader::loadInto(kReuseIdentifier, cell, cell->connections())) return nullptr;
  return cell;
}
