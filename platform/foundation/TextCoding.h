#pragma once
// Base64 (RFC 4648) and percent-encoding.

#include <optional>
#include <string>
#include <string_view>

#include "platform/foundation/Value.h"

namespace platform {

std::string base64Encode(std::string_view bytes);
inline std::string base64Encode(const Data& bytes) {
  return base64Encode(std::string_view(reinterpret_cast<const char*>(bytes.data()), bytes.size()));
}
// Strict RFC 4648 with padding; nullopt for anything else.
std::optional<Data> base64Decode(std::string_view text);

// The RFC 3986 unreserved set: letters, digits, "-", ".", "_", "~".
inline constexpr std::string_view kUnreservedCharacters =
    "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789-._~";

// Escapes every byte outside `keep` as %XX (upper-case hexadecimal), UTF-8 bytes one by one.
std::string percentEncode(std::string_view text, std::string_view keep = kUnreservedCharacters);
// Decodes %XX sequences (and "+" as space when asked); nullopt for a broken escape.
std::optional<std::string> percentDecode(std::string_view text, bool plusIsSpace = false);

}  // namespace platform
