#pragma once
// The framed message between phone and device: header (0xB0 to the device, 0xA0 from it), length L, state,
// sequence, payload (product type, command, arguments), in the Wi-Fi form the device's MAC, and an 8-bit sum
// of bytes 2 .. L+1 as the last byte.

#include <cstdint>
#include <optional>

#include "platform/foundation/Value.h"

class DeviceFrame {
 public:
  static constexpr std::uint8_t kPhoneHeader = 0xB0;
  static constexpr std::uint8_t kDeviceHeader = 0xA0;
  // Bytes before the payload and the checksum after it.
  static constexpr std::size_t kOverhead = 5;
  static constexpr std::size_t kMacLength = 6;

  // Low 8 bits of the sum of bytes 2 .. L+1 (L = byte 1) of a frame given without its checksum; bytes the
  // frame does not hold count as absent.
  static std::uint8_t checksumOfUnsealed(const platform::Data& frame);
  // Low 8 bits of the sum of bytes 2 up to the byte before the last of a whole frame.
  static std::uint8_t checksumOfSealed(const platform::Data& frame);

  // A phone-to-device frame. With `wifiMac` set the frame has the Wi-Fi form: the MAC bytes follow the
  // payload and the length byte counts 6 more (8 more than the payload, even when the MAC is empty).
  static platform::Data build(std::uint8_t state, std::uint8_t sequence, const platform::Data& payload,
                              const std::optional<platform::Data>& wifiMac = std::nullopt);

  // Six bytes from a 12-digit hexadecimal device ID; empty for any other ID.
  static platform::Data macFromDeviceID(const std::string& deviceID);
};
