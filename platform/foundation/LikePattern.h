#pragma once
// The "like" comparison of the phone's predicates: the whole text must match the pattern, in which "*" stands
// for any run of characters and "?" for exactly one character; case matters.

#include <string_view>

namespace platform {

bool matchesLikePattern(std::string_view text, std::string_view pattern);

}  // namespace platform
