#pragma once
// Reading numbers from the start of a text the way the phone's string class does: leading white space is
// skipped, then an optional sign and digits; a text that does not start with a number reads as 0.

#include <cstdint>
#include <string_view>

namespace platform {

// Saturates at the 64-bit limits.
std::int64_t readLeadingInteger(std::string_view text);
// Saturates at the 32-bit limits, as the phone's intValue does.
int readLeadingInt(std::string_view text);
double readLeadingDouble(std::string_view text);
// YES for a leading "Y", "y", "T", "t" or a digit 1-9 (after white space, a sign and zeros).
bool readLeadingBool(std::string_view text);

}  // namespace platform
