/*
 * Builds and lays out the bar for the top navigation item. Changing the items, the title
 * attributes or anything on the top item goes through rebuild, which throws away the old part
 * views and makes new ones for the left slot (left item or back button), the right item and the
 * title. layoutSubviews then places those parts and, on its first run, makes the backdrop and its
 * hairline. barTint_ is read by both setBarTintColor and the backdrop's creation, so a tint set
 * before the first layout still takes effect.
 */
#include "platform/ui/bars/NavigationBar.h"

#include <algorithm>

#include "platform/foundation/LocalizedStrings.h"
#include "platform/ui/bars/BarItemViews.h"
#include "platform/ui/views/Button.h"
#include "platform/ui/views/Label.h"

namespace ui {
namespace {

constexpr double kMargin = 8;
constexpr double kGap = 6;
const Color kStandardTint = Color::withWhite(0.97);

}  // namespace

// These defaults mean titleAttributes_ always has a font and a colour, which rebuild dereferences
// without checking.
NavigationBar::NavigationBar(const Rect& frame) : View(frame) {
  titleAttributes_.font = Font::boldSystemFont(17);
  titleAttributes_.color = Color::blackColor();
}

void NavigationBar::setBarTintColor(std::optional<Color> color) {
  barTint_ = color;
  // The backdrop exists only after the first layout; until then the tint is just stored and
  // applied when layoutSubviews creates it.
  if (backdrop_) backdrop_->setBackgroundColor(barTint_.value_or(kStandardTint));
}

void NavigationBar::setTitleTextAttributes(TextAttributes attributes) {
  // Missing fields fall back to the defaults, keeping the rule that rebuild can dereference both.
  if (!attributes.font) attributes.font = Font::boldSystemFont(17);
  if (!attributes.color) attributes.color = Color::blackColor();
  titleAttributes_ = std::move(attributes);
  rebuild();
}

void NavigationBar::setItems(std::vector<std::shared_ptr<NavigationItem>> items) {
  // Old items lose their handler so a replaced item can no longer rebuild this bar.
  for (auto& item : items_) item->setChangeHandler({});
  items_ = std::move(items);
  // Only the top item is listened to; the handler checks weakSelf so it does nothing once the bar
  // is gone.
  if (auto top = topItem()) {
    std::weak_ptr<Object> weakSelf = weak_from_this();
    top->setChangeHandler([this, weakSelf] {
      if (!weakSelf.expired()) rebuild();
    });
  }
  rebuild();
}

std::shared_ptr<NavigationItem> NavigationBar::backItem() const {
  // This is the item just below the top, so a stack of fewer than two items gets no back button.
  return items_.size() < 2 ? nullptr : items_[items_.size() - 2];
}

std::shared_ptr<View> NavigationBar::viewFor(const std::shared_ptr<BarButtonItem>& item) {
  if (!item) return nullptr;
  if (item->customView()) return barItemHolder(item->customView());
  // A width of 0 lets the button size itself to its content.
  return barItemButton(item, item->tintColor(), 0, kHeight);
}

void NavigationBar::rebuild() {
  // The backdrop is not in parts_, so it survives rebuilds.
  for (auto& part : parts_) part->removeFromSuperview();
  parts_.clear();
  left_ = right_ = title_ = backButton_ = nullptr;
  titleLabel_ = nullptr;
  auto top = topItem();
  if (!top) return;

  if (top->leftBarButtonItem()) {
    left_ = viewFor(top->leftBarButtonItem());
  } else if (auto back = backItem(); back && !top->hidesBackButton()) {
    // The title comes from the back item's backBarButtonItem if it has one, else from the back
    // item's own title; if that is empty, the localized "Back" is used.
    std::string title = back->backBarButtonItem() ? back->backBarButtonItem()->title() : back->title();
    if (title.empty()) title = platform::localized("Back");
    auto button = std::make_shared<Button>(ButtonType::System);
    button->titleLabel()->setFont(Font::systemFont(17));
    button->setTitle("\u2039 " + title);
    Size size = button->sizeThatFits({});
    // The width is capped at 120 points, so a title measuring 150 gets a 120-point button.
    button->setFrame({0, 0, std::min(size.width, 120.0), kHeight});
    // backAction_ is read at tap time, so calling setBackAction after a rebuild still takes
    // effect.
    button->addAction(ControlEvent::TouchUpInside, [this](Control&) {
      if (auto action = backAction_) action();
    });
    // backButton_ is set only on this path, so a left item or hidesBackButton leaves it null.
    backButton_ = left_ = button;
  }
  right_ = viewFor(top->rightBarButtonItem());
  if (top->titleView()) {
    title_ = top->titleView();
  } else if (!top->title().empty()) {
    titleLabel_ = std::make_shared<Label>();
    titleLabel_->setText(top->title());
    titleLabel_->setFont(*titleAttributes_.font);
    titleLabel_->setTextColor(*titleAttributes_.color);
    titleLabel_->setTextAlignment(TextAlignment::Center);
    Size size = titleLabel_->sizeThatFits({});
    // The label starts as wide as its text; layoutSubviews may narrow it.
    titleLabel_->setFrame({0, 0, size.width, kHeight});
    title_ = titleLabel_;
  }
  // Parts are added in the order left, right, title, so the title sits above the items.
  for (auto* part : {&left_, &right_, &title_}) {
    if (*part) {
      addSubview(*part);
      parts_.push_back(*part);
    }
  }
  setNeedsLayout();
  setNeedsDisplay();
}

void NavigationBar::layoutSubviews() {
  Rect b = bounds();
  // The background reaches up behind the status bar; a hairline closes it at the bottom.
  if (!backdrop_) {
    backdrop_ = std::make_shared<View>();
    backdrop_->setBackgroundColor(barTint_.value_or(kStandardTint));
    backdrop_->setUserInteractionEnabled(false);
    auto hairline = std::make_shared<View>();
    hairline->setBackgroundColor(Color::withWhite(0, 0.3));
    hairline->setTag(1);
    backdrop_->addSubview(hairline);
    insertSubview(backdrop_, 0);
  }
  // The backdrop reaches kStatusBarHeight above the bounds: a 44-high bar gets a backdrop at y
  // −20, 64 high.
  backdrop_->setFrame({b.minX(), b.minY() - kStatusBarHeight, b.width(), b.height() + kStatusBarHeight});
  // The hairline is the backdrop's only subview; it is 0.5 high at the backdrop's bottom (y 63.5
  // in the example).
  backdrop_->subviews().front()->setFrame({0, backdrop_->bounds().height() - 0.5, b.width(), 0.5});
  double leftEdge = b.minX() + kMargin, rightEdge = b.maxX() - kMargin;
  if (left_) {
    Rect f = left_->frame();
    left_->setFrame({leftEdge, b.midY() - f.height() / 2, f.width(), f.height()});
    // leftEdge and rightEdge close in past each item plus kGap, leaving the room the title may
    // use.
    leftEdge = left_->frame().maxX() + kGap;
  }
  if (right_) {
    Rect f = right_->frame();
    right_->setFrame({rightEdge - f.width(), b.midY() - f.height() / 2, f.width(), f.height()});
    rightEdge = right_->frame().minX() - kGap;
  }
  if (title_) {
    Rect f = title_->frame();
    double width = f.width();
    // A title view as wide as the bar keeps its place; a narrower title is centred, then kept clear of
    // the items when it can be.
    double x = b.midX() - width / 2;
    if (width < b.width()) {
      // Example: bar 320 wide, left item 60 wide gives leftEdge 74, right item 40 wide gives
      // rightEdge 266. A 200-wide title centred at x 60 moves to 74, ends at 274 past 266, so x
      // becomes max(74, 66) = 74.
      if (x < leftEdge) x = leftEdge;
      if (x + width > rightEdge) x = std::max(leftEdge, rightEdge - width);
      // Only the label is narrowed (to 192 in the example); a custom title view keeps its width
      // even if it overlaps an item.
      if (title_ == titleLabel_) width = std::min(width, rightEdge - x);
    }
    title_->setFrame({x, b.midY() - f.height() / 2, width, f.height()});
  }
}

}  // namespace ui
