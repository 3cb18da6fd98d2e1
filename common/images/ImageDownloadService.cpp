/*
 * Supplies the caching service as the default image service.
 */
#include "common/images/ImageDownloadService.h"

#include "common/images/CachingImageDownloadService.h"

std::shared_ptr<ImageDownloadService> ImageDownloadService::makeDefault() {
  return std::make_shared<CachingImageDownloadService>();
}
