#include "platform/net/KeptConnections.h"

#include "platform/foundation/BackgroundWork.h"

namespace net {
namespace {

// Each handle keeps at most this many idle connections (a redirect may lead to a second host).
constexpr long kConnectionsPerHandle = 2;

}  // namespace

TransferHandle::TransferHandle() : multi(curl_multi_init()), easy(curl_easy_init()) {
  curl_multi_setopt(multi, CURLMOPT_MAXCONNECTS, kConnectionsPerHandle);
}

TransferHandle::~TransferHandle() {
  curl_easy_cleanup(easy);
  curl_multi_cleanup(multi);
}

std::unique_ptr<TransferHandle> KeptConnections::take() {
  {
    std::lock_guard lock(mutex_);
    if (!idle_.empty()) {
      std::unique_ptr<TransferHandle> handle = std::move(idle_.back());
      idle_.pop_back();
      return handle;
    }
  }
  auto handle = std::make_unique<TransferHandle>();
  if (!handle->multi || !handle->easy) return nullptr;
  return handle;
}

void KeptConnections::giveBack(std::unique_ptr<TransferHandle> handle) {
  // Its options pointed into the finished transfer; its connections stay.
  curl_easy_reset(handle->easy);
  std::lock_guard lock(mutex_);
  // No more than can be busy at once: the transfers run on the background workers.
  if (idle_.size() < platform::kBackgroundWorkerLimit) idle_.push_back(std::move(handle));
}

void KeptConnections::closeAll() {
  std::lock_guard lock(mutex_);
  idle_.clear();
}

}  // namespace net
