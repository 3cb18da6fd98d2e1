/*
 * Trimming, UTF-16 length, a typing limit and the password-length bounds used by the account
 * screens.
 */
#include "User/common/AccountText.h"

#include "platform/foundation/Utf16.h"

namespace account_text {
namespace {

constexpr std::size_t kShortestPassword = 6;
constexpr std::size_t kLongestPassword = 128;

}  // namespace

std::string trimmed(std::string_view text) {
  // Only spaces and tabs count as blank. For "  ab ", first is 2 and last is 3, giving "ab". Text
  // that is all blank gives an empty string.
  std::size_t first = text.find_first_not_of(" \t");
  if (first == std::string_view::npos) return {};
  std::size_t last = text.find_last_not_of(" \t");
  return std::string(text.substr(first, last - first + 1));
}

std::size_t length(std::string_view text) {
  return platform::utf16Length(text);
}

bool typingAllowed(std::string_view fieldText, platform::Utf16Range range, std::string_view replacement,
                   std::size_t limit) {
  // Only the text left after removing `range` is counted, not the replacement's length. For
  // "abcde" with limit 5, typing at the end keeps 5 and is refused; replacing one character keeps
  // 4 and passes.
  return replacement.empty() || length(platform::utf16Replace(fieldText, range, "")) < limit;
}

bool isPasswordLengthAllowed(std::string_view password) {
  std::size_t count = length(password);
  return count >= kShortestPassword && count <= kLongestPassword;
}

}  // namespace account_text
