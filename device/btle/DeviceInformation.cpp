/*
 * Decodes device-information characteristic values into record texts, and holds the fixed orders
 * in which those characteristics are asked for, read and matched to record keys. Every decode
 * works on a zero-padded copy of kDeviceValueBufferSize bytes, so a short value reads as trailing
 * zeros and a long one is cut. In the field table, two characteristics feed DeviceName and two
 * feed ProtocolString.
 */
#include "device/btle/DeviceInformation.h"

#include <algorithm>
#include <cstdio>

#include "platform/foundation/Utf8.h"

namespace {

platform::Data buffered(const platform::Data& value) {
  platform::Data buffer(kDeviceValueBufferSize, 0);
  std::copy_n(value.begin(), std::min(value.size(), buffer.size()), buffer.begin());
  return buffer;
}

// A byte shown as a character: printable ASCII as itself, a zero byte as nothing, anything else as "?".
std::string character(std::uint8_t byte) {
  if (byte == 0) return {};
  if (byte >= 0x20 && byte < 0x7F) return std::string(1, static_cast<char>(byte));
  return "?";
}

}  // namespace

const std::vector<std::string>& deviceInformationRequestOrder() {
  static const std::vector<std::string> order = {"2A24", "2A25", "2A26", "2A27", "2A28",
                                                 "2A29", "2A30", "2A31", "FF01", "FF02"};
  return order;
}

const std::vector<std::string>& deviceInformationReadOrder() {
  static const std::vector<std::string> order = {"2A26", "2A27", "2A29", "2A24", "2A31",
                                                 "2A30", "2A25", "2A28", "FF01", "FF02"};
  return order;
}

const std::vector<DeviceInformationField>& deviceInformationFields() {
  using enum DeviceInformationKind;
  static const std::vector<DeviceInformationField> fields = {
      {"2A26", "FirmwareVersion", Version}, {"2A28", "BTFirmwareVersion", Version},
      {"2A27", "HardwareVersion", Version}, {"2A29", "Manufacture", Text},
      {"2A24", "ModelNumber", Text},        {"2A31", "DeviceName", Text},
      {"FF02", "DeviceName", Text},         {"2A30", "ProtocolString", Text},
      {"FF01", "ProtocolString", Text},     {"2A25", "SerialNumber", SerialNumber},
  };
  return fields;
}

std::optional<std::string> decodeDeviceInformation(DeviceInformationKind kind, const platform::Data& value) {
  const platform::Data buffer = buffered(value);
  switch (kind) {
    case DeviceInformationKind::Text: {
      // The text stops at the first zero byte, or at the buffer's end when there is none.
      auto end = std::find(buffer.begin(), buffer.end(), 0);
      std::string text(buffer.begin(), end);
      if (!platform::isUtf8(text)) return std::nullopt;
      return text;
    }
    case DeviceInformationKind::SerialNumber: {
      // The case is chosen by the value's own size, not the buffer's. Six bytes 0x00 0x1A 0x2B
      // 0x3C 0x4D 0x5E give "001A2B3C4D5E". Twelve bytes are shown as characters, so zero bytes
      // drop out and the text can be shorter than twelve. Any other size gives twelve zeros.
      if (value.size() == 6) {
        char digits[13];
        std::snprintf(digits, sizeof digits, "%02X%02X%02X%02X%02X%02X", buffer[0], buffer[1], buffer[2],
                      buffer[3], buffer[4], buffer[5]);
        return std::string(digits);
      }
      if (value.size() == 12) {
        std::string text;
        for (std::size_t i = 0; i < 12; ++i) text += character(buffer[i]);
        return text;
      }
      return std::string("000000000000");
    }
    case DeviceInformationKind::Version:
      // Three bytes as characters: '1', '2', '0' give "1.2.0". A zero byte shows as nothing, so an
      // empty value gives "..".
      return character(buffer[0]) + "." + character(buffer[1]) + "." + character(buffer[2]);
  }
  // Reached only for a kind outside the three enumerators.
  return std::nullopt;
}
