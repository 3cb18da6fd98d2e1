/*
 * Runs the handshake cipher over byte buffers. toWords packs bytes into little-endian words, the
 * platform's XXTEA works on those words with a four-word key, and toBytes unpacks them, so the
 * output is always a whole number of words.
 */
#include "device/authentication/Encode.h"

#include <algorithm>
#include <vector>

#include "platform/foundation/Crypto.h"
#include "platform/foundation/Xxtea.h"

namespace {

std::vector<std::uint32_t> toWords(const platform::Data& bytes, std::size_t length) {
  length = std::min(length, bytes.size());
  // Five bytes give two words; the last holds the fifth byte in its low eight bits and zeros
  // above.
  std::vector<std::uint32_t> words((length + 3) / 4, 0);
  for (std::size_t i = 0; i < length; ++i)
    words[i / 4] |= static_cast<std::uint32_t>(bytes[i]) << (8 * (i % 4));
  return words;
}

platform::Data toBytes(const std::vector<std::uint32_t>& words) {
  platform::Data bytes;
  bytes.reserve(words.size() * 4);
  for (std::uint32_t word : words) {
    for (int shift = 0; shift < 32; shift += 8) bytes.push_back(static_cast<std::uint8_t>(word >> shift));
  }
  return bytes;
}

}  // namespace

platform::Data Encode::generateRandomNub(std::size_t count) const {
  platform::Data random = platform::randomBytes(count * 4);
  platform::Data out(count);
  for (std::size_t i = 0; i < count; ++i) {
    std::uint32_t word = 0;
    for (std::size_t b = 0; b < 4; ++b) word |= static_cast<std::uint32_t>(random[4 * i + b]) << (8 * b);
    // Four random bytes make each output byte; the remainder by 254, plus one, keeps every value
    // from 1 to 254, never 0 or 255.
    out[i] = static_cast<std::uint8_t>(word % 254 + 1);
  }
  return out;
}

platform::Data Encode::encode(const platform::Data& bytes, std::size_t length, const Key& key) const {
  std::vector<std::uint32_t> words = toWords(bytes, length);
  platform::xxteaEncrypt(words, key);
  return toBytes(words);
}

platform::Data Encode::decode(const platform::Data& bytes, std::size_t length, const Key& key) const {
  std::vector<std::uint32_t> words = toWords(bytes, length);
  platform::xxteaDecrypt(words, key);
  return toBytes(words);
}

Encode::Key Encode::uint8ConvertToUint32(const platform::Data& bytes) const {
  std::vector<std::uint32_t> words = toWords(bytes, 16);
  Key key{};
  // Fewer than 16 bytes give fewer words, and the remaining key words stay zero.
  std::copy_n(words.begin(), std::min<std::size_t>(words.size(), key.size()), key.begin());
  return key;
}

platform::Data Encode::generateKey(const Key& key, const std::string& commProcol) const {
  // A five-character text keeps its five characters, followed by eleven '0' characters; the 16
  // bytes are enciphered as four words.
  platform::Data block(16, '0');
  std::copy_n(commProcol.begin(), std::min<std::size_t>(commProcol.size(), block.size()), block.begin());
  return encode(block, block.size(), key);
}
