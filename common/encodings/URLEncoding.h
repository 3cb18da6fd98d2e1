#pragma once
// Percent-encoding of a text for a URL query or form value: every byte outside the unreserved set (ASCII
// letters, digits, "-", ".", "_", "~") becomes "%XX" with upper-case hexadecimal digits, an existing "%"
// included, so a text is never left partly encoded.

#include <optional>
#include <string>
#include <string_view>

// The text as UTF-8, encoded.
std::string URLEncodedString(std::string_view text);
// The text converted to `charset` first; nullopt when the set cannot hold it.
std::optional<std::string> URLEncodedStringWithCFStringEncoding(std::string_view text,
                                                                const std::string& charset);
