#pragma once
// Digests, random bytes and identifiers.

#include <string>
#include <string_view>

#include "platform/foundation/Value.h"

namespace platform {

// 32 lower-case hexadecimal digits.
std::string md5Hex(std::string_view bytes);
Data sha1(std::string_view bytes);
Data hmacSha1(std::string_view key, std::string_view message);
std::string hexLower(const Data& bytes);

// Bytes from the operating system's cryptographic generator.
Data randomBytes(std::size_t count);
// "E621E1F8-C36C-495A-93FC-0C247A3E6E5F": a random (version 4) UUID in upper case.
std::string uuidString();

}  // namespace platform
