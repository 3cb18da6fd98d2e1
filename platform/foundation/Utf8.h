#pragma once
// Whether bytes are UTF-8 text.

#include <string_view>

namespace platform {

// Every lead byte is followed by as many continuation bytes as it announces (sequences of up to four
// bytes). Overlong forms and surrogate code points are not looked for.
bool isUtf8(std::string_view bytes);

}  // namespace platform
