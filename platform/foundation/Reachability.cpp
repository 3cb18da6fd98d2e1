/*
 * Answers from a test override when one is set. Otherwise it lists the interfaces with getifaddrs
 * and reports reachable as soon as one of them is both up and running and has an IPv4 address.
 * connectionRequired is never set here. The override is a ProcessValue read and written only
 * through locked(), and a process reset clears it.
 */
#include "platform/foundation/Reachability.h"

#include <ifaddrs.h>
#include <net/if.h>
#include <sys/socket.h>

#include "platform/foundation/ProcessValue.h"

namespace platform {
namespace {

ProcessValue<std::optional<ReachabilityFlags>>& overrideFlags() {
  static ProcessValue<std::optional<ReachabilityFlags>> flags;
  return flags;
}

}  // namespace

std::optional<ReachabilityFlags> Reachability::flagsForDefaultRoute() {
  // The override is copied out under its lock, so the returned flags are independent of later
  // setOverride() calls.
  if (auto flags = overrideFlags().locked([](auto& kept) { return kept; })) return flags;
  ifaddrs* interfaces = nullptr;
  if (::getifaddrs(&interfaces) != 0) return std::nullopt;
  ReachabilityFlags flags;
  for (ifaddrs* i = interfaces; i; i = i->ifa_next) {
    bool up = (i->ifa_flags & IFF_UP) && (i->ifa_flags & IFF_RUNNING);
    // Entries without an address, or with another family such as IPv6, are skipped, so an
    // interface with only IPv6 does not count.
    if (up && i->ifa_addr && i->ifa_addr->sa_family == AF_INET) flags.reachable = true;
  }
  ::freeifaddrs(interfaces);
  return flags;
}

void Reachability::setOverride(std::optional<ReachabilityFlags> flags) {
  overrideFlags().locked([&](auto& kept) { kept = flags; });
}

}  // namespace platform
