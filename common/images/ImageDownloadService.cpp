#include "common/images/ImageDownloadService.h"

#include <mutex>

#include "common/images/CachingImageDownloadService.h"
#include "platform/foundation/ProcessReset.h"

namespace {

struct SharedService {
  std::mutex mutex;
  std::shared_ptr<ImageDownloadService> service;
};

SharedService& sharedService() {
  static SharedService* shared = [] {
    auto* made = new SharedService;
    platform::registerProcessReset([made] {
      std::lock_guard lock(made->mutex);
      made->service.reset();
    });
    return made;
  }();
  return *shared;
}

}  // namespace

std::shared_ptr<ImageDownloadService> ImageDownloadService::shared() {
  SharedService& shared = sharedService();
  std::lock_guard lock(shared.mutex);
  if (!shared.service) shared.service = std::make_shared<CachingImageDownloadService>();
  return shared.service;
}

void ImageDownloadService::setShared(std::shared_ptr<ImageDownloadService> service) {
  SharedService& shared = sharedService();
  std::lock_guard lock(shared.mutex);
  shared.service = std::move(service);
}
