/*
 * Runs ICU regular expressions on UTF-8 strings. Each call looks up a compiled matcher by pattern
 * text in a per-thread cache, compiling it on a miss. The matcher is then reset onto the UTF-16
 * form of the input, and results are converted back to UTF-8. A matcher is reused by later calls
 * with the same pattern on the same thread, so every function resets it before use and keeps
 * nothing between calls.
 */
#include "platform/foundation/Regex.h"

#include <unicode/regex.h>
#include <unicode/unistr.h>

#include <map>
#include <memory>

namespace platform {
namespace {

// A matcher for the pattern, or null when the pattern does not compile.
icu::RegexMatcher* matcherFor(const std::string& pattern) {
  // Per thread because a RegexMatcher carries the state of its current match.
  thread_local std::map<std::string, std::unique_ptr<icu::RegexMatcher>> cache;
  auto it = cache.find(pattern);
  if (it != cache.end()) return it->second.get();
  // The cache holds at most 129 patterns; the next new pattern after that empties it and starts
  // again.
  if (cache.size() > 128) cache.clear();
  UErrorCode status = U_ZERO_ERROR;
  auto matcher = std::make_unique<icu::RegexMatcher>(icu::UnicodeString::fromUTF8(pattern), 0, status);
  // A pattern that fails to compile is cached as null, so it is not compiled again on every call
  // and each function answers its empty result.
  if (U_FAILURE(status)) matcher.reset();
  return cache.emplace(pattern, std::move(matcher)).first->second.get();
}

icu::UnicodeString unicode(std::string_view text) {
  // Passes the length explicitly, so the text need not be NUL-terminated and may contain NUL
  // bytes.
  return icu::UnicodeString::fromUTF8(icu::StringPiece(text.data(), static_cast<int32_t>(text.size())));
}

std::string utf8(const icu::UnicodeString& text) {
  std::string out;
  text.toUTF8String(out);
  return out;
}

}  // namespace

bool regexMatchesEntirely(const std::string& pattern, std::string_view text) {
  icu::RegexMatcher* matcher = matcherFor(pattern);
  if (!matcher) return false;
  icu::UnicodeString input = unicode(text);
  matcher->reset(input);
  UErrorCode status = U_ZERO_ERROR;
  // matches() requires the whole input to match, not just a prefix; an ICU error status also gives
  // false.
  return matcher->matches(status) && U_SUCCESS(status);
}

bool regexFinds(const std::string& pattern, std::string_view text) {
  icu::RegexMatcher* matcher = matcherFor(pattern);
  if (!matcher) return false;
  icu::UnicodeString input = unicode(text);
  matcher->reset(input);
  // After the reset, find() searches from the start of the text.
  return matcher->find();
}

std::vector<std::string> regexMatches(const std::string& pattern, std::string_view text) {
  std::vector<std::string> found;
  icu::RegexMatcher* matcher = matcherFor(pattern);
  if (!matcher) return found;
  icu::UnicodeString input = unicode(text);
  matcher->reset(input);
  while (matcher->find()) {
    UErrorCode status = U_ZERO_ERROR;
    // group() without an index is the whole match, so capture groups are not returned separately.
    found.push_back(utf8(matcher->group(status)));
  }
  return found;
}

std::string regexReplace(const std::string& pattern, std::string_view text, const std::string& replacement) {
  icu::RegexMatcher* matcher = matcherFor(pattern);
  if (!matcher) return std::string(text);
  icu::UnicodeString input = unicode(text);
  matcher->reset(input);
  UErrorCode status = U_ZERO_ERROR;
  // replaceAll() restarts from the start of the input. For example, pattern (\d+) on "a12b" with
  // replacement "<$1>" gives "a<12>b".
  icu::UnicodeString result = matcher->replaceAll(icu::UnicodeString::fromUTF8(replacement), status);
  // If the replacement fails, for example on an error in the replacement text, the input comes
  // back unchanged.
  return U_SUCCESS(status) ? utf8(result) : std::string(text);
}

}  // namespace platform
