/*
 * Builds phone-to-device frames and computes their 8-bit checksums. build lays out header, length,
 * state, sequence, payload and optional MAC, then appends checksumOfUnsealed of that layout.
 * checksumOfSealed recomputes the sum over a whole received frame, skipping its last byte.
 */
#include "device/protocol/DeviceFrame.h"

#include <algorithm>
#include <charconv>

std::uint8_t DeviceFrame::checksumOfUnsealed(const platform::Data& frame) {
  if (frame.size() < 3) return 0;
  // With a 3-byte payload and no MAC, L = 5, the frame holds 7 bytes and end = min(7, 7), so bytes
  // 2..6 are summed.
  std::size_t end = std::min<std::size_t>(frame.size(), static_cast<std::size_t>(frame[1]) + 2);
  unsigned sum = 0;
  for (std::size_t i = 2; i < end; ++i) sum += frame[i];
  return static_cast<std::uint8_t>(sum);
}

std::uint8_t DeviceFrame::checksumOfSealed(const platform::Data& frame) {
  unsigned sum = 0;
  for (std::size_t i = 2; i + 1 < frame.size(); ++i) sum += frame[i];
  return static_cast<std::uint8_t>(sum);
}

platform::Data DeviceFrame::build(std::uint8_t state, std::uint8_t sequence, const platform::Data& payload,
                                  const std::optional<platform::Data>& wifiMac) {
  std::size_t counted = payload.size() + (wifiMac ? 8 : 2);
  platform::Data frame;
  frame.reserve(payload.size() + kOverhead + (wifiMac ? wifiMac->size() : 0));
  frame.push_back(kPhoneHeader);
  frame.push_back(static_cast<std::uint8_t>(counted));
  frame.push_back(state);
  frame.push_back(sequence);
  frame.insert(frame.end(), payload.begin(), payload.end());
  if (wifiMac) frame.insert(frame.end(), wifiMac->begin(), wifiMac->end());
  frame.push_back(checksumOfUnsealed(frame));
  return frame;
}

platform::Data DeviceFrame::macFromDeviceID(const std::string& deviceID) {
  if (deviceID.size() != 2 * kMacLength) return {};
  platform::Data mac;
  for (std::size_t i = 0; i < deviceID.size(); i += 2) {
    unsigned byte = 0;
    // Each pair is parsed on its own, so "A1B2C3D4E5F6" gives A1 B2 C3 D4 E5 F6; a non-hexadecimal
    // digit in any pair makes the whole result empty.
    auto [end, error] = std::from_chars(deviceID.data() + i, deviceID.data() + i + 2, byte, 16);
    if (error != std::errc() || end != deviceID.data() + i + 2) return {};
    mac.push_back(static_cast<std::uint8_t>(byte));
  }
  return mac;
}
