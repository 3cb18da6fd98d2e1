/*
 * Parses a number from the start of a text without looking at the locale. Each reader skips
 * leading white space with skipSpace, takes one optional sign, then reads only as far as the
 * characters fit, so any trailing text is ignored. The numeric readers give 0 for a text with no
 * digits. readLeadingInt clamps the 64-bit result of readLeadingInteger, and readLeadingBool looks
 * only at the first significant character.
 */
#include "platform/foundation/TextNumbers.h"

#include <charconv>
#include <cstdlib>
#include <limits>
#include <string>

namespace platform {
namespace {

bool isSpace(char c) {
  return c == ' ' || c == '\t' || c == '\n' || c == '\r' || c == '\f' || c == '\v';
}
bool isDigit(char c) {
  return c >= '0' && c <= '9';
}

std::size_t skipSpace(std::string_view text) {
  std::size_t i = 0;
  while (i < text.size() && isSpace(text[i])) ++i;
  return i;
}

}  // namespace

std::int64_t readLeadingInteger(std::string_view text) {
  std::size_t i = skipSpace(text);
  bool negative = false;
  if (i < text.size() && (text[i] == '+' || text[i] == '-')) negative = text[i++] == '-';
  std::int64_t value = 0;
  constexpr std::int64_t kMax = std::numeric_limits<std::int64_t>::max();
  for (; i < text.size() && isDigit(text[i]); ++i) {
    int digit = text[i] - '0';
    // The test runs before multiplying, so value*10+digit never overflows. With value
    // 922337203685477580 and digit 8, (kMax-8)/10 is 922337203685477579, so the reader saturates.
    // With digit 7 the bound is equal rather than smaller, and the value becomes exactly kMax.
    if (value > (kMax - digit) / 10) return negative ? std::numeric_limits<std::int64_t>::min() : kMax;
    value = value * 10 + digit;
  }
  return negative ? -value : value;
}

int readLeadingInt(std::string_view text) {
  std::int64_t value = readLeadingInteger(text);
  if (value > std::numeric_limits<int>::max()) return std::numeric_limits<int>::max();
  if (value < std::numeric_limits<int>::min()) return std::numeric_limits<int>::min();
  return static_cast<int>(value);
}

double readLeadingDouble(std::string_view text) {
  std::size_t start = skipSpace(text);
  std::size_t i = start;
  if (i < text.size() && (text[i] == '+' || text[i] == '-')) ++i;
  std::size_t digits = 0;
  while (i < text.size() && isDigit(text[i])) ++i, ++digits;
  if (i < text.size() && text[i] == '.') {
    ++i;
    while (i < text.size() && isDigit(text[i])) ++i, ++digits;
  }
  // Without a digit, as in "-", "." or "e5", no number is present and the result is 0 before
  // strtod sees anything.
  if (digits == 0) return 0;
  // An exponent marker counts only when digits follow it. In "1e" or "2e+", i stays before the
  // 'e', so the copy handed to strtod holds just the mantissa.
  if (i < text.size() && (text[i] == 'e' || text[i] == 'E')) {
    std::size_t exponent = i + 1;
    if (exponent < text.size() && (text[exponent] == '+' || text[exponent] == '-')) ++exponent;
    if (exponent < text.size() && isDigit(text[exponent])) {
      i = exponent;
      while (i < text.size() && isDigit(text[i])) ++i;
    }
  }
  // strtod in the "C" locale on a copy that holds only the number.
  std::string number(text.substr(start, i - start));
  return std::strtod(number.c_str(), nullptr);
}

bool readLeadingBool(std::string_view text) {
  std::size_t i = skipSpace(text);
  // The sign and the leading zeros are passed over so the first character after them decides. "00"
  // runs off the end and gives false, while "-007" reaches '7' and gives true.
  if (i < text.size() && (text[i] == '+' || text[i] == '-')) ++i;
  while (i < text.size() && text[i] == '0') ++i;
  if (i >= text.size()) return false;
  char c = text[i];
  return c == 'Y' || c == 'y' || c == 'T' || c == 't' || (c >= '1' && c <= '9');
}

}  // namespace platform
