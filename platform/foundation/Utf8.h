#pragma once
// Whether bytes are UTF-8 text, and text made of them that every UTF-8 reader accepts.

#include <string>
#include <string_view>

namespace platform {

// Every lead byte is followed by as many continuation bytes as it announces (sequences of up to four
// bytes). Overlong forms and surrogate code points are not looked for.
bool isUtf8(std::string_view bytes);

// Well-formed UTF-8 as the Unicode standard defines it: no overlong form, no surrogate, nothing above
// U+10FFFF.
bool isWellFormedUtf8(std::string_view bytes);

// The bytes with each maximal ill-formed part replaced by U+FFFD, as the Unicode standard recommends.
std::string replacingIllFormedUtf8(std::string_view bytes);

}  // namespace platform
