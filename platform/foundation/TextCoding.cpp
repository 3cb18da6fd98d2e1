/*
 * Base64 with the standard alphabet and '=' padding, and percent-encoding. The digit helpers
 * answer -1 for any character outside their set, which the decoders turn into nullopt.
 */
#include "platform/foundation/TextCoding.h"

namespace platform {
namespace {

constexpr char kAlphabet[] = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";

int base64Digit(char c) {
  if (c >= 'A' && c <= 'Z') return c - 'A';
  if (c >= 'a' && c <= 'z') return c - 'a' + 26;
  if (c >= '0' && c <= '9') return c - '0' + 52;
  if (c == '+') return 62;
  if (c == '/') return 63;
  return -1;
}

int hexDigit(char c) {
  if (c >= '0' && c <= '9') return c - '0';
  if (c >= 'a' && c <= 'f') return c - 'a' + 10;
  if (c >= 'A' && c <= 'F') return c - 'A' + 10;
  return -1;
}

}  // namespace

std::string base64Encode(std::string_view bytes) {
  std::string out;
  // Rounds up to whole groups of four: 5 bytes give (5 + 2) / 3 * 4 = 8 characters.
  out.reserve((bytes.size() + 2) / 3 * 4);
  std::size_t i = 0;
  auto at = [&](std::size_t k) { return static_cast<unsigned char>(bytes[k]); };
  for (; i + 2 < bytes.size(); i += 3) {
    unsigned n = (at(i) << 16) | (at(i + 1) << 8) | at(i + 2);
    out += kAlphabet[n >> 18];
    out += kAlphabet[(n >> 12) & 63];
    out += kAlphabet[(n >> 6) & 63];
    out += kAlphabet[n & 63];
  }
  // One or two leftover bytes are zero-filled to 24 bits. "Ma" gives n = 0x4D6100, indexes 19, 22,
  // 4, so "TWE=".
  if (i + 1 == bytes.size()) {
    unsigned n = at(i) << 16;
    out += kAlphabet[n >> 18];
    out += kAlphabet[(n >> 12) & 63];
    out += "==";
  } else if (i + 2 == bytes.size()) {
    unsigned n = (at(i) << 16) | (at(i + 1) << 8);
    out += kAlphabet[n >> 18];
    out += kAlphabet[(n >> 12) & 63];
    out += kAlphabet[(n >> 6) & 63];
    out += '=';
  }
  return out;
}

std::optional<Data> base64Decode(std::string_view text) {
  // Empty text passes and decodes to empty data.
  if (text.size() % 4 != 0) return std::nullopt;
  Data out;
  out.reserve(text.size() / 4 * 3);
  for (std::size_t i = 0; i < text.size(); i += 4) {
    bool last = i + 4 == text.size();
    int padding = 0;
    // Padding is read only in the final group. A '=' anywhere else reaches base64Digit, which
    // answers -1, so the text is rejected.
    if (last && text[i + 3] == '=') padding = text[i + 2] == '=' ? 2 : 1;
    unsigned n = 0;
    for (int k = 0; k < 4; ++k) {
      // Padded positions count as digit 0, and each one drops a byte below: "TWE=" has padding 1
      // and yields 0x4D and 0x61 only.
      int digit = k >= 4 - padding ? 0 : base64Digit(text[i + k]);
      if (digit < 0) return std::nullopt;
      n = (n << 6) | static_cast<unsigned>(digit);
    }
    out.push_back(static_cast<std::uint8_t>(n >> 16));
    if (padding < 2) out.push_back(static_cast<std::uint8_t>((n >> 8) & 0xFF));
    if (padding < 1) out.push_back(static_cast<std::uint8_t>(n & 0xFF));
  }
  return out;
}

std::string percentEncode(std::string_view text, std::string_view keep) {
  static constexpr char kHex[] = "0123456789ABCDEF";
  std::string out;
  out.reserve(text.size());
  for (char c : text) {
    if (keep.find(c) != std::string_view::npos) {
      out += c;
    } else {
      // The byte is made unsigned so that bytes of 0x80 and above index kHex correctly: 0xC3
      // becomes "%C3", a space "%20".
      auto byte = static_cast<unsigned char>(c);
      out += '%';
      out += kHex[byte >> 4];
      out += kHex[byte & 0xF];
    }
  }
  return out;
}

std::optional<std::string> percentDecode(std::string_view text, bool plusIsSpace) {
  std::string out;
  out.reserve(text.size());
  for (std::size_t i = 0; i < text.size(); ++i) {
    char c = text[i];
    if (c == '%') {
      // Two characters must follow '%'; a trailing "%4" or "%" answers nullopt.
      if (i + 2 >= text.size()) return std::nullopt;
      int high = hexDigit(text[i + 1]), low = hexDigit(text[i + 2]);
      if (high < 0 || low < 0) return std::nullopt;
      out += static_cast<char>(high * 16 + low);
      i += 2;
    } else {
      // Only a literal '+' becomes a space; "%2B" decodes to '+' even when plusIsSpace is set.
      out += plusIsSpace && c == '+' ? ' ' : c;
    }
  }
  return out;
}

}  // namespace platform
