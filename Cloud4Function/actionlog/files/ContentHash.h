#pragma once
// A 64-bit hash of bytes that stays the same across builds and machines, since files keep it: the journal of
// a pending-upload file checks its records with it and names the entries it builds on by it.

#include <cstdint>
#include <string_view>

std::uint64_t contentHash(std::string_view bytes);

// The entries of a queue in their order, told apart by their number and the hashes of their bytes.
struct QueueDigest {
  std::uint64_t count = 0;
  std::uint64_t hash = 0x6e7851756575ULL;

  void add(std::uint64_t entryHash);
  bool operator==(const QueueDigest&) const = default;
};
