/*
 * Turns bar button items into views and lays them out left to right. setItems, setBarStyle and any
 * item's change go through rebuild, which remakes itemViews_ with exactly one entry per item, null
 * for spaces, so it stays index-aligned with items_. layoutSubviews attaches any view not yet in
 * the bar and makes the hairline on its first run. It then places fixed-width parts and shares
 * what room is left among the flexible spaces.
 */
#include "platform/ui/bars/Toolbar.h"

#include <algorithm>

#include "platform/ui/bars/BarItemViews.h"
#include "platform/ui/views/Button.h"

namespace ui {
namespace {

constexpr double kMargin = 8;
constexpr double kGap = 8;

}  // namespace

Toolbar::Toolbar(const Rect& frame) : View(frame) {
  setAutoresizingMask(Autoresizing::FlexibleWidth);
  // Setting the background in the constructor gives a new bar the standard colour before any
  // setter runs.
  applyBackground();
}

void Toolbar::setItems(std::vector<std::shared_ptr<BarButtonItem>> items, bool) {
  for (auto& item : items_) item->setChangeHandler({});
  items_ = std::move(items);
  std::weak_ptr<Object> weakSelf = weak_from_this();
  for (auto& item : items_) {
    item->setChangeHandler([this, weakSelf] {
      if (!weakSelf.expired()) rebuild();
    });
  }
  rebuild();
}

void Toolbar::setBarStyle(BarStyle style) {
  barStyle_ = style;
  applyBackground();
  rebuild();
}

void Toolbar::setBarTintColor(std::optional<Color> color) {
  barTint_ = color;
  applyBackground();
}

void Toolbar::applyBackground() {
  // barTint_, when set, overrides the style's standard colour.
  Color standard = barStyle_ == BarStyle::Black ? Color::withWhite(0.1) : Color::rgb(247, 247, 247);
  setBackgroundColor(barTint_.value_or(standard));
}

std::shared_ptr<View> Toolbar::viewForItem(const BarButtonItem& item) const {
  for (std::size_t i = 0; i < items_.size(); ++i) {
    // itemViews_[i] belongs to items_[i] because rebuild pushes an entry, possibly null, for every
    // item.
    if (items_[i].get() == &item) return itemViews_[i];
  }
  return nullptr;
}

void Toolbar::rebuild() {
  for (auto& view : itemViews_) {
    if (view) view->removeFromSuperview();
  }
  itemViews_.clear();
  for (const auto& item : items_) {
    std::shared_ptr<View> view;
    if (item->customView()) {
      view = barItemHolder(item->customView());
    } else if (!item->isSpace()) {
      // Items on a black bar are white unless tinted.
      std::optional<Color> tint = item->tintColor();
      // Only the black style defaults untinted items to white.
      if (barStyle_ == BarStyle::Black && !tint) tint = Color::whiteColor();
      view = barItemButton(item, tint, item->width(), kHeight);
    }
    // A view is attached only while the toolbar is held by a shared pointer; otherwise
    // layoutSubviews attaches it later.
    if (view && strongAs<View>()) addSubview(view);
    itemViews_.push_back(view);
  }
  setNeedsLayout();
  setNeedsDisplay();
}

void Toolbar::layoutSubviews() {
  Rect b = bounds();
  if (!hairline_) {
    hairline_ = std::make_shared<View>();
    hairline_->setBackgroundColor(Color::withWhite(0, 0.3));
    hairline_->setUserInteractionEnabled(false);
  }
  hairline_->setFrame({0, 0, b.width(), 0.5});
  // The hairline is attached lazily and reattached if something removed it.
  if (hairline_->superview().get() != this) addSubview(hairline_);
  for (auto& view : itemViews_) {
    if (view && view->superview().get() != this) addSubview(view);
  }

  // Fixed widths first; flexible spaces share the rest equally.
  double used = 0;
  int flexible = 0;
  for (std::size_t i = 0; i < items_.size(); ++i) {
    // Flexible spaces are only counted; fixed spaces add their width, and views add their current
    // frame width.
    if (items_[i]->systemItem() == BarButtonSystemItem::FlexibleSpace) {
      ++flexible;
    } else if (items_[i]->isSpace()) {
      used += items_[i]->width();
    } else if (itemViews_[i]) {
      used += itemViews_[i]->frame().width();
    }
  }
  // Adds one kGap between each pair of neighbouring items, spaces included.
  used += kGap * (items_.empty() ? 0 : items_.size() - 1);
  // Example: width 320 with a 50-wide button, a flexible space and a 40-wide button gives used =
  // 50 + 40 + 16 = 106 and share = (320 − 16 − 106) / 1 = 198. The buttons land at x 8 and 272,
  // the last ending at 312. If the fixed parts fill the bar, share is 0.
  double share = flexible ? std::max(0.0, (b.width() - 2 * kMargin - used) / flexible) : 0;
  double x = b.minX() + kMargin;
  for (std::size_t i = 0; i < items_.size(); ++i) {
    if (items_[i]->systemItem() == BarButtonSystemItem::FlexibleSpace) {
      x += share + kGap;
    } else if (items_[i]->isSpace()) {
      x += items_[i]->width() + kGap;
    } else if (auto& view = itemViews_[i]) {
      Rect f = view->frame();
      // Each view keeps its size and is centred vertically.
      view->setFrame({x, b.midY() - f.height() / 2, f.width(), f.height()});
      x += f.width() + kGap;
    }
  }
}

}  // namespace ui
