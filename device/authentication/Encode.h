#pragma once
// The cipher of the device handshake (XXTEA) on byte buffers, and the handshake's random challenges.

#include <array>
#include <cstdint>
#include <string>

#include "platform/foundation/Value.h"

class Encode {
 public:
  using Key = std::array<std::uint32_t, 4>;

  // `count` bytes from the system's cryptographic generator, each mapped into 1 .. 254.
  platform::Data generateRandomNub(std::size_t count) const;
  // The first `length` bytes, copied into zeroed little-endian words (rounded up to whole words) and
  // enciphered when there are at least two words; the words come back as bytes.
  platform::Data encode(const platform::Data& bytes, std::size_t length, const Key& key) const;
  platform::Data decode(const platform::Data& bytes, std::size_t length, const Key& key) const;
  // Four little-endian words from 16 bytes (missing bytes count as zero).
  Key uint8ConvertToUint32(const platform::Data& bytes) const;
  // The text cut to 16 characters over 16 bytes of "0", enciphered.
  platform::Data generateKey(const Key& key, const std::string& commProcol) const;
};
