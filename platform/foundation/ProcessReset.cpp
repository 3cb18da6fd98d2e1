/*
 * Keeps reset callbacks in a function-static vector behind a mutex and never removes one.
 * runProcessResets() copies the list under the lock and calls the copies outside it, in
 * registration order.
 */
#include "platform/foundation/ProcessReset.h"

#include <mutex>
#include <vector>

namespace platform {
namespace {

std::mutex gMutex;
std::vector<std::function<void()>>& resets() {
  static std::vector<std::function<void()>> all;
  return all;
}

}  // namespace

void registerProcessReset(std::function<void()> reset) {
  std::lock_guard lock(gMutex);
  resets().push_back(std::move(reset));
}

void runProcessResets() {
  std::vector<std::function<void()>> copy;
  {
    std::lock_guard lock(gMutex);
    // Working on a copy lets a reset register another callback (a ProcessValue made on first use)
    // without deadlocking; that new callback runs only at the next reset.
    copy = resets();
  }
  for (auto& reset : copy) reset();
}

}  // namespace platform
