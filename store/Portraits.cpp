/*
 * Shared image helpers: proportional scaling to a longer side, the default portrait as PNG, and
 * the two portrait methods of NXUserDatabaseControllerYQ.
 */
#include "store/Portraits.h"

#include <algorithm>

#include "store/NXUserDatabaseControllerYQ.h"

namespace portraits {

ui::ImagePtr scaledToLongerSide(const ui::ImagePtr& image, double side) {
  if (!image) return nullptr;
  ui::Size size = image->size();
  double longer = std::max(size.width, size.height);
  // A null or zero-sized image gives null instead of a division by zero. Example: 300×200 with
  // side 128 gives factor 0.4267 and a size of 128×85.3.
  if (longer <= 0) return nullptr;
  double factor = side / longer;
  return NXUserDatabaseControllerYQ::getThumbnails(image, {size.width * factor, size.height * factor});
}

std::optional<platform::Data> defaultPortraitPng(bool thumbnail) {
  ui::ImagePtr image = ui::Image::named(kDefaultPortrait);
  if (thumbnail) image = scaledToLongerSide(image, kThumbnailSide);
  if (!image) return std::nullopt;
  return image->pngData();
}

}  // namespace portraits

ui::ImagePtr NXUserDatabaseControllerYQ::getPhotoOfUser(const std::optional<platform::Data>& portrait, int) {
  // Data of 1024 bytes or fewer is treated as no portrait at all.
  if (portrait && portrait->size() > 1024) return ui::Image::fromData(*portrait);
  return ui::Image::named(portraits::kDefaultPortrait);
}

ui::ImagePtr NXUserDatabaseControllerYQ::getThumbnails(const ui::ImagePtr& image, ui::Size size) {
  return image ? image->resized(size, 1) : nullptr;
}
