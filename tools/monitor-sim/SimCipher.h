#pragma once
// The simulated devices' own copy of the handshake cipher, the Corrected Block TEA (XXTEA), written from the
// published algorithm and kept apart from the application's, so that a fault in either shows in the tests.
// Blocks are bytes read as little-endian 32-bit words (a short last word padded with zeros); a block of
// fewer than two words comes back unchanged.

#include <array>
#include <cstdint>

#include "platform/foundation/Value.h"

namespace monitorsim {

using CipherKey = std::array<std::uint32_t, 4>;

platform::Data encipher(const platform::Data& block, const CipherKey& key);
platform::Data decipher(const platform::Data& block, const CipherKey& key);
// Four little-endian words from 16 bytes, as a key.
CipherKey cipherKey(const platform::Data& sixteenBytes);

}  // namespace monitorsim
