#include "Cloud4Function/actionlog/LikePattern.h"

#include <string>

namespace {

// Code points, so that "?" takes one character and not one byte of it.
std::u32string codePoints(std::string_view utf8) {
  std::u32string out;
  for (std::size_t i = 0; i < utf8.size();) {
    auto lead = static_cast<unsigned char>(utf8[i]);
    std::size_t length = lead < 0x80 ? 1 : lead < 0xE0 ? 2 : lead < 0xF0 ? 3 : 4;
    char32_t c = length == 1 ? lead : lead & (0x7F >> length);
    for (std::size_t k = 1; k < length && i + k < utf8.size(); ++k)
      c = (c << 6) | (static_cast<unsigned char>(utf8[i + k]) & 0x3F);
    out.push_back(c);
    i += length;
  }
  return out;
}

}  // namespace

bool matchesLikePattern(std::string_view text, std::string_view pattern) {
  std::u32string t = codePoints(text), p = codePoints(pattern);
  // Greedy matching with one back-track point: the position after the last "*".
  std::size_t ti = 0, pi = 0, starAt = std::u32string::npos, resumeAt = 0;
  while (ti < t.size()) {
    if (pi < p.size() && (p[pi] == U'?' || p[pi] == t[ti])) {
      ++ti;
      ++pi;
    } else if (pi < p.size() && p[pi] == U'*') {
      starAt = pi++;
      resumeAt = ti;
    } else if (starAt != std::u32string::npos) {
      pi = starAt + 1;
      ti = ++resumeAt;
    } else {
      return false;
    }
  }
  while (pi < p.size() && p[pi] == U'*') ++pi;
  return pi == p.size();
}
