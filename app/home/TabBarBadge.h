#pragma once
// A red dot on a tab bar item: an 8 x 8 view tagged 888 plus the item's index, a subview of the bar itself,
// a tenth of an item's width right of the item's centre, less one point.

#include <memory>

#include "platform/ui/bars/TabBar.h"

inline constexpr int kTabBarBadgeTag = 888;

// Shows one dot on the item (a dot already there is replaced).
void showBadgeOnItemIndex(ui::TabBar& bar, int index);
void hideBadgeOnItemIndex(ui::TabBar& bar, int index);
// Removes every dot of the item; an item without a dot is left as it is.
void removeBadgeOnItemIndex(ui::TabBar& bar, int index);
