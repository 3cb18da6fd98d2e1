#pragma once
// A message of the KA10L monitor as the hub delivers it: header, length L, state, sequence, product type,
// command, arguments, and the checksum when the message came as one 0xF0 frame. A message joined from
// segments (a one-segment message included) comes without its checksum, so the arguments run up to byte
// L + 1 in either form. A message whose size fits neither form is refused.

#include <cstddef>
#include <cstdint>
#include <optional>

#include "platform/foundation/Value.h"

class KA10LMessage {
 public:
  static std::optional<KA10LMessage> read(const platform::Data& data);

  std::uint8_t state() const { return bytes_[2]; }
  std::uint8_t sequence() const { return bytes_[3]; }
  std::uint8_t command() const { return bytes_[5]; }
  // Bytes 6 .. L+1.
  std::size_t argumentCount() const { return argumentsEnd_ - kFirstArgument; }
  // The message byte at `index` (6 is the first argument); only below 6 + argumentCount().
  std::uint8_t byte(std::size_t index) const { return bytes_[index]; }
  platform::Data argumentsFrom(std::size_t index) const;

  static constexpr std::size_t kFirstArgument = 6;

 private:
  KA10LMessage(const platform::Data& bytes, std::size_t argumentsEnd)
      : bytes_(bytes), argumentsEnd_(argumentsEnd) {}
  const platform::Data& bytes_;
  std::size_t argumentsEnd_;
};
