/*
 * Converts pictures to and from Base64 text by way of PNG bytes, and redraws pictures into new
 * bitmaps: one clipped to rounded corners, one scaled and centre-cropped. Each drawing helper
 * renders into an ImageContext at scale 1 and takes the finished picture from it. scaleData wraps
 * scaleImage with decoding on the way in and JPEG output on the way out.
 */
#include "common/encodings/Photo.h"

#include "common/encodings/Base64Encoding.h"
#include "platform/ui/graphics/ImageContext.h"

std::optional<std::string> Photo::image2String(const ui::ImagePtr& image) {
  if (!image) return std::nullopt;
  std::optional<platform::Data> png = image->pngData();
  if (!png) return std::nullopt;
  return base64Encoding(*png);
}

ui::ImagePtr Photo::string2Image(std::string_view base64) {
  // Undecodable text and bytes that are no picture both end as nullptr.
  std::optional<platform::Data> data = dataWithBase64EncodedString(base64);
  return data ? ui::Image::fromData(*data) : nullptr;
}

ui::ImagePtr Photo::createRoundedRectImage(const ui::ImagePtr& image, ui::Size size) {
  if (!image) return nullptr;
  // Sizes are truncated to whole pixels, so a side below 1 gives an empty rect and no picture.
  ui::Rect bounds(0, 0, static_cast<int>(size.width), static_cast<int>(size.height));
  if (bounds.isEmpty()) return nullptr;
  ui::ImageContext context(bounds.size, false, 1);
  ui::GraphicsContext& graphics = context.graphics();
  graphics.beginPath();
  graphics.addRoundedRect(bounds, 10);
  graphics.clipToPath();
  graphics.drawImage(*image, bounds);
  return context.makeImage();
}

// The first side that differs from the target (smaller sides first) is scaled to it; the other side follows
// the picture's proportions and its overflow is cut off equally at both ends.
ui::ImagePtr Photo::scaleImage(const ui::ImagePtr& image, int width, int height) {
  if (!image || width <= 0 || height <= 0) return nullptr;
  const double w = image->size().width;
  const double h = image->size().height;
  if (w <= 0 || h <= 0) return nullptr;
  enum class Fit { Width, Height, Both };
  // Example: a 50x100 picture for a 100x100 target picks Width, because 50 < 100 is the first test
  // that holds.
  Fit fit = w < width    ? Fit::Width
            : h < height ? Fit::Height
            : w > width  ? Fit::Width
            : h > height ? Fit::Height
                         : Fit::Both;
  int scaledWidth = width, scaledHeight = height, offsetX = 0, offsetY = 0;
  if (fit == Fit::Width) {
    // In that example the height becomes 100*100/50 = 200 and offsetY becomes (200-100)/2 = 50, so
    // rows 50 to 149 of the scaled picture are kept.
    scaledHeight = static_cast<int>(h * width / w);
    offsetY = (scaledHeight - height) / 2;
  } else if (fit == Fit::Height) {
    scaledWidth = static_cast<int>(w * height / h);
    offsetX = (scaledWidth - width) / 2;
  }
  // Stops when a very lopsided picture truncates the computed side to zero.
  if (scaledWidth <= 0 || scaledHeight <= 0) return nullptr;
  ui::ImageContext context(ui::Size{double(scaledWidth), double(scaledHeight)}, false, 1);
  context.graphics().drawImage(*image, ui::Rect(0, 0, scaledWidth, scaledHeight));
  return context.makeImage()->cropped(ui::Rect(offsetX, offsetY, width, height));
}

std::optional<platform::Data> Photo::scaleData(const platform::Data& data, int width, int height) {
  ui::ImagePtr scaled = scaleImage(ui::Image::fromData(data), width, height);
  if (!scaled) return std::nullopt;
  // A null result from decoding or scaling gives nullopt; otherwise the JPEG is written at full
  // quality.
  return scaled->jpegData(1.0);
}
