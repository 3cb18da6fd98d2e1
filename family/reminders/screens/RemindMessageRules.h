#pragma once
// The reminder message's length rule: a message counts its characters (UTF-16 units) without the spaces and
// tabs at its two ends (line breaks and inner spaces count), and holds at most 18 of them.

#include <cstddef>
#include <string>
#include <string_view>

namespace remind_message {

inline constexpr std::size_t kLimit = 18;

std::size_t messageLength(std::string_view text);
// The first 18 characters of the trimmed message.
std::string cutToLimit(std::string_view text);
// What the count label shows for a message of `length` below 19: 18 - length.
std::string remainingCount(std::size_t length);

}  // namespace remind_message
