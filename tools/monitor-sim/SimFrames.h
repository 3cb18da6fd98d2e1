#pragma once
// The device's side of the framing: frames from the phone (0xB0) are cut out of the bytes the device reads,
// frames to the phone (0xA0) are built, and long Bluetooth LE messages are cut into segments.

#include <cstdint>
#include <vector>

#include "platform/foundation/Value.h"

namespace monitorsim {

// One good frame from the phone.
struct PhoneFrame {
  std::uint8_t state = 0;
  std::uint8_t sequence = 0;
  platform::Data payload;  // product type, command, arguments (without the MAC of the Wi-Fi form)
  platform::Data bytes;    // the whole frame
};

// Low 8 bits of the sum of bytes 2 up to the byte before the last.
std::uint8_t sealedChecksum(const platform::Data& frame);

// A0, length, state, number, payload, the MAC when one is given, checksum.
platform::Data deviceFrame(std::uint8_t state, std::uint8_t sequence, const platform::Data& payload,
                           const platform::Data& mac = {});

// The payload of each Bluetooth LE segment: the first carries the product type and up to 14 bytes after it,
// every later one the product type again and up to 14 more.
std::vector<platform::Data> segmentPayloads(const platform::Data& payload);

// Gathers the phone's bytes and cuts out whole frames with a good checksum; bytes that do not fit are
// dropped.
class PhoneFrameReader {
 public:
  explicit PhoneFrameReader(bool wifiForm) : wifiForm_(wifiForm) {}
  std::vector<PhoneFrame> take(const platform::Data& bytes);

 private:
  bool wifiForm_;
  platform::Data buffer_;
};

}  // namespace monitorsim
