/*
 * Trims only spaces and tabs at both ends, then counts what remains in UTF-16 units.
 */
#include "common/text/TypedText.h"

#include "platform/foundation/Utf16.h"

namespace {

constexpr std::string_view kEndBlanks = " \t";

}  // namespace

std::string_view trimSpacesAndTabs(std::string_view text) {
  const std::size_t first = text.find_first_not_of(kEndBlanks);
  if (first == std::string_view::npos) return {};
  // Example: for "  ab\t", first is 2 and the last non-blank is at 3, so substr(2, 2) gives "ab".
  return text.substr(first, text.find_last_not_of(kEndBlanks) - first + 1);
}

std::size_t trimmedLength(std::string_view text) {
  return platform::utf16Length(trimSpacesAndTabs(text));
}
