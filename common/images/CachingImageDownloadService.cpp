/*
 * Implements the image service in two halves. downloadImage answers a memory-cache hit on the
 * caller's thread and otherwise posts a Load to one of four serial queues, taken in turn. fetch
 * then tries the disk cache and then an HTTP GET, and hands an Outcome back to the main queue,
 * where the memory cache is filled and the callbacks run. The Load is shared by the caller, the
 * queue task and the main-queue task, and its cancelled flag is checked at each hand-off.
 */
#include "common/images/CachingImageDownloadService.h"

#include "common/images/ImageDiskCache.h"
#include "platform/foundation/RunLoop.h"
#include "platform/foundation/SerialQueue.h"
#include "platform/net/HttpClient.h"

namespace {

constexpr unsigned kQueueCount = 4;
// 48 MiB of decoded pixels for the memory cache.
constexpr std::size_t kMemoryBudgetBytes = 48u << 20;

// Pictures named "@2x" are drawn at twice the pixel density, as the phone's resources are.
double scaleForURL(const std::string& url) {
  return url.find("@2x.") != std::string::npos ? 2 : 1;
}

ImageLoadError transportError(const net::HttpError& error) {
  // Kinds without a code of their own report -1005, the connection-lost code.
  int code = -1005;
  switch (error.kind) {
    case net::HttpErrorKind::NoConnection:
      code = -1009;
      break;
    case net::HttpErrorKind::TimedOut:
      code = -1001;
      break;
    case net::HttpErrorKind::SecureConnectionFailed:
      code = -1200;
      break;
    case net::HttpErrorKind::BadUrl:
      code = -1000;
      break;
    default:
      break;
  }
  return ImageLoadError{kImageLoadErrorDomain, code, error.message};
}

struct Outcome {
  ui::ImagePtr image;
  std::optional<ImageLoadError> error;
  int cacheType = kImageCacheTypeNone;
  std::int64_t downloadedBytes = 0;
};

}  // namespace

class CachingImageDownloadService::Load : public ImageLoadOperation {
 public:
  Load(std::string url, ImageLoadProgress progress, ImageLoadCompleted completed)
      : url(std::move(url)), progress(std::move(progress)), completed(std::move(completed)) {}

  // Also aborts the transfer, so a fetch waiting in perform() gets a Cancelled error and ends
  // quietly.
  void cancel() override {
    cancelled = true;
    transfer.cancel();
  }

  const std::string url;
  const ImageLoadProgress progress;
  const ImageLoadCompleted completed;
  net::HttpTask transfer;
  std::atomic<bool> cancelled{false};
};

CachingImageDownloadService::CachingImageDownloadService()
    : memory_(std::make_shared<ImageMemoryCache>(kMemoryBudgetBytes)) {}

std::shared_ptr<ImageLoadOperation> CachingImageDownloadService::downloadImage(const std::string& url,
                                                                               unsigned,
                                                                               ImageLoadProgress progress,
                                                                               ImageLoadCompleted completed) {
  auto load = std::make_shared<Load>(url, std::move(progress), std::move(completed));
  if (ui::ImagePtr image = memory_->image(url)) {
    // A memory hit completes synchronously with finished set to true, before the Load is returned
    // to the caller.
    if (load->completed) load->completed(image, std::nullopt, kImageCacheTypeMemory, true, url);
    return load;
  }
  // Round-robin over the queues: the fifth load goes back to queue 0, and the counter wrapping
  // around is harmless to the modulo.
  unsigned index = nextQueue_++ % kQueueCount;
  platform::SerialQueue::named("common.images." + std::to_string(index)).async([load, memory = memory_] {
    fetch(load, memory);
  });
  return load;
}

void CachingImageDownloadService::fetch(const std::shared_ptr<Load>& load,
                                        const std::shared_ptr<ImageMemoryCache>& memory) {
  if (load->cancelled) return;
  Outcome outcome;
  if (auto cached = ImageDiskCache::dataForURL(load->url)) {
    outcome.image = ui::Image::fromData(*cached, scaleForURL(load->url));
    // A disk file that no longer decodes is deleted, and the load falls through to the network.
    if (outcome.image)
      outcome.cacheType = kImageCacheTypeDisk;
    else
      ImageDiskCache::remove(load->url);
  }
  if (!outcome.image) {
    net::HttpResult result =
        net::HttpClient::shared().perform(net::HttpRequest::get(load->url), &load->transfer);
    if (result.error) {
      // A cancelled transfer reports nothing, in keeping with cancel().
      if (result.error->kind == net::HttpErrorKind::Cancelled) return;
      outcome.error = transportError(*result.error);
    } else if (result.response->status < 200 || result.response->status > 299) {
      long status = result.response->status;
      outcome.error = ImageLoadError{kImageLoadErrorDomain, static_cast<int>(status),
                                     "HTTP status " + std::to_string(status)};
    } else {
      const std::string& body = result.response->body;
      platform::Data bytes(body.begin(), body.end());
      outcome.image = ui::Image::fromData(bytes, scaleForURL(load->url));
      if (outcome.image) {
        // Only bytes that decoded are written to disk, so a download that is no picture never
        // enters the disk cache.
        ImageDiskCache::store(load->url, bytes);
        outcome.downloadedBytes = static_cast<std::int64_t>(bytes.size());
      } else {
        outcome.error = ImageLoadError{kImageLoadErrorDomain, -2, "The downloaded data is not a picture"};
      }
    }
  }
  // The memory cache is filled here on the main queue, not on the background queue.
  platform::dispatchMain([load, memory, outcome = std::move(outcome)] {
    // Checked again because cancel() may arrive while the outcome is on its way to the main queue.
    if (load->cancelled) return;
    if (outcome.image) memory->store(load->url, outcome.image);
    // Progress is reported once, with received equal to expected, and only after a network
    // download.
    if (outcome.downloadedBytes > 0 && load->progress)
      load->progress(outcome.downloadedBytes, outcome.downloadedBytes);
    if (load->completed) load->completed(outcome.image, outcome.error, outcome.cacheType, true, load->url);
  });
}
