#pragma once
// Small rules on typed text that several account screens share. Lengths are UTF-16 units, as the phone
// counts a text's characters.

#include <cstddef>
#include <string>
#include <string_view>

namespace account_text {

// Without spaces and tabs at both ends.
std::string trimmed(std::string_view text);
std::size_t length(std::string_view text);
// A typing limit that looks at the field before the change: a deletion always passes; anything else passes
// while the field holds fewer than `limit` characters.
bool typingAllowed(std::string_view fieldText, std::string_view replacement, std::size_t limit);
// 6 to 128 characters.
bool isPasswordLengthAllowed(std::string_view password);

}  // namespace account_text
