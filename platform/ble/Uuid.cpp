/*
 * Parses, normalises and prints Bluetooth UUIDs. Text becomes bytes through hexBytes. fromBytes
 * then folds a 16-byte value that matches kBaseUuid outside bytes 2 and 3 down to those two bytes,
 * so the short and long spellings of a 16-bit UUID store the same bytes and compare equal.
 * string() prints whichever form is stored.
 */
#include "platform/ble/Uuid.h"

#include <algorithm>
#include <array>
#include <cctype>

namespace ble {
namespace {

// 0000xxxx-0000-1000-8000-00805F9B34FB with the 16-bit value in bytes 2 and 3.
constexpr std::array<std::uint8_t, 16> kBaseUuid = {0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x10, 0x00,
                                                    0x80, 0x00, 0x00, 0x80, 0x5F, 0x9B, 0x34, 0xFB};

int hexDigit(char c) {
  if (c >= '0' && c <= '9') return c - '0';
  c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
  if (c >= 'A' && c <= 'F') return c - 'A' + 10;
  return -1;
}

// Each pair of digits becomes one byte, high digit first, so "180a" gives 0x18, 0x0A. An odd
// length or any character that is not a hex digit yields nothing, and empty input yields empty
// data.
std::optional<platform::Data> hexBytes(std::string_view digits) {
  if (digits.size() % 2 != 0) return std::nullopt;
  platform::Data bytes;
  for (std::size_t i = 0; i < digits.size(); i += 2) {
    const int high = hexDigit(digits[i]);
    const int low = hexDigit(digits[i + 1]);
    if (high < 0 || low < 0) return std::nullopt;
    bytes.push_back(static_cast<std::uint8_t>(high * 16 + low));
  }
  return bytes;
}

// Indexes 16 bytes without checking the length, so fromBytes calls it only after its size test.
bool isBaseForm(const platform::Data& bytes) {
  for (std::size_t i = 0; i < kBaseUuid.size(); ++i) {
    if (i == 2 || i == 3) continue;
    if (bytes[i] != kBaseUuid[i]) return false;
  }
  return true;
}

}  // namespace

std::optional<Uuid> Uuid::fromString(std::string_view text) {
  if (text.size() == 4) {
    auto bytes = hexBytes(text);
    return bytes ? std::optional(Uuid(*bytes)) : std::nullopt;
  }
  if (text.size() != 36) return std::nullopt;
  for (std::size_t dash : {8u, 13u, 18u, 23u}) {
    if (text[dash] != '-') return std::nullopt;
  }
  std::string digits(text);
  digits.erase(std::remove(digits.begin(), digits.end(), '-'), digits.end());
  // A dash outside the four checked positions also leaves fewer than 32 digits, so such text is
  // rejected here.
  if (digits.size() != 32) return std::nullopt;
  auto bytes = hexBytes(digits);
  return bytes ? fromBytes(*bytes) : std::nullopt;
}

// The most significant byte goes first: 0x180A is stored as 0x18, 0x0A.
Uuid Uuid::from16Bit(std::uint16_t value) {
  return Uuid(platform::Data{static_cast<std::uint8_t>(value >> 8), static_cast<std::uint8_t>(value)});
}

std::optional<Uuid> Uuid::fromBytes(const platform::Data& bytes) {
  if (bytes.size() == 2) return Uuid(bytes);
  if (bytes.size() != 16) return std::nullopt;
  if (isBaseForm(bytes)) return Uuid(platform::Data{bytes[2], bytes[3]});
  return Uuid(bytes);
}

std::string Uuid::string() const {
  static constexpr char kDigits[] = "0123456789ABCDEF";
  std::string text;
  for (std::size_t i = 0; i < bytes_.size(); ++i) {
    if (bytes_.size() == 16 && (i == 4 || i == 6 || i == 8 || i == 10)) text += '-';
    text += kDigits[bytes_[i] >> 4];
    text += kDigits[bytes_[i] & 0x0F];
  }
  return text;
}

}  // namespace ble
