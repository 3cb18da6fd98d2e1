#pragma once
// Pictures of the application's resources laid out at half their pixel size, as the measuring views size
// them.

#include <memory>
#include <string>

#include "platform/ui/graphics/Image.h"
#include "platform/ui/views/ImageView.h"

// Half the picture's pixel width and height; zero without a picture.
ui::Size halfPixelSize(const ui::ImagePtr& image);
// An image view of the named picture, at `origin`, half the picture's pixel size.
std::shared_ptr<ui::ImageView> bundlePictureView(const std::string& name, ui::Point origin);
