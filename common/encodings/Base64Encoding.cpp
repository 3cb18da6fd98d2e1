/*
 * Decodes Base64 by hand with a 256-entry lookup table, while encoding goes straight to the
 * platform encoder. Decoding collects alphabet characters into groups of four sextets. Each full
 * group becomes three bytes, and a trailing group of two or three sextets becomes one or two
 * bytes.
 */
#include "common/encodings/Base64Encoding.h"

#include <array>
#include <stdexcept>

#include "platform/foundation/TextCoding.h"

namespace {

constexpr std::string_view kAlphabet = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";
// Marks table slots for bytes outside the alphabet; no alphabet index can equal it, as the indices
// run from 0 to 63.
constexpr std::uint8_t kNotInAlphabet = 127;

constexpr std::array<std::uint8_t, 256> makeDecodingTable() {
  std::array<std::uint8_t, 256> table{};
  table.fill(kNotInAlphabet);
  for (std::size_t i = 0; i < kAlphabet.size(); ++i)
    table[static_cast<unsigned char>(kAlphabet[i])] = static_cast<std::uint8_t>(i);
  return table;
}

constexpr std::array<std::uint8_t, 256> kDecodingTable = makeDecodingTable();

bool isAsciiSpace(unsigned char c) {
  return c == ' ' || (c >= '\t' && c <= '\r');
}

// Appends the bytes of a group of `count` sextets; a lone sextet holds no whole byte.
bool appendGroup(const std::array<std::uint8_t, 4>& s, std::size_t count, platform::Data& out) {
  if (count == 1) return false;
  // Two sextets carry 12 bits and give one byte; three carry 18 bits and give two bytes; the
  // leftover low bits are dropped.
  if (count >= 2) out.push_back(static_cast<std::uint8_t>(s[0] << 2 | s[1] >> 4));
  if (count >= 3) out.push_back(static_cast<std::uint8_t>(s[1] << 4 | s[2] >> 2));
  if (count == 4) out.push_back(static_cast<std::uint8_t>(s[2] << 6 | s[3]));
  return true;
}

}  // namespace

std::string base64Encoding(const platform::Data& data) {
  return platform::base64Encode(data);
}

std::optional<platform::Data> dataWithBase64EncodedString(std::optional<std::string_view> text) {
  if (!text) throw std::invalid_argument("");
  platform::Data out;
  // Every four characters give at most three bytes, and the extra 3 covers a trailing partial
  // group.
  out.reserve(text->size() / 4 * 3 + 3);
  std::array<std::uint8_t, 4> group{};
  std::size_t count = 0;
  for (unsigned char c : *text) {
    if (c > 0x7F) return std::nullopt;
    // Because "=" is skipped wherever it stands, the number of sextets left over alone decides
    // where the data ends.
    if (c == '=' || isAsciiSpace(c)) continue;
    std::uint8_t value = kDecodingTable[c];
    if (value == kNotInAlphabet) return std::nullopt;
    group[count++] = value;
    if (count == 4) {
      appendGroup(group, count, out);
      count = 0;
    }
  }
  // A leftover of exactly one sextet fails the whole decode; for example, five alphabet characters
  // leave one after the first group of four.
  if (count > 0 && !appendGroup(group, count, out)) return std::nullopt;
  return out;
}
