#pragma once
// ICU regular expressions, where \w and \d are Unicode-aware. Compiled patterns are cached per thread.

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace platform {

// Whether the whole text matches the pattern; an invalid pattern matches nothing.
bool regexMatchesEntirely(const std::string& pattern, std::string_view text);
// Whether the pattern matches anywhere in the text.
bool regexFinds(const std::string& pattern, std::string_view text);
// Every non-overlapping match of the whole pattern, in order.
std::vector<std::string> regexMatches(const std::string& pattern, std::string_view text);
// Replaces every match; `replacement` may use $1-style groups.
std::string regexReplace(const std::string& pattern, std::string_view text, const std::string& replacement);

}  // namespace platform
