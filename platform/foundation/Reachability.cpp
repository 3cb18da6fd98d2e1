#include "platform/foundation/Reachability.h"

#include <ifaddrs.h>
#include <net/if.h>
#include <sys/socket.h>

#include <mutex>

#include "platform/foundation/ProcessReset.h"

namespace platform {
namespace {

std::mutex overrideMutex;
std::optional<ReachabilityFlags> overrideFlags;

const bool registered = [] {
  registerProcessReset([] {
    std::lock_guard lock(overrideMutex);
    overrideFlags.reset();
  });
  return true;
}();

}  // namespace

std::optional<ReachabilityFlags> Reachability::flagsForDefaultRoute() {
  {
    std::lock_guard lock(overrideMutex);
    if (overrideFlags) return overrideFlags;
  }
  ifaddrs* interfaces = nullptr;
  if (::getifaddrs(&interfaces) != 0) return std::nullopt;
  ReachabilityFlags flags;
  for (ifaddrs* i = interfaces; i; i = i->ifa_next) {
    bool up = (i->ifa_flags & IFF_UP) && (i->ifa_flags & IFF_RUNNING);
    if (up && i->ifa_addr && i->ifa_addr->sa_family == AF_INET) flags.reachable = true;
  }
  ::freeifaddrs(interfaces);
  return flags;
}

void Reachability::setOverride(std::optional<ReachabilityFlags> flags) {
  std::lock_guard lock(overrideMutex);
  overrideFlags = flags;
}

}  // namespace platform
