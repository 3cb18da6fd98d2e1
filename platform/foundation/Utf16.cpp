/*
 * Maps UTF-16 positions onto UTF-8 strings by decoding one code point at a time. A code point at
 * or above U+10000 counts as two units and every other one as one, including each U+FFFD that
 * stands for a bad byte. byteOffsetOf turns a unit offset into a byte offset, and utf16Substring
 * and utf16Replace use it to cut the UTF-8 bytes directly without converting the whole text.
 * toUtf16 and fromUtf16 convert in full, splitting code points into surrogate pairs and joining
 * pairs back.
 */
#include "platform/foundation/Utf16.h"

#include <algorithm>

namespace platform {
namespace {

// Decodes one code point; an invalid or cut sequence reads as U+FFFD and consumes one byte.
char32_t decode(std::string_view s, std::size_t& i) {
  unsigned char c = static_cast<unsigned char>(s[i]);
  int extra = 0;
  if (c < 0x80) {
    ++i;
    return c;
  } else if ((c & 0xE0) == 0xC0) {
    extra = 1;
  } else if ((c & 0xF0) == 0xE0) {
    extra = 2;
  } else if ((c & 0xF8) == 0xF0) {
    extra = 3;
  } else {
    ++i;
    return 0xFFFD;
  }
  // The mask keeps the payload bits of the lead byte: 0x1F for two bytes, 0x0F for three and 0x07
  // for four.
  char32_t cp = c & (0x3F >> extra);
  for (int k = 1; k <= extra; ++k) {
    // The bounds are checked before reading, so a sequence cut off at the end gives U+FFFD and
    // moves one byte. Each continuation byte left over then decodes on its own as another U+FFFD.
    if (i + k >= s.size() || (static_cast<unsigned char>(s[i + k]) & 0xC0) != 0x80) {
      ++i;
      return 0xFFFD;
    }
    cp = (cp << 6) | (static_cast<unsigned char>(s[i + k]) & 0x3F);
  }
  i += extra + 1;
  return cp;
}

void appendUtf8(std::string& out, char32_t cp) {
  if (cp < 0x80) {
    out += static_cast<char>(cp);
  } else if (cp < 0x800) {
    out += static_cast<char>(0xC0 | (cp >> 6));
    out += static_cast<char>(0x80 | (cp & 0x3F));
  } else if (cp < 0x10000) {
    out += static_cast<char>(0xE0 | (cp >> 12));
    out += static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
    out += static_cast<char>(0x80 | (cp & 0x3F));
  } else {
    out += static_cast<char>(0xF0 | (cp >> 18));
    out += static_cast<char>(0x80 | ((cp >> 12) & 0x3F));
    out += static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
    out += static_cast<char>(0x80 | (cp & 0x3F));
  }
}

// Byte offset in the UTF-8 text where the given UTF-16 offset falls; an offset inside a surrogate pair
// moves to the character's start or end.
std::size_t byteOffsetOf(std::string_view s, std::size_t units, bool roundUp) {
  std::size_t i = 0, counted = 0;
  while (i < s.size() && counted < units) {
    std::size_t start = i;
    counted += decode(s, i) >= 0x10000 ? 2 : 1;
    // Overshooting while rounding down means the target fell inside a surrogate pair, so the start
    // of the character is returned. In "a😀", 2 units gives byte 1 when rounding down and byte 5
    // when rounding up.
    if (counted > units && !roundUp) return start;
  }
  // Running out of text gives the text's size, which is how a range past the end gets clipped.
  return i;
}

}  // namespace

std::size_t utf16Length(std::string_view utf8) {
  std::size_t i = 0, units = 0;
  while (i < utf8.size()) units += decode(utf8, i) >= 0x10000 ? 2 : 1;
  return units;
}

std::string utf16Substring(std::string_view utf8, Utf16Range range) {
  std::size_t begin = byteOffsetOf(utf8, range.location, false);
  std::size_t end = byteOffsetOf(utf8, range.location + range.length, true);
  // If location+length wraps around size_t, end can fall before begin; the clamp then yields an
  // empty string.
  if (end < begin) end = begin;
  return std::string(utf8.substr(begin, end - begin));
}

std::string utf16Replace(std::string_view utf8, Utf16Range range, std::string_view replacement) {
  std::size_t begin = byteOffsetOf(utf8, range.location, false);
  // A zero-length range inserts without removing anything, unless its location lies inside a
  // surrogate pair. In that case begin and end span the whole character, and the character is
  // replaced.
  std::size_t end = std::max(begin, byteOffsetOf(utf8, range.location + range.length, true));
  std::string out(utf8.substr(0, begin));
  out += replacement;
  out += utf8.substr(end);
  return out;
}

std::u16string toUtf16(std::string_view utf8) {
  std::u16string out;
  std::size_t i = 0;
  while (i < utf8.size()) {
    char32_t cp = decode(utf8, i);
    if (cp >= 0x10000) {
      // For U+1F600, subtracting 0x10000 leaves 0xF600. That splits into 0xD83D (high ten bits)
      // and 0xDE00 (low ten bits).
      cp -= 0x10000;
      out += static_cast<char16_t>(0xD800 + (cp >> 10));
      out += static_cast<char16_t>(0xDC00 + (cp & 0x3FF));
    } else {
      out += static_cast<char16_t>(cp);
    }
  }
  return out;
}

std::string fromUtf16(std::u16string_view utf16) {
  std::string out;
  for (std::size_t i = 0; i < utf16.size(); ++i) {
    char32_t cp = utf16[i];
    // A high surrogate followed by a low one joins into one code point. A lone surrogate of either
    // kind becomes U+FFFD, so the UTF-8 output never encodes a surrogate.
    if (cp >= 0xD800 && cp < 0xDC00 && i + 1 < utf16.size() && utf16[i + 1] >= 0xDC00 &&
        utf16[i + 1] < 0xE000) {
      cp = 0x10000 + ((cp - 0xD800) << 10) + (utf16[i + 1] - 0xDC00);
      ++i;
    } else if (cp >= 0xD800 && cp < 0xE000) {
      cp = 0xFFFD;
    }
    appendUtf8(out, cp);
  }
  return out;
}

}  // namespace platform
