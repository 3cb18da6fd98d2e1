/*
 * Keeps a process-wide set of the wake functions of live transfers. Stopping background work sets
 * the stopped flag and calls each wake, and a process reset clears the flag again.
 */
#include "platform/net/OpenTransfers.h"

#include <atomic>
#include <mutex>
#include <set>

#include "platform/foundation/BackgroundWork.h"
#include "platform/foundation/ProcessReset.h"

namespace net {
namespace {

struct Registry {
  std::mutex mutex;
  std::set<const std::function<void()>*> wakes;
  std::atomic<bool> stopped{false};
};

void stopAll(Registry& registry) {
  std::lock_guard lock(registry.mutex);
  registry.stopped = true;
  // The flag is set before any wake runs, so a woken transfer sees stopped() as true. The mutex is
  // held throughout, so a wake must not construct or destroy an OpenTransfer.
  for (const auto* wake : registry.wakes) (*wake)();
}

// Never destroyed: transfers may register until the process's last moment.
Registry& registry() {
  static Registry* made = [] {
    auto* registry = new Registry;
    platform::registerBackgroundWorkStop([registry] { stopAll(*registry); });
    platform::registerProcessReset([registry] { registry->stopped = false; });
    return registry;
  }();
  return *made;
}

}  // namespace

OpenTransfer::OpenTransfer(std::function<void()> wake) : wake_(std::move(wake)) {
  std::lock_guard lock(registry().mutex);
  // The key is the address of wake_. The class can be neither copied nor moved, so that address
  // stays valid until the destructor erases it under the same lock.
  registry().wakes.insert(&wake_);
}

OpenTransfer::~OpenTransfer() {
  std::lock_guard lock(registry().mutex);
  registry().wakes.erase(&wake_);
}

bool OpenTransfer::stopped() const {
  return registry().stopped;
}

}  // namespace net
