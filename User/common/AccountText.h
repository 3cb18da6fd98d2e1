#pragma once
// Small rules on typed text that several account screens share. Lengths are UTF-16 units, as the phone
// counts a text's characters.

#include <cstddef>
#include <string>
#include <string_view>

#include "platform/foundation/Utf16.h"

namespace account_text {

// Without spaces and tabs at both ends.
std::string trimmed(std::string_view text);
std::size_t length(std::string_view text);
// A typing limit on the change of `range` of the field's text: a deletion always passes; anything else
// passes while the text the change keeps holds fewer than `limit` characters (a secure field's first key,
// which replaces all of its text, keeps none).
bool typingAllowed(std::string_view fieldText, platform::Utf16Range range, std::string_view replacement,
                   std::size_t limit);
// 6 to 128 characters.
bool isPasswordLengthAllowed(std::string_view password);

}  // namespace account_text
