/*
 * Keeps two process-wide atomic tallies. transferCounts loads them one after the other, so the
 * pair is not one snapshot.
 */
#include "platform/net/TransferCounts.h"

#include <atomic>

namespace net {
namespace {

std::atomic<std::uint64_t> transfers{0};
std::atomic<std::uint64_t> connections{0};

}  // namespace

TransferCounts transferCounts() {
  return {transfers.load(), connections.load()};
}

void countTransfer(long newConnections) {
  ++transfers;
  if (newConnections > 0) connections += static_cast<std::uint64_t>(newConnections);
}

}  // namespace net
