#pragma once
// A family member's portrait in a round image view: the stored picture, else the one at the member's
// address, fetched once: what arrives is kept by `keep` as a thumbnail whose longer side is 80 points.

#include <functional>
#include <memory>

#include "platform/foundation/Value.h"
#include "platform/ui/graphics/Image.h"

class MemberUser;

namespace ui {
class ImageView;
}

namespace member_portrait {

inline constexpr double kCornerRadius = 20;
inline constexpr double kThumbnailSide = 80;

// `keep` gets the thumbnail and the member's cloud user number (the load's data identifier).
using KeepPortrait = std::function<void(const ui::ImagePtr& thumbnail, const platform::Value& dataID)>;
void showPortrait(const std::shared_ptr<ui::ImageView>& view, const MemberUser& member, KeepPortrait keep);

}  // namespace member_portrait
