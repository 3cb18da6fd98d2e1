#include "common/images/ImageDownloadService.h"

#include "common/images/CachingImageDownloadService.h"

std::shared_ptr<ImageDownloadService> ImageDownloadService::makeStandIn() {
  return std::make_shared<CachingImageDownloadService>();
}
