/*
 * Holds the one installed services object behind a mutex. setShared replaces it, and a null
 * pointer clears it; shared hands out a shared_ptr copy.
 */
#include "common/units/CurrentUserServices.h"

#include <mutex>

namespace {

std::mutex gMutex;
std::shared_ptr<CurrentUserServices> gShared;

}  // namespace

void CurrentUserServices::setShared(std::shared_ptr<CurrentUserServices> services) {
  std::lock_guard lock(gMutex);
  gShared = std::move(services);
}

std::shared_ptr<CurrentUserServices> CurrentUserServices::shared() {
  std::lock_guard lock(gMutex);
  return gShared;
}
