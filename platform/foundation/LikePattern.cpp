/*
 * Matches text against a pattern of literal characters, "?" and "*", after turning both into whole
 * code points.
 */
#include "platform/foundation/LikePattern.h"

#include <string>

#include "platform/foundation/Utf16.h"

namespace platform {
namespace {

// Whole characters, so that "?" takes a character outside the basic plane as one.
std::u32string characters(std::string_view utf8) {
  std::u16string units = toUtf16(utf8);
  std::u32string out;
  for (std::size_t i = 0; i < units.size(); ++i) {
    char32_t unit = units[i];
    // A high surrogate followed by a low one is combined into one code point; a lone surrogate
    // passes through as its own value.
    bool pair = unit >= 0xD800 && unit < 0xDC00 && i + 1 < units.size() && units[i + 1] >= 0xDC00 &&
                units[i + 1] < 0xE000;
    out.push_back(pair ? 0x10000 + ((unit - 0xD800) << 10) + (units[++i] - 0xDC00) : unit);
  }
  return out;
}

}  // namespace

bool matchesLikePattern(std::string_view text, std::string_view pattern) {
  std::u32string t = characters(text), p = characters(pattern);
  // Greedy matching that backtracks to the last "*" seen.
  std::size_t ti = 0, pi = 0, star = std::u32string::npos, resume = 0;
  while (ti < t.size()) {
    if (pi < p.size() && (p[pi] == U'?' || p[pi] == t[ti])) {
      ++ti;
      ++pi;
    } else if (pi < p.size() && p[pi] == U'*') {
      star = pi++;
      resume = ti;
    } else if (star != std::u32string::npos) {
      // On a mismatch after a "*", the star takes one more character and matching restarts after
      // it. For "abcd" against "a*d", the match is retried at b, then c, then d.
      pi = star + 1;
      ti = ++resume;
    } else {
      return false;
    }
  }
  while (pi < p.size() && p[pi] == U'*') ++pi;
  // The pattern must be used up too, apart from trailing stars skipped above: "ab" matches "ab*"
  // but not "ab?".
  return pi == p.size();
}

}  // namespace platform
