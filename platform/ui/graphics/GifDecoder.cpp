/*
 * Decodes a whole GIF with giflib, then draws each frame onto one shared canvas and copies the
 * canvas into a cairo image for that frame. The frame's graphics control block gives its delay,
 * transparent index and disposal. Disposal is applied after the copy is taken, so it only changes
 * what later frames are drawn over. The loop count is read from the first image's extension blocks
 * only.
 */
#include "platform/ui/graphics/GifDecoder.h"

#include <cairo.h>
#include <gif_lib.h>

#include <cstring>
#include <memory>

#include "platform/foundation/Log.h"

namespace ui {
namespace {

constexpr double kDefaultDelay = 0.1;

// Deleter for unique_ptr, so the giflib handle is closed on every return path.
struct GifCloser {
  void operator()(GifFileType* gif) const {
    int error = 0;
    DGifCloseFile(gif, &error);
  }
};

// The NETSCAPE2.0 application extension carries the loop count (0: for ever).
std::optional<int> loopCountOf(const SavedImage& image) {
  // The count sits in the sub-block right after the application block, so the loop scans pairs of
  // neighbouring blocks.
  for (int i = 0; i + 1 < image.ExtensionBlockCount; ++i) {
    const ExtensionBlock& block = image.ExtensionBlocks[i];
    const ExtensionBlock& next = image.ExtensionBlocks[i + 1];
    if (block.Function == APPLICATION_EXT_FUNC_CODE && block.ByteCount == 11 &&
        std::memcmp(block.Bytes, "NETSCAPE2.0", 11) == 0 && next.ByteCount >= 3 && next.Bytes[0] == 1) {
      // A little-endian 16-bit count: the sub-block 01 0A 00 gives 10.
      return next.Bytes[1] | (next.Bytes[2] << 8);
    }
  }
  return std::nullopt;
}

}  // namespace

std::optional<GifAnimation> decodeGif(const std::filesystem::path& path) {
  int error = 0;
  std::unique_ptr<GifFileType, GifCloser> gif(DGifOpenFileName(path.c_str(), &error));
  if (!gif || DGifSlurp(gif.get()) != GIF_OK || gif->ImageCount < 1 || gif->SWidth <= 0 ||
      gif->SHeight <= 0) {
    platform::logError("ui: cannot read the GIF file " + path.string());
    return std::nullopt;
  }
  const int width = gif->SWidth, height = gif->SHeight;
  // The canvas the frames are drawn on, as premultiplied ARGB words.
  std::vector<std::uint32_t> canvas(static_cast<std::size_t>(width) * height, 0);
  GifAnimation animation;
  animation.loopCount = loopCountOf(gif->SavedImages[0]).value_or(1);

  for (int index = 0; index < gif->ImageCount; ++index) {
    const SavedImage& image = gif->SavedImages[index];
    GraphicsControlBlock control{DISPOSAL_UNSPECIFIED, false, 0, NO_TRANSPARENT_COLOR};
    DGifSavedExtensionToGCB(gif.get(), index, &control);
    const ColorMapObject* colors = image.ImageDesc.ColorMap ? image.ImageDesc.ColorMap : gif->SColorMap;
    std::vector<std::uint32_t> before;
    // Saved before drawing, since this frame's pixels are to be undone after its picture is taken.
    if (control.DisposalMode == DISPOSE_PREVIOUS) before = canvas;

    const GifImageDesc& desc = image.ImageDesc;
    for (int y = 0; y < desc.Height; ++y) {
      for (int x = 0; x < desc.Width; ++x) {
        int cx = desc.Left + x, cy = desc.Top + y;
        if (cx < 0 || cy < 0 || cx >= width || cy >= height) continue;
        int colorIndex = image.RasterBits[y * desc.Width + x];
        // Transparent indices and indices outside the palette leave the pixel as earlier frames
        // left it.
        if (colorIndex == control.TransparentColor || !colors || colorIndex >= colors->ColorCount) continue;
        const GifColorType& c = colors->Colors[colorIndex];
        // Every drawn pixel is fully opaque, so its word needs no premultiplying.
        canvas[static_cast<std::size_t>(cy) * width + cx] =
            0xFF000000u | (c.Red << 16) | (c.Green << 8) | c.Blue;
      }
    }

    cairo_surface_t* surface = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, width, height);
    unsigned char* data = cairo_image_surface_get_data(surface);
    int stride = cairo_image_surface_get_stride(surface);
    for (int y = 0; y < height; ++y) {
      // Copied row by row because cairo's stride may be wider than width times 4 bytes.
      std::memcpy(data + static_cast<std::size_t>(y) * stride, &canvas[static_cast<std::size_t>(y) * width],
                  static_cast<std::size_t>(width) * 4);
    }
    cairo_surface_mark_dirty(surface);
    animation.frames.push_back(Image::fromSurface(surface, 1, path.filename().string()));
    // DelayTime counts hundredths of a second, so 5 gives 0.05 seconds.
    animation.delays.push_back(control.DelayTime > 1 ? control.DelayTime / 100.0 : kDefaultDelay);

    if (control.DisposalMode == DISPOSE_BACKGROUND) {
      // Only the frame's own rectangle, clipped to the canvas, is cleared to transparent.
      for (int y = std::max(0, desc.Top); y < std::min(height, desc.Top + desc.Height); ++y) {
        for (int x = std::max(0, desc.Left); x < std::min(width, desc.Left + desc.Width); ++x) {
          canvas[static_cast<std::size_t>(y) * width + x] = 0;
        }
      }
    } else if (control.DisposalMode == DISPOSE_PREVIOUS) {
      canvas = std::move(before);
    }
  }
  return animation;
}

}  // namespace ui
