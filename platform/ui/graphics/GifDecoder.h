#pragma once
// Animated GIF files as a list of whole pictures: each frame drawn over what the earlier frames left (with
// their disposal: kept, cleared to transparent, or put back as before), with its delay and the file's loop
// count.

#include <filesystem>
#include <optional>
#include <vector>

#include "platform/ui/graphics/Image.h"

namespace ui {

struct GifAnimation {
  std::vector<ImagePtr> frames;
  // Seconds each frame stays; a delay the file leaves at 0 or 1 hundredth is read as a tenth of a second,
  // as browsers do.
  std::vector<double> delays;
  // How often the frames play; 0 for ever. A file without the looping extension plays once.
  int loopCount = 1;
};

// nullopt when the file cannot be read or holds no frame.
std::optional<GifAnimation> decodeGif(const std::filesystem::path& path);

}  // namespace ui
