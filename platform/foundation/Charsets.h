#pragma once
// Converting UTF-8 text into the bytes of another character set ("UTF-8", "GB18030", "ISO-8859-1" ...).

#include <optional>
#include <string>
#include <string_view>

namespace platform {

inline constexpr const char* kUtf8Charset = "UTF-8";

// nullopt for an unknown character set or a character it cannot hold.
std::optional<std::string> encodeText(std::string_view utf8, const std::string& charset);

}  // namespace platform
