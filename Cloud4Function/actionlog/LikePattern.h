#pragma once
// The "like" comparison of the phone's predicates: the whole text must match the pattern, in which "*" stands
// for any run of characters and "?" for one character; case matters.

#include <string_view>

bool matchesLikePattern(std::string_view text, std::string_view pattern);
