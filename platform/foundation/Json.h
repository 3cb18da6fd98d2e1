#pragma once
// JSON to and from Value. Integers stay integers and fractions stay doubles; data and dates have no JSON
// form.

#include <optional>
#include <string>
#include <string_view>

#include "platform/foundation/Value.h"

namespace platform {

// nullopt for text that is not JSON (or nests deeper than the reader allows).
std::optional<Value> parseJson(std::string_view text);
// nullopt when the value holds data or a date. Non-ASCII text is written as UTF-8.
std::optional<std::string> toJson(const Value& value, bool pretty = false);

}  // namespace platform
