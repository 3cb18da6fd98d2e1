#include "platform/ui/frontend/FrameHandoff.h"

#include <vector>

namespace ui {

bool presentChanges(ScreenPicture& picture, DesktopWindow& window) {
  std::vector<WindowRect> changed;
  for (const PixelRect& rect : picture.update()) changed.push_back({rect.x, rect.y, rect.width, rect.height});
  if (changed.empty()) return false;
  if (window.present({picture.pixels(), picture.width(), picture.height(), picture.stride()}, changed))
    return true;
  picture.redrawAll();
  return false;
}

}  // namespace ui
