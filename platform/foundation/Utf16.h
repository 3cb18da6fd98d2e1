#pragma once
// The phone measures and cuts texts in UTF-16 code units; these helpers do the same on UTF-8 strings.

#include <cstddef>
#include <string>
#include <string_view>

namespace platform {

struct Utf16Range {
  std::size_t location = 0;
  std::size_t length = 0;
};

std::size_t utf16Length(std::string_view utf8);
// The part of the text covering the given UTF-16 units; a range past the end is clipped. A cut through a
// surrogate pair keeps the whole character.
std::string utf16Substring(std::string_view utf8, Utf16Range range);
std::string utf16Replace(std::string_view utf8, Utf16Range range, std::string_view replacement);
std::u16string toUtf16(std::string_view utf8);
std::string fromUtf16(std::u16string_view utf16);

}  // namespace platform
