// UUID texts and the small conversions between platform UUIDs and the table's texts.
#include <algorithm>
#include <cctype>
#include <cstdio>

#include "device/btle/BTLEController.h"
#include "platform/foundation/DateFormatter.h"
#include "platform/foundation/DeviceFacts.h"

namespace {

// The text that commandGetUUIDStringFromCBUUID strips. In the 8-4-4-4-12 layout it can only match
// from position 4, right after the first four hex digits.
constexpr std::string_view kZeroTail = "0000-0000-0000-0000-000000000000";

std::string upper(std::string text) {
  std::transform(text.begin(), text.end(), text.begin(), [](unsigned char c) { return std::toupper(c); });
  return text;
}

}  // namespace

// Empty for a null peripheral and on a system version below 7.0, so UUIDSAreEqual treats both as
// unknown. Otherwise the identifier is returned in upper case.
std::string BTLEController::getUUIDString(const PeripheralPtr& peripheral) {
  if (!peripheral || platform::DeviceFacts::current().systemVersionNumber() < 7.0) return {};
  return upper(peripheral->identifier());
}

std::string BTLEController::commandGetUUIDStringFromCBUUID(const ble::Uuid& uuid) {
  // The copy lands on sixteen zero bytes, so a UUID with fewer data bytes is padded with zeros.
  // Data 0x18, 0x0A formats as "180A0000-0000-0000-0000-000000000000", the tail is found at 4 and
  // erased, and "180A" is returned.
  platform::Data bytes(16, 0);
  std::copy(uuid.data().begin(), uuid.data().end(), bytes.begin());
  char formatted[37];
  std::snprintf(formatted, sizeof formatted,
                "%02X%02X%02X%02X-%02X%02X-%02X%02X-%02X%02X-%02X%02X%02X%02X%02X%02X", bytes[0], bytes[1],
                bytes[2], bytes[3], bytes[4], bytes[5], bytes[6], bytes[7], bytes[8], bytes[9], bytes[10],
                bytes[11], bytes[12], bytes[13], bytes[14], bytes[15]);
  std::string text(formatted);
  // After one erase only four characters are left, so the next find ends the loop. A full text
  // without that tail comes back unchanged.
  for (std::size_t at = text.find(kZeroTail); at != std::string::npos; at = text.find(kZeroTail)) {
    text.erase(at, kZeroTail.size());
  }
  return text;
}

std::string BTLEController::CBUUIDToString(const ble::Uuid& uuid) {
  char text[5];
  std::snprintf(text, sizeof text, "%02X%02X", uuid.data()[0], uuid.data()[1]);
  return text;
}

// Advertised order wins: the first advertised UUID equal to any table text decides, and the
// table's own text is returned.
std::optional<std::string> BTLEController::commandDetectUUID(const std::vector<ble::Uuid>& advertised) const {
  for (const ble::Uuid& uuid : advertised) {
    for (const std::string& text : table_.serviceArray) {
      if (ble::Uuid::fromString(text) == uuid) return text;
    }
  }
  return std::nullopt;
}

bool BTLEController::UUIDSAreEqual(const PeripheralPtr& peripheral, const std::string& deviceID) {
  const std::string id = getUUIDString(peripheral);
  // Empty IDs never match, so a null peripheral or an old system gives false even against an empty
  // deviceID.
  return !id.empty() && !deviceID.empty() && id == deviceID;
}

bool BTLEController::UUIDSAreEqual(const std::optional<ble::Uuid>& first,
                                   const std::optional<ble::Uuid>& second) {
  return first && second && *first == *second;
}

std::uint16_t BTLEController::CBUUIDToInt(const ble::Uuid& uuid) {
  // Big-endian: bytes 0x18, 0x0A give 0x180A.
  return static_cast<std::uint16_t>(uuid.data()[0] << 8 | uuid.data()[1]);
}

ble::Uuid BTLEController::IntToCBUUID(std::uint16_t value) {
  return ble::Uuid::from16Bit(value);
}

bool BTLEController::compareCBUUIDToInt(const ble::Uuid& uuid, std::uint16_t value) {
  return CBUUIDToInt(uuid) == value;
}

std::uint16_t BTLEController::swap(std::uint16_t value) {
  // Bytes exchanged: 0x1234 gives 0x3412 once the cast drops the bits shifted above 16.
  return static_cast<std::uint16_t>((value << 8) | (value >> 8));
}

std::uint8_t BTLEController::check(const platform::Data& frame) {
  if (frame.size() < 2) return 0;
  unsigned sum = 0;
  // Byte 1 counts the bytes after the two-byte head, and the end is clipped to the frame's size.
  // Example: 0xA0, 0x03, 0x10, 0x20, 0xF0 sums to 0x120 and returns 0x20.
  const std::size_t end = std::min<std::size_t>(frame.size(), static_cast<std::size_t>(frame[1]) + 2);
  for (std::size_t i = 2; i < end; ++i) sum += frame[i];
  return static_cast<std::uint8_t>(sum);
}

std::string BTLEController::getTime() {
  // Built once on the first call and reused after that; the text carries milliseconds.
  static const platform::DateFormatter formatter = [] {
    platform::DateFormatter made;
    made.setDateFormat("yyyy-MM-dd HH:mm:ss.SSS");
    return made;
  }();
  return formatter.string(platform::RunLoop::main().wallNow());
}
