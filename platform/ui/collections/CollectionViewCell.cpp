/*
 * Draws one collection item as up to three stacked layers: an optional background, an optional
 * selected background shown while the cell is selected or highlighted, and the content view on
 * top. Views are attached only once strongAs<View>() yields the cell. Until then the setters just
 * store their views and flags, and contentView() or layoutSubviews() places everything later.
 */
#include "platform/ui/collections/CollectionViewCell.h"

namespace ui {

CollectionViewCell::CollectionViewCell(const Rect& frame) : View(frame) {
  contentView_ = std::make_shared<View>(bounds());
  contentView_->setAutoresizingMask(Autoresizing::FlexibleWidth | Autoresizing::FlexibleHeight);
}

const std::shared_ptr<View>& CollectionViewCell::contentView() {
  // Content loaded before the cell had an owner is placed once the cell can take it.
  if (contentView_->superview().get() != this && strongAs<View>()) {
    contentView_->setFrame(bounds());
    addSubview(contentView_);
    updateLook();
  }
  return contentView_;
}

void CollectionViewCell::setBackgroundView(std::shared_ptr<View> view) {
  // The old view leaves the cell before the new one is stored, so a replaced background never
  // stays on screen.
  if (backgroundView_) backgroundView_->removeFromSuperview();
  backgroundView_ = std::move(view);
  updateLook();
}

void CollectionViewCell::setSelectedBackgroundView(std::shared_ptr<View> view) {
  if (selectedBackgroundView_) selectedBackgroundView_->removeFromSuperview();
  selectedBackgroundView_ = std::move(view);
  updateLook();
}

void CollectionViewCell::setSelected(bool selected) {
  selected_ = selected;
  updateLook();
}

void CollectionViewCell::setHighlighted(bool highlighted) {
  highlighted_ = highlighted;
  updateLook();
}

void CollectionViewCell::updateLook() {
  if (!strongAs<View>()) return;
  // Bottom to top: background, selected background (while selected or highlighted), content.
  if (backgroundView_) {
    backgroundView_->setFrame(bounds());
    insertSubview(backgroundView_, 0);
  }
  if (selectedBackgroundView_) {
    if (selected_ || highlighted_) {
      selectedBackgroundView_->setFrame(bounds());
      insertSubview(selectedBackgroundView_, backgroundView_ ? 1 : 0);
    } else {
      selectedBackgroundView_->removeFromSuperview();
    }
  }
}

void CollectionViewCell::layoutSubviews() {
  contentView();
  contentView_->setFrame(bounds());
  if (backgroundView_) backgroundView_->setFrame(bounds());
  if (selectedBackgroundView_) selectedBackgroundView_->setFrame(bounds());
}

}  // namespace ui
