/*
 * Hashes bytes eight at a time, each word read little-endian and mixed into a running value seeded
 * from the length, then scrambled by a final mix. QueueDigest folds entry hashes into one value in
 * their order, with the same final mix.
 */
#include "Cloud4Function/actionlog/files/ContentHash.h"

#include <bit>
#include <cstring>

namespace {

constexpr std::uint64_t kMultiplier = 0x9E3779B97F4A7C15ULL;
constexpr std::uint64_t kWordMultiplier = 0xC2B2AE3D27D4EB4FULL;

std::uint64_t finalMix(std::uint64_t h) {
  h ^= h >> 33;
  h *= 0xFF51AFD7ED558CCDULL;
  h ^= h >> 33;
  h *= 0xC4CEB9FE1A85EC53ULL;
  h ^= h >> 33;
  return h;
}

// Eight bytes read as a little-endian number, whatever the machine's order.
std::uint64_t littleEndianWord(const char* bytes, std::size_t count) {
  std::uint64_t word = 0;
  std::memcpy(&word, bytes, count);
  if constexpr (std::endian::native == std::endian::big) word = __builtin_bswap64(word);
  return word;
}

}  // namespace

std::uint64_t contentHash(std::string_view bytes) {
  // The length seeds the hash because a short tail is zero-padded: "ab" and "ab\0" give the same
  // last word and differ only in this seed.
  std::uint64_t h = bytes.size() * kMultiplier;
  std::size_t at = 0;
  for (; at + 8 <= bytes.size(); at += 8)
    h = std::rotl(h ^ (littleEndianWord(bytes.data() + at, 8) * kWordMultiplier), 29) * kMultiplier;
  // The last 1 to 7 bytes fill the low end of a zeroed word. For 11 bytes, that is one full word
  // at 0, then 3 bytes at 8.
  if (at < bytes.size())
    h = std::rotl(h ^ (littleEndianWord(bytes.data() + at, bytes.size() - at) * kWordMultiplier), 29) *
        kMultiplier;
  return finalMix(h);
}

void QueueDigest::add(std::uint64_t entryHash) {
  ++count;
  // Multiplying before adding makes order count: entries A then B give another hash than B then A.
  hash = finalMix(hash * kMultiplier + entryHash);
}
