/*
 * Derives the model code and serial number shown in an accessory's record, measuring text lengths
 * in UTF-16 units.
 */
#include "device/transport/accessory/AccessoryDeviceRecord.h"

#include <cstdio>

#include "platform/foundation/Utf16.h"

namespace {

constexpr std::size_t kModelCodeLength = 4;
constexpr std::size_t kSerialTextLength = 12;
constexpr std::size_t kSerialByteCount = 6;

}  // namespace

std::optional<std::string> accessoryModelCode(const std::string& modelNumber) {
  if (platform::utf16Length(modelNumber) < kModelCodeLength) return std::nullopt;
  return platform::utf16Substring(modelNumber, {0, kModelCodeLength});
}

std::optional<std::string> accessorySerialNumber(const std::optional<std::string>& deviceName,
                                                 const std::string& serialNumber) {
  // A missing device name compares unequal to "SG10", so its serial passes unchanged.
  if (deviceName != "SG10") return serialNumber;
  if (platform::utf16Length(serialNumber) == kSerialTextLength) return serialNumber;
  // Here the size is counted in bytes, since this form of the serial holds raw bytes.
  if (serialNumber.size() != kSerialByteCount) return std::nullopt;
  std::string digits;
  // Bytes are read last to first, so 01 02 03 04 05 06 becomes "060504030201".
  for (auto byte = serialNumber.rbegin(); byte != serialNumber.rend(); ++byte) {
    char two[3];
    std::snprintf(two, sizeof two, "%02X", static_cast<unsigned char>(*byte));
    digits += two;
  }
  return digits;
}
