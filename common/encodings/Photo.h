#pragma once
// Pictures as text for request bodies (PNG, then Base64) and back, and small picture helpers.

#include <optional>
#include <string>
#include <string_view>

#include "platform/foundation/Value.h"
#include "platform/ui/graphics/Image.h"

class Photo {
 public:
  // Base64 of the picture's PNG form; nullopt without a picture or a PNG form.
  static std::optional<std::string> image2String(const ui::ImagePtr& image);
  static ui::ImagePtr string2Image(std::string_view base64);
  // The picture drawn over a bitmap of `size` (whole pixels) clipped to corners of radius 10.
  static ui::ImagePtr createRoundedRectImage(const ui::ImagePtr& image, ui::Size size);
  // The picture scaled to cover width x height along one side, then the centred part of that size
  // (clipped to the scaled picture).
  static ui::ImagePtr scaleImage(const ui::ImagePtr& image, int width, int height);
  // The same on picture bytes, as JPEG at full quality.
  static std::optional<platform::Data> scaleData(const platform::Data& data, int width, int height);
};
