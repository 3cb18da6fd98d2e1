/*
 * Builds the discovery request and turns a discovery answer into the device record the hub sees.
 * Text fields are taken at fixed offsets and kept only when they are valid UTF-8, version bytes
 * become dotted text, the 4-byte address becomes a dotted quad and the MAC at offset 128 becomes
 * the device ID. Nothing here checks the answer's size: every field up to the MAC's last byte,
 * 133, must be present.
 */
#include "device/transport/wifi/ScaleDiscovery.h"

#include <cstdio>
#include <optional>

#include "device/protocol/DeviceFrame.h"
#include "device/protocol/DeviceLinkType.h"
#include "device/protocol/DeviceNotificationNames.h"

namespace {

struct Field {
  std::size_t offset;
  std::size_t length;
};

constexpr Field kProtocolField{6, 16};
constexpr Field kFirmwareField{38, 3};
constexpr Field kHardwareField{41, 3};
constexpr Field kManufacturerField{44, 16};
constexpr Field kModelField{60, 16};
constexpr Field kSerialField{76, 12};
constexpr Field kNameField{92, 32};
constexpr Field kAddressField{124, 4};
constexpr std::size_t kMacOffset = 128;
constexpr char kUnreadableName[] = "ffffffff";

// How many bytes continue a UTF-8 sequence with this lead byte, and the smallest code point such a sequence
// may carry; nothing for a byte that cannot lead.
struct Lead {
  std::size_t continuation;
  std::uint32_t smallest;
  std::uint32_t bits;
};
// Bytes 0x80 to 0xBF and 0xF8 to 0xFF cannot lead. Leads 0xF5 to 0xF7 are accepted here and
// rejected by the range check in utf8Text.
std::optional<Lead> utf8Lead(std::uint8_t byte) {
  if (byte < 0x80) return Lead{0, 0, byte};
  if ((byte & 0xE0) == 0xC0) return Lead{1, 0x80, byte & 0x1Fu};
  if ((byte & 0xF0) == 0xE0) return Lead{2, 0x800, byte & 0x0Fu};
  if ((byte & 0xF8) == 0xF0) return Lead{3, 0x10000, byte & 0x07u};
  return std::nullopt;
}

// The bytes as UTF-8 text over their whole length, zero bytes included; nothing when they are not UTF-8
// (overlong forms and surrogates included).
std::optional<std::string> utf8Text(const platform::Data& bytes, Field field) {
  const std::uint8_t* p = bytes.data() + field.offset;
  const std::uint8_t* end = p + field.length;
  while (p < end) {
    std::optional<Lead> lead = utf8Lead(*p);
    // A sequence must end inside the field: a lone 0xC3 as the last byte leaves end - p = 1, not
    // more than its one continuation, so the field is rejected.
    if (!lead || static_cast<std::size_t>(end - p) <= lead->continuation) return std::nullopt;
    std::uint32_t code = lead->bits;
    for (std::size_t i = 1; i <= lead->continuation; ++i) {
      if ((p[i] & 0xC0) != 0x80) return std::nullopt;
      code = (code << 6) | (p[i] & 0x3Fu);
    }
    // Rejects overlong forms (C0 80 decodes to 0, below 0x80), values past 0x10FFFF and
    // surrogates.
    if (code < lead->smallest || code > 0x10FFFF || (code >= 0xD800 && code <= 0xDFFF)) return std::nullopt;
    p += lead->continuation + 1;
  }
  // The whole field is kept, trailing zero bytes included.
  return std::string(bytes.begin() + static_cast<std::ptrdiff_t>(field.offset),
                     bytes.begin() + static_cast<std::ptrdiff_t>(field.offset + field.length));
}

// Each byte as the character of that code point, joined by dots ("1.0.2").
std::string versionText(const platform::Data& bytes, Field field) {
  std::string text;
  for (std::size_t i = 0; i < field.length; ++i) {
    if (i > 0) text += '.';
    const std::uint8_t byte = bytes[field.offset + i];
    if (byte < 0x80) {
      text += static_cast<char>(byte);
    } else {
      text += static_cast<char>(0xC0 | (byte >> 6));
      text += static_cast<char>(0x80 | (byte & 0x3F));
    }
  }
  return text;
}

// An invalid field leaves the key absent rather than empty.
void setText(platform::Value& record, const char* key, const platform::Data& bytes, Field field) {
  if (auto text = utf8Text(bytes, field)) record.set(key, *text);
}

}  // namespace

// The checksum byte is computed over the six bytes and appended as the seventh.
platform::Data scaleDiscoveryFrame() {
  platform::Data frame = {0xB0, 0x04, 0x00, 0x00, 0xFF, 0xD0};
  frame.push_back(DeviceFrame::checksumOfUnsealed(frame));
  return frame;
}

// Thirteen bytes hold twelve uppercase hex digits and the terminator; exactly six bytes are read
// from mac.
std::string wifiDeviceID(const std::uint8_t* mac) {
  char text[13];
  std::snprintf(text, sizeof text, "%02X%02X%02X%02X%02X%02X", mac[0], mac[1], mac[2], mac[3], mac[4],
                mac[5]);
  return text;
}

platform::Value scaleRecordFromAnswer(const platform::Data& answer) {
  platform::Value record = platform::Value::makeDictionary();
  setText(record, kProtocolStringKey, answer, kProtocolField);
  record.set(kDeviceNameKey, kWifiDeviceName);
  record.set(kFirmwareVersionKey, versionText(answer, kFirmwareField));
  record.set("HardwareVersion", versionText(answer, kHardwareField));
  setText(record, "Manufacture", answer, kManufacturerField);
  setText(record, kModelNumberKey, answer, kModelField);
  setText(record, kSerialNumberKey, answer, kSerialField);
  // Unlike the other text fields, the name is always present, falling back to a fixed marker.
  record.set("ScaleName", utf8Text(answer, kNameField).value_or(kUnreadableName));
  const std::uint8_t* ip = answer.data() + kAddressField.offset;
  record.set("IP", std::to_string(ip[0]) + "." + std::to_string(ip[1]) + "." + std::to_string(ip[2]) + "." +
                       std::to_string(ip[3]));
  record.set("Number", std::to_string(kWifiSilentCyclesAllowed));
  record.set(kDeviceIDKey, wifiDeviceID(answer.data() + kMacOffset));
  record.set(kDeviceTypeKey, static_cast<int>(kDeviceLinkWifi));
  return record;
}
