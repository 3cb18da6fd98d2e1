#pragma once
// The image service of the application: memory cache, then the disk cache, then a download over HTTP(S),
// on a few background queues so that one slow picture does not hold up a list. Only pictures that decode
// are kept. A cancelled load calls nothing more; its transfer is aborted.

#include <atomic>
#include <memory>

#include "common/images/ImageDownloadService.h"
#include "common/images/ImageMemoryCache.h"

class CachingImageDownloadService : public ImageDownloadService {
 public:
  CachingImageDownloadService();

  std::shared_ptr<ImageLoadOperation> downloadImage(const std::string& url, unsigned options,
                                                    ImageLoadProgress progress,
                                                    ImageLoadCompleted completed) override;

 private:
  class Load;
  // Background half: the disk cache, then the network; `finish` runs on the main queue.
  static void fetch(const std::shared_ptr<Load>& load, const std::shared_ptr<ImageMemoryCache>& memory);

  std::shared_ptr<ImageMemoryCache> memory_;
  std::atomic<unsigned> nextQueue_{0};
};
