#pragma once
// The separator lines of the family rows by draw type: 0 the top line, 1 the bottom line, 2 both, any other
// none; a shown line carries the picture "灰线.png".

#include <memory>

namespace ui {
class ImageView;
}

void showSeparatorLines(const std::shared_ptr<ui::ImageView>& top,
                        const std::shared_ptr<ui::ImageView>& bottom, unsigned drawType);
