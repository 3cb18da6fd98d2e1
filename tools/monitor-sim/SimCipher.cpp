/*
 * Implements XXTEA over platform::Data. wordsOf and bytesOf convert between bytes and
 * little-endian words, and mixed gives one word's update for a step. encipher and decipher run the
 * same cycles forward and backward, so each undoes the other under the same key.
 */
#include "tools/monitor-sim/SimCipher.h"

#include <vector>

namespace monitorsim {
namespace {

constexpr std::uint32_t kGoldenRatio = 0x9E3779B9;

std::vector<std::uint32_t> wordsOf(const platform::Data& block) {
  // A short last word is zero-padded, so 5 bytes give two words, and bytesOf hands back 8 bytes.
  std::vector<std::uint32_t> words((block.size() + 3) / 4);
  for (std::size_t i = 0; i < block.size(); ++i) words[i / 4] |= std::uint32_t{block[i]} << (i % 4 * 8);
  return words;
}

platform::Data bytesOf(const std::vector<std::uint32_t>& words) {
  platform::Data block(words.size() * 4);
  for (std::size_t i = 0; i < block.size(); ++i)
    block[i] = static_cast<std::uint8_t>(words[i / 4] >> (i % 4 * 8));
  return block;
}

// One cycle's mixing of word p with its neighbours: `before` is word p-1, `after` word p+1 (cyclically).
std::uint32_t mixed(std::uint32_t before, std::uint32_t after, std::uint32_t sum, std::size_t p,
                    const CipherKey& key) {
  const std::uint32_t keyWord = key[(p & 3) ^ ((sum >> 2) & 3)];
  return (((before >> 5) ^ (after << 2)) + ((after >> 3) ^ (before << 4))) ^
         ((sum ^ after) + (keyWord ^ before));
}

std::size_t cyclesFor(std::size_t n) {
  // Fewer words get more cycles: 2 words give 32 cycles and 4 words give 19.
  return 6 + 52 / n;
}

}  // namespace

CipherKey cipherKey(const platform::Data& sixteenBytes) {
  const std::vector<std::uint32_t> words = wordsOf(sixteenBytes);
  CipherKey key{};
  // Fewer than 16 bytes leave the last key words zero; bytes past the sixteenth are ignored.
  for (std::size_t i = 0; i < key.size() && i < words.size(); ++i) key[i] = words[i];
  return key;
}

platform::Data encipher(const platform::Data& block, const CipherKey& key) {
  std::vector<std::uint32_t> v = wordsOf(block);
  const std::size_t n = v.size();
  if (n < 2) return bytesOf(v);
  std::uint32_t sum = 0;
  for (std::size_t cycle = 0; cycle < cyclesFor(n); ++cycle) {
    sum += kGoldenRatio;
    for (std::size_t p = 0; p < n; ++p) {
      v[p] += mixed(v[(p + n - 1) % n], v[(p + 1) % n], sum, p, key);
    }
  }
  return bytesOf(v);
}

platform::Data decipher(const platform::Data& block, const CipherKey& key) {
  std::vector<std::uint32_t> v = wordsOf(block);
  const std::size_t n = v.size();
  if (n < 2) return bytesOf(v);
  // Starts from the sum encipher ended on: the cycle count times the constant, wrapping modulo
  // 2^32.
  std::uint32_t sum = static_cast<std::uint32_t>(cyclesFor(n)) * kGoldenRatio;
  for (std::size_t cycle = 0; cycle < cyclesFor(n); ++cycle) {
    // Runs p downwards so each step sees the same neighbour values as the enciphering step it
    // undoes.
    for (std::size_t p = n; p-- > 0;) {
      v[p] -= mixed(v[(p + n - 1) % n], v[(p + 1) % n], sum, p, key);
    }
    sum -= kGoldenRatio;
  }
  return bytesOf(v);
}

}  // namespace monitorsim
