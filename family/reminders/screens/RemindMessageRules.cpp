#include "family/reminders/screens/RemindMessageRules.h"

#include "platform/foundation/Utf16.h"

namespace remind_message {

namespace {

constexpr std::string_view kEndBlanks = " \t";

std::string_view trimmed(std::string_view text) {
  std::size_t first = text.find_first_not_of(kEndBlanks);
  if (first == std::string_view::npos) return {};
  return text.substr(first, text.find_last_not_of(kEndBlanks) - first + 1);
}

}  // namespace

std::size_t messageLength(std::string_view text) {
  return platform::utf16Length(trimmed(text));
}

std::string cutToLimit(std::string_view text) {
  return platform::utf16Substring(trimmed(text), {0, kLimit});
}

std::string remainingCount(std::size_t length) {
  return std::to_string(kLimit - length);
}

}  // namespace remind_message
