#pragma once
// The Corrected Block TEA cipher (XXTEA) over whole little-endian 32-bit words, enciphered in place. A block
// of fewer than two words is left as it is.

#include <array>
#include <cstdint>
#include <span>

namespace platform {

using XxteaKey = std::array<std::uint32_t, 4>;

void xxteaEncrypt(std::span<std::uint32_t> words, const XxteaKey& key);
void xxteaDecrypt(std::span<std::uint32_t> words, const XxteaKey& key);

}  // namespace platform
