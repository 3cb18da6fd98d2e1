/*
 * Hands the decoded image to Photo::image2String and turns an empty answer into the empty text.
 */
#include "Cloud4Function/actionlog/records/PortraitText.h"

#include "common/encodings/Photo.h"
#include "platform/ui/graphics/Image.h"

std::string portraitText(const platform::Data& imageData) {
  return Photo::image2String(ui::Image::fromData(imageData)).value_or("");
}
