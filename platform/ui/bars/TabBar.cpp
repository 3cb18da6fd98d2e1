/*
 * Shows one TabBarButton control per tab item in equal columns and draws the bar's background and
 * top hairline itself. Every change goes through rebuild, which throws away all buttons and makes
 * new ones with colours chosen for selected or unselected. These changes are the items, the
 * selection, the selected-image tint, the tint colour and any item's own change. The selection is
 * held weakly, so it clears once the item is freed. A tap runs tapped, then setSelectedItem, then
 * the delegate; calling setSelectedItem directly skips the delegate.
 */
#include "platform/ui/bars/TabBar.h"

#include <algorithm>

#include "platform/ui/graphics/GraphicsContext.h"
#include "platform/ui/views/Control.h"

namespace ui {
namespace {

const Color kUnselected = Color::withWhite(0.57);

// One item: picture above, title below, badge at the picture's top right.
class TabBarButton : public Control {
 public:
  // Colours and selection are fixed when the button is made; the bar rebuilds buttons rather than
  // updating them.
  TabBarButton(std::shared_ptr<TabBarItem> item, bool selected, Color imageTint, Color titleColor)
      : item_(std::move(item)), selected_(selected), imageTint_(imageTint), titleColor_(titleColor) {
    setSelected(selected);
  }

  std::string visibleText() const override { return item_->title(); }
  ImagePtr visibleImage() const override {
    // The selected picture is used only while selected and only if the item has one.
    return selected_ && item_->selectedImage() ? item_->selectedImage() : item_->image();
  }

  void draw(GraphicsContext& context, const Rect& bounds) override {
    if (ImagePtr image = visibleImage()) {
      Size size = image->size();
      // Shrinks the picture to fit a 30×30 box and never enlarges it: 60×45 gives min(1, 0.5,
      // 0.67) = 0.5, so 30×22.5, while 20×20 stays 20×20. The max(1, …) avoids division by zero
      // for an empty size.
      double scale = std::min({1.0, 30 / std::max(1.0, size.width), 30 / std::max(1.0, size.height)});
      size = {size.width * scale, size.height * scale};
      // Centred across the button and vertically in a 30-point band starting 4 points down: a
      // 22.5-high picture sits at minY + 7.75.
      Rect place{bounds.midX() - size.width / 2, bounds.minY() + 4 + (30 - size.height) / 2, size.width,
                 size.height};
      // Disabled items draw their picture in the tint at 0.4 alpha.
      context.drawImage(*image->tinted(item_->isEnabled() ? imageTint_ : imageTint_.withAlpha(0.4)), place);
      // The badge is drawn only when there is a picture; it starts 6 points left of the picture's
      // right edge, 2 points below the top.
      if (!item_->badgeValue().empty()) drawBadge(context, {place.maxX() - 6, bounds.minY() + 2});
    }
    TextAttributes attributes =
        item_->titleTextAttributes(selected_ ? ControlState::Selected : ControlState::Normal);
    TextOptions options;
    // The item's attributes for the current state win; otherwise 10-point system font and the
    // colour chosen by rebuild.
    options.font = attributes.font.value_or(Font::systemFont(10));
    options.color = attributes.color.value_or(titleColor_);
    options.alignment = TextAlignment::Center;
    options.maximumLines = 1;
    options.lineBreakMode = LineBreakMode::TruncateTail;
    // The title takes one line in a 13-point strip ending 2 points above the bottom, truncated at
    // the tail.
    context.drawText(item_->title(), {bounds.minX(), bounds.maxY() - 15, bounds.width(), 13}, options);
  }

 private:
  void drawBadge(GraphicsContext& context, Point origin) {
    TextOptions options;
    options.font = Font::systemFont(13);
    options.color = Color::whiteColor();
    Size text = TextLayout(item_->badgeValue(), options).size();
    // The badge is the text width plus 10, but at least 18: "3" stays 18 wide (a circle with
    // radius 9), while text 25 wide gives 35.
    Rect badge{origin.x, origin.y, std::max(18.0, text.width + 10), 18};
    context.beginPath();
    context.addRoundedRect(badge, 9);
    context.setFillColor(Color::rgb(255, 59, 48));
    context.fillPath();
    context.drawText(
        item_->badgeValue(),
        {badge.midX() - text.width / 2, badge.midY() - text.height / 2, text.width + 1, text.height},
        options);
  }

  std::shared_ptr<TabBarItem> item_;
  bool selected_;
  Color imageTint_;
  Color titleColor_;
};

}  // namespace

TabBar::TabBar(const Rect& frame) : View(frame) {}

void TabBar::setItems(std::vector<std::shared_ptr<TabBarItem>> items) {
  for (auto& item : items_) item->setChangeHandler({});
  items_ = std::move(items);
  // A selected item missing from the new list is no longer selected.
  if (auto selected = selectedItem();
      selected && std::find(items_.begin(), items_.end(), selected) == items_.end()) {
    selected_.reset();
  }
  std::weak_ptr<Object> weakSelf = weak_from_this();
  for (auto& item : items_) {
    // Each item's change rebuilds every button; weakSelf keeps the handler inert once the bar is
    // gone.
    item->setChangeHandler([this, weakSelf] {
      if (!weakSelf.expired()) rebuild();
    });
  }
  rebuild();
}

void TabBar::setSelectedItem(const std::shared_ptr<TabBarItem>& item) {
  selected_ = item;
  rebuild();
}

void TabBar::setBarTintColor(std::optional<Color> color) {
  barTint_ = color;
  setNeedsDisplay();
}

void TabBar::setSelectedImageTintColor(std::optional<Color> color) {
  selectedImageTint_ = color;
  rebuild();
}

std::shared_ptr<View> TabBar::viewForItem(const TabBarItem* item) const {
  // Index i pairs an item with its button because rebuild makes buttons in item order.
  for (std::size_t i = 0; i < items_.size() && i < buttons_.size(); ++i) {
    if (items_[i].get() == item) return buttons_[i];
  }
  return nullptr;
}

void TabBar::rebuild() {
  for (auto& button : buttons_) button->removeFromSuperview();
  buttons_.clear();
  auto selected = selectedItem();
  for (auto& item : items_) {
    bool isSelected = item == selected;
    // Selected pictures use the selected-image tint, else the tint colour; unselected ones use
    // kUnselected grey.
    Color imageTint = isSelected ? selectedImageTint_.value_or(tintColor()) : kUnselected;
    Color titleColor = isSelected ? tintColor() : kUnselected;
    auto button = std::make_shared<TabBarButton>(item, isSelected, imageTint, titleColor);
    // The action holds the item weakly, so the button does not keep a removed item alive.
    std::weak_ptr<TabBarItem> weakItem = item;
    button->addAction(ControlEvent::TouchUpInside, [this, weakItem](Control&) {
      if (auto tappedItem = weakItem.lock()) tapped(tappedItem);
    });
    button->setEnabled(item->isEnabled());
    // Views the caller adds to the bar (badges of its own) stay above the items.
    insertSubview(button, buttons_.size());
    buttons_.push_back(button);
  }
  setNeedsLayout();
}

void TabBar::tapped(const std::shared_ptr<TabBarItem>& item) {
  // Keeps the bar alive through the rebuild and the delegate call, even if the delegate drops it.
  auto keepAlive = strongAs<TabBar>();
  setSelectedItem(item);
  if (auto delegate = delegate_.lock()) delegate->tabBarDidSelectItem(*this, *item);
}

void TabBar::layoutSubviews() {
  // With no buttons there is nothing to place, and the division below would be by zero.
  if (buttons_.empty()) return;
  Rect b = bounds();
  // Equal columns over the full height: a 320-wide bar with 5 items gives 64 points each, with
  // button i at 64·i.
  double width = b.width() / buttons_.size();
  for (std::size_t i = 0; i < buttons_.size(); ++i) {
    buttons_[i]->setFrame({b.minX() + i * width, b.minY(), width, b.height()});
  }
}

void TabBar::draw(GraphicsContext& context, const Rect& bounds) {
  // The standard background is the same 0.97 white as the navigation bar's; the hairline is a
  // 0.5-point line across the top.
  context.setFillColor(barTint_.value_or(Color::withWhite(0.97)));
  context.fillRect(bounds);
  context.setFillColor(Color::withWhite(0, 0.3));
  context.fillRect({bounds.minX(), bounds.minY(), bounds.width(), 0.5});
}

}  // namespace ui
