#pragma once
// Case-insensitive comparison of texts the way the phone's predicates do it: full Unicode case folding, so
// "ÄBC" equals "äbc". The same folding serves the SQL collation and the in-memory evaluation.

#include <string>
#include <string_view>

namespace objectstore {

inline constexpr const char* kFoldedCollation = "NX_CASEFOLD";

std::string foldCase(std::string_view text);

}  // namespace objectstore
