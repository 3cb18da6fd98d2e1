#pragma once
// Whether a route to other hosts exists, as the phone's reachability service answers for the all-zero
// address: reachable when an IPv4 interface is up and running. Loopback counts, because this application's
// cloud may be served on loopback. Tests set the answer they need.

#include <optional>

namespace platform {

struct ReachabilityFlags {
  bool reachable = false;
  bool connectionRequired = false;
};

class Reachability {
 public:
  // nullopt when the interfaces cannot be read.
  static std::optional<ReachabilityFlags> flagsForDefaultRoute();
  // Replaces the answer until cleared with nullopt (also cleared by a process reset).
  static void setOverride(std::optional<ReachabilityFlags> flags);
};

}  // namespace platform
