#pragma once
// The digest the cloud compares passwords and guest signatures by.

#include <string>

namespace cloudsim {

// MD5 of the text as 32 lower-case hexadecimal digits.
std::string md5Hex(const std::string& text);

}  // namespace cloudsim
