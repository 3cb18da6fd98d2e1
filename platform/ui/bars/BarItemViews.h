#pragma once
// The views navigation bars and toolbars make for their bar button items.

#include <memory>
#include <optional>

#include "platform/ui/bars/BarItem.h"
#include "platform/ui/graphics/Color.h"

namespace ui {

class Button;
class View;

// Holds a custom view at the view's own frame, so the bar never moves the view inside its holder.
std::shared_ptr<View> barItemHolder(const std::shared_ptr<View>& customView);

// A system button showing a titled or pictured item: its title, picture, font (bold for done items),
// title colour and enabled state, tinted with `tint` when given. It is as wide as its content (at least 30
// points) unless `width` is positive, and `height` high; a tap sends the item's action.
std::shared_ptr<Button> barItemButton(const std::shared_ptr<BarButtonItem>& item,
                                      const std::optional<Color>& tint, double width, double height);

}  // namespace ui
