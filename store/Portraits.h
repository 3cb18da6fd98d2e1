#pragma once
// The default portrait of an account and the scaling the profile and photo code share.

#include <optional>

#include "platform/foundation/Value.h"
#include "platform/ui/graphics/Image.h"

namespace portraits {

inline constexpr const char* kDefaultPortrait = "默认头像.png";
inline constexpr double kThumbnailSide = 128;

// The image redrawn so that its longer side is `side` points (scale 1).
ui::ImagePtr scaledToLongerSide(const ui::ImagePtr& image, double side);
// The default portrait as PNG, at its own size or scaled to a longer side of 128.
std::optional<platform::Data> defaultPortraitPng(bool thumbnail);

}  // namespace portraits
