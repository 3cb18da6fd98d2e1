#pragma once
// The locale's own pattern for a set of date fields (a "skeleton" such as "j" for the preferred hour form or
// "yMMMd"), as the locale data defines it.

#include <string>

namespace platform {

// "" when the locale data has no pattern for the skeleton.
std::string bestDatePattern(const std::string& skeleton, const std::string& locale);

}  // namespace platform
