/*
 * Maps a draw type onto two line views: 0 shows the top, 1 the bottom, 2 both, and anything else
 * hides both. A null view is skipped.
 */
#include "family/cells/SeparatorLines.h"

#include "platform/ui/graphics/Image.h"
#include "platform/ui/views/ImageView.h"

namespace {

constexpr char kLinePicture[] = "灰线.png";

void showLine(const std::shared_ptr<ui::ImageView>& line, bool shown) {
  if (!line) return;
  // Hiding leaves any image already set in place.
  if (shown) line->setImage(ui::Image::named(kLinePicture));
  line->setHidden(!shown);
}

}  // namespace

void showSeparatorLines(const std::shared_ptr<ui::ImageView>& top,
                        const std::shared_ptr<ui::ImageView>& bottom, unsigned drawType) {
  showLine(top, drawType == 0 || drawType == 2);
  showLine(bottom, drawType == 1 || drawType == 2);
}
