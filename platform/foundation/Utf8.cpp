/*
 * Validates and repairs UTF-8 in two strengths. isUtf8 checks only the lead and continuation bit
 * patterns. wellFormedLength applies the stricter byte range allowed after each lead byte.
 * isWellFormedUtf8 and replacingIllFormedUtf8 both walk the bytes with wellFormedLength one
 * sequence at a time. The first stops at the first failure; the second puts a replacement in its
 * place and goes on.
 */
#include "platform/foundation/Utf8.h"

#include <cstddef>

namespace platform {
namespace {

constexpr std::string_view kReplacementCharacter = "\xEF\xBF\xBD";

// The length of the well-formed sequence at `at`, or 0 with `illFormed` set to the length of its maximal
// ill-formed part (at least 1).
std::size_t wellFormedLength(std::string_view bytes, std::size_t at, std::size_t& illFormed) {
  const auto byte = [&](std::size_t k) { return static_cast<unsigned char>(bytes[at + k]); };
  const unsigned char lead = byte(0);
  illFormed = 1;
  if (lead < 0x80) return 1;
  std::size_t length = 0;
  // Only the second byte's range depends on the lead byte; later bytes always use 80..BF. For
  // example, E0 9F 80 fails at k=1 because 9F is below A0, so illFormed is 1.
  unsigned char secondLow = 0x80, secondHigh = 0xBF;
  if (lead >= 0xC2 && lead <= 0xDF) {
    length = 2;
  } else if (lead >= 0xE0 && lead <= 0xEF) {
    length = 3;
    if (lead == 0xE0) secondLow = 0xA0;   // overlong
    if (lead == 0xED) secondHigh = 0x9F;  // surrogates
  } else if (lead >= 0xF0 && lead <= 0xF4) {
    length = 4;
    if (lead == 0xF0) secondLow = 0x90;   // overlong
    if (lead == 0xF4) secondHigh = 0x8F;  // above U+10FFFF
  } else {
    // The bytes C0, C1, F5..FF and bare continuation bytes end up here, each as a single
    // ill-formed byte.
    return 0;
  }
  for (std::size_t k = 1; k < length; ++k) {
    if (at + k >= bytes.size()) {
      // illFormed = k covers the lead byte and the continuation bytes that were valid so far. So
      // E2 82 followed by 'A' becomes a single U+FFFD, and the 'A' is kept.
      illFormed = k;
      return 0;
    }
    const unsigned char low = k == 1 ? secondLow : 0x80, high = k == 1 ? secondHigh : 0xBF;
    if (byte(k) < low || byte(k) > high) {
      illFormed = k;
      return 0;
    }
  }
  return length;
}

}  // namespace

bool isUtf8(std::string_view bytes) {
  std::size_t i = 0;
  while (i < bytes.size()) {
    const auto lead = static_cast<unsigned char>(bytes[i]);
    // (lead>>5)==6 matches C0..DF and (lead>>3)==0x1E matches F0..F7. Bytes 80..BF and F8..FF give
    // 0.
    std::size_t length = lead < 0x80           ? 1
                         : (lead >> 5) == 0x6  ? 2
                         : (lead >> 4) == 0xE  ? 3
                         : (lead >> 3) == 0x1E ? 4
                                               : 0;
    // This also fails when the sequence the lead byte announces would run past the end.
    if (length == 0 || i + length > bytes.size()) return false;
    for (std::size_t k = 1; k < length; ++k) {
      if ((static_cast<unsigned char>(bytes[i + k]) & 0xC0) != 0x80) return false;
    }
    i += length;
  }
  return true;
}

bool isWellFormedUtf8(std::string_view bytes) {
  std::size_t illFormed = 0;
  for (std::size_t i = 0; i < bytes.size();) {
    std::size_t length = wellFormedLength(bytes, i, illFormed);
    if (length == 0) return false;
    i += length;
  }
  return true;
}

std::string replacingIllFormedUtf8(std::string_view bytes) {
  std::string text;
  // The reservation fits the common case where nothing is replaced; each replacement adds up to
  // two bytes beyond it.
  text.reserve(bytes.size());
  std::size_t illFormed = 0;
  for (std::size_t i = 0; i < bytes.size();) {
    if (std::size_t length = wellFormedLength(bytes, i, illFormed)) {
      text.append(bytes.substr(i, length));
      i += length;
    } else {
      text += kReplacementCharacter;
      i += illFormed;
    }
  }
  return text;
}

}  // namespace platform
