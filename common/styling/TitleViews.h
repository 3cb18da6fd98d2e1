#pragma once
// The pieces of a navigation title view that the styling helpers build alike.

#include <memory>
#include <string>

#include "platform/ui/bars/NavigationItem.h"
#include "platform/ui/graphics/Color.h"
#include "platform/ui/views/Label.h"

namespace styling {

// From system 7 on the bar centres a plain title itself: the item gets the title and no title view, and
// the answer is true. Earlier systems need a title view of their own (false, the item untouched).
bool setPlainTitleFromSystem7(const std::string& title, ui::NavigationItem& item);

// A clear view of that width, a title bar high, to hold a title label.
std::shared_ptr<ui::View> clearTitleContainer(double width);

// A centred title on a clear background, a title bar high.
std::shared_ptr<ui::Label> centredTitleLabel(const std::string& title, double width, const ui::Font& font,
                                             const ui::Color& color);

}  // namespace styling
