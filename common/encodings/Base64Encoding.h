#pragma once
// Base64 for pictures and clips in request bodies: standard alphabet, "=" fill, no line breaks. Decoding is
// forgiving about layout (white space and "=" are skipped wherever they stand) but strict about content.

#include <optional>
#include <string>
#include <string_view>

#include "platform/foundation/Value.h"

std::string base64Encoding(const platform::Data& data);
// nullopt for non-ASCII text, a character outside the alphabet or a lone final character. A missing text
// (nullopt) throws std::invalid_argument.
std::optional<platform::Data> dataWithBase64EncodedString(std::optional<std::string_view> text);
