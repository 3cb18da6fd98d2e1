/*
 * Builds the frames the simulated device sends and parses the phone's frames. Each frame is a
 * header, a length byte, state, sequence, payload, an optional MAC and a checksum.
 * PhoneFrameReader::take buffers bytes across calls and cuts out complete, checksum-valid frames.
 * segmentPayloads splits a payload into pieces that each repeat its first byte.
 */
#include "tools/monitor-sim/SimFrames.h"

#include <algorithm>

namespace monitorsim {
namespace {

constexpr std::uint8_t kPhoneHeader = 0xB0;
constexpr std::uint8_t kDeviceHeader = 0xA0;
constexpr std::size_t kSegmentData = 14;
constexpr std::size_t kMacLength = 6;

}  // namespace

std::uint8_t sealedChecksum(const platform::Data& frame) {
  unsigned sum = 0;
  // Sums every byte after the header and length and before the checksum slot, modulo 256.
  for (std::size_t i = 2; i + 1 < frame.size(); ++i) sum += frame[i];
  return static_cast<std::uint8_t>(sum);
}

platform::Data deviceFrame(std::uint8_t state, std::uint8_t sequence, const platform::Data& payload,
                           const platform::Data& mac) {
  platform::Data frame;
  frame.reserve(payload.size() + mac.size() + 5);
  frame.push_back(kDeviceHeader);
  // The length byte counts state, sequence, payload and MAC, so the whole frame is length + 3
  // bytes.
  frame.push_back(static_cast<std::uint8_t>(payload.size() + mac.size() + 2));
  frame.push_back(state);
  frame.push_back(sequence);
  frame.insert(frame.end(), payload.begin(), payload.end());
  frame.insert(frame.end(), mac.begin(), mac.end());
  frame.push_back(0);
  frame.back() = sealedChecksum(frame);
  return frame;
}

std::vector<platform::Data> segmentPayloads(const platform::Data& payload) {
  std::vector<platform::Data> segments;
  if (payload.empty()) return segments;
  // Each segment repeats payload[0], then takes up to 14 following bytes. A 30-byte payload gives
  // 3 segments; a 1-byte payload gives one segment holding only that byte.
  std::size_t offset = 1;
  do {
    platform::Data segment;
    segment.reserve(1 + kSegmentData);
    segment.push_back(payload[0]);
    std::size_t end = std::min(payload.size(), offset + kSegmentData);
    segment.insert(segment.end(), payload.begin() + static_cast<std::ptrdiff_t>(offset),
                   payload.begin() + static_cast<std::ptrdiff_t>(end));
    segments.push_back(std::move(segment));
    offset = end;
  } while (offset < payload.size());
  return segments;
}

std::vector<PhoneFrame> PhoneFrameReader::take(const platform::Data& bytes) {
  buffer_.insert(buffer_.end(), bytes.begin(), bytes.end());
  std::vector<PhoneFrame> frames;
  for (;;) {
    // Drops bytes before the next header. A bad length or checksum drops only the header byte, so
    // a frame that starts inside the rejected bytes can still be found.
    buffer_.erase(buffer_.begin(), std::find(buffer_.begin(), buffer_.end(), kPhoneHeader));
    if (buffer_.size() < 3) break;
    std::size_t length = buffer_[1];
    if (length < 2) {
      buffer_.erase(buffer_.begin());
      continue;
    }
    if (buffer_.size() < length + 3) break;
    platform::Data bytesOfFrame(buffer_.begin(), buffer_.begin() + static_cast<std::ptrdiff_t>(length + 3));
    if (sealedChecksum(bytesOfFrame) != bytesOfFrame.back()) {
      buffer_.erase(buffer_.begin());
      continue;
    }
    buffer_.erase(buffer_.begin(), buffer_.begin() + static_cast<std::ptrdiff_t>(bytesOfFrame.size()));
    PhoneFrame frame;
    frame.state = bytesOfFrame[2];
    frame.sequence = bytesOfFrame[3];
    std::size_t payloadEnd = bytesOfFrame.size() - 1;
    // In the Wi-Fi form, the 6 bytes before the checksum are the MAC and are cut off when the
    // frame has room for them.
    if (wifiForm_ && payloadEnd >= 4 + kMacLength) payloadEnd -= kMacLength;
    frame.payload.assign(bytesOfFrame.begin() + 4,
                         bytesOfFrame.begin() + static_cast<std::ptrdiff_t>(payloadEnd));
    frame.bytes = std::move(bytesOfFrame);
    frames.push_back(std::move(frame));
  }
  return frames;
}

}  // namespace monitorsim
