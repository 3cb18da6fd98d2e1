#pragma once
// The digests the cloud compares passwords and guest signatures by, and the one a signed OAuth request
// carries.

#include <string>

namespace cloudsim {

// MD5 of the text as 32 lower-case hexadecimal digits.
std::string md5Hex(const std::string& text);
// HMAC-SHA1 of the text under the key, in Base64.
std::string hmacSha1Base64(const std::string& key, const std::string& text);

}  // namespace cloudsim
