/*
 * Applies the message rule by trimming through the shared text helpers and cutting by UTF-16
 * range.
 */
#include "family/reminders/screens/RemindMessageRules.h"

#include "common/text/TypedText.h"
#include "platform/foundation/Utf16.h"

namespace remind_message {

std::size_t messageLength(std::string_view text) {
  return trimmedLength(text);
}

std::string cutToLimit(std::string_view text) {
  return platform::utf16Substring(trimSpacesAndTabs(text), {0, kLimit});
}

// For example, length 5 shows "13".
std::string remainingCount(std::size_t length) {
  return std::to_string(kLimit - length);
}

}  // namespace remind_message
