#pragma once
// Reads the codes in a picture (zbar), by their top edge, then their left edge: the topmost first.

#include <vector>

#include "platform/camera/MetadataObject.h"
#include "platform/ui/graphics/Image.h"

namespace camera {

std::vector<MetadataObject> readCodes(const ui::Image& picture);

}  // namespace camera
