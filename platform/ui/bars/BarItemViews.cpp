#include "platform/ui/bars/BarItemViews.h"

#include <algorithm>

#include "platform/ui/views/Button.h"
#include "platform/ui/views/Label.h"

namespace ui {

std::shared_ptr<View> barItemHolder(const std::shared_ptr<View>& customView) {
  Rect frame = customView->frame();
  auto holder = std::make_shared<View>(Rect(0, 0, std::max(0.0, frame.maxX()), std::max(0.0, frame.maxY())));
  holder->addSubview(customView);
  return holder;
}

std::shared_ptr<Button> barItemButton(const std::shared_ptr<BarButtonItem>& item,
                                      const std::optional<Color>& tint, double width, double height) {
  auto button = std::make_shared<Button>(ButtonType::System);
  if (tint) button->setTintColor(tint);
  TextAttributes attributes = item->titleTextAttributes(ControlState::Normal);
  button->titleLabel()->setFont(attributes.font.value_or(
      item->style() == BarButtonItemStyle::Done ? Font::boldSystemFont(17) : Font::systemFont(17)));
  if (attributes.color) button->setTitleColor(*attributes.color);
  if (!item->title().empty()) button->setTitle(item->title());
  if (item->image()) button->setImage(item->image());
  button->setEnabled(item->isEnabled());
  Size size = button->sizeThatFits({});
  button->setFrame({0, 0, width > 0 ? width : std::max(size.width, 30.0), height});
  std::weak_ptr<BarButtonItem> weakItem = item;
  button->addAction(ControlEvent::TouchUpInside, [weakItem](Control&) {
    if (auto alive = weakItem.lock()) alive->sendAction();
  });
  return button;
}

}  // namespace ui
