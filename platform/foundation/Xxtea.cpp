/*
 * Enciphers and deciphers a block of words in place with XXTEA. Each round adds a constant to a
 * running sum, then updates every word from its two neighbours and a key word chosen by position
 * and by that sum. Decryption undoes the rounds in reverse order with the sum counting down.
 */
#include "platform/foundation/Xxtea.h"

namespace platform {
namespace {

constexpr std::uint32_t kDelta = 0x9E3779B9;

std::uint32_t mix(std::uint32_t y, std::uint32_t z, std::uint32_t sum, std::size_t p, std::uint32_t e,
                  const XxteaKey& key) {
  return (((z >> 5) ^ (y << 2)) + ((y >> 3) ^ (z << 4))) ^ ((sum ^ y) + (key[(p & 3) ^ e] ^ z));
}

}  // namespace

void xxteaEncrypt(std::span<std::uint32_t> v, const XxteaKey& key) {
  const std::size_t n = v.size();
  if (n < 2) return;
  // Fewer words get more rounds: 2 words give 6 + 26 = 32 rounds, and 53 or more words give 6.
  std::uint32_t rounds = 6 + 52 / static_cast<std::uint32_t>(n);
  std::uint32_t sum = 0;
  std::uint32_t z = v[n - 1];
  while (rounds-- > 0) {
    sum += kDelta;
    std::uint32_t e = (sum >> 2) & 3;
    std::size_t p = 0;
    for (; p < n - 1; ++p) {
      std::uint32_t y = v[p + 1];
      z = v[p] += mix(y, z, sum, p, e, key);
    }
    std::uint32_t y = v[0];
    z = v[n - 1] += mix(y, z, sum, p, e, key);
  }
}

void xxteaDecrypt(std::span<std::uint32_t> v, const XxteaKey& key) {
  const std::size_t n = v.size();
  if (n < 2) return;
  std::uint32_t rounds = 6 + 52 / static_cast<std::uint32_t>(n);
  // Starts from the sum the last encryption round reached. The uint32 product wraps just as the
  // repeated additions did.
  std::uint32_t sum = rounds * kDelta;
  std::uint32_t y = v[0];
  while (rounds-- > 0) {
    std::uint32_t e = (sum >> 2) & 3;
    std::size_t p = n - 1;
    for (; p > 0; --p) {
      std::uint32_t z = v[p - 1];
      y = v[p] -= mix(y, z, sum, p, e, key);
    }
    std::uint32_t z = v[n - 1];
    y = v[0] -= mix(y, z, sum, p, e, key);
    sum -= kDelta;
  }
}

}  // namespace platform
