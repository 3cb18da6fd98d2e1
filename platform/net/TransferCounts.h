#pragma once
// How many transfers the process made and how many connections they opened, for the benchmarks and tests
// that show connections being used again.

#include <cstdint>

namespace net {

struct TransferCounts {
  std::uint64_t transfers = 0;
  std::uint64_t connections = 0;
};

TransferCounts transferCounts();
void countTransfer(long newConnections);

}  // namespace net
