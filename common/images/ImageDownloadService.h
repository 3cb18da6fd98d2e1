#pragma once
// The image download-and-cache service: one download operation that answers from the memory cache, the
// disk cache (under caches/ImageCache) or the network. Completions run on the main thread; a memory hit
// answers at once, before downloadImage() returns. The caching service serves unless another is installed
// (tests install one that records calls).

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "common/images/ImageLoadError.h"
#include "common/images/ImageLoadOperation.h"
#include "platform/foundation/ServiceSlot.h"
#include "platform/ui/graphics/Image.h"

enum ImageCacheType { kImageCacheTypeNone = 0, kImageCacheTypeDisk = 1, kImageCacheTypeMemory = 2 };

// Option bits read by the image-view entry (the service passes them through).
inline constexpr unsigned kImageOptionDelayPlaceholder = 0x200;
inline constexpr unsigned kImageOptionAvoidAutoSetImage = 0x800;

using ImageLoadProgress = std::function<void(std::int64_t receivedBytes, std::int64_t expectedBytes)>;
// (image or nothing, error or nothing, cache type, finished, the URL); `finished` marks a load's last call.
using ImageLoadCompleted = std::function<void(ui::ImagePtr, const std::optional<ImageLoadError>&,
                                              int cacheType, bool finished, const std::string& url)>;

class ImageDownloadService
    : public platform::ServiceSlot<ImageDownloadService, platform::SlotDefault::MadeByService> {
 public:
  virtual ~ImageDownloadService() = default;

  virtual std::shared_ptr<ImageLoadOperation> downloadImage(const std::string& url, unsigned options,
                                                            ImageLoadProgress progress,
                                                            ImageLoadCompleted completed) = 0;

  // The caching service.
  static std::shared_ptr<ImageDownloadService> makeDefault();
};
