/*
 * Checks a raw message against its length byte and reads it in place. bytes_ is a reference, so
 * the data must outlive the message.
 */
#include "device/ka10l/KA10LMessage.h"

std::optional<KA10LMessage> KA10LMessage::read(const platform::Data& data) {
  if (data.size() < kFirstArgument) return std::nullopt;
  // For example, L = 8 gives end 10: a 10-byte message has four arguments, and an 11-byte one also
  // carries a checksum.
  const std::size_t argumentsEnd = static_cast<std::size_t>(data[1]) + 2;
  const bool withoutChecksum = data.size() == argumentsEnd;
  const bool withChecksum = data.size() == argumentsEnd + 1;
  if ((!withoutChecksum && !withChecksum) || argumentsEnd < kFirstArgument) return std::nullopt;
  return KA10LMessage(data, argumentsEnd);
}

platform::Data KA10LMessage::argumentsFrom(std::size_t index) const {
  if (index >= argumentsEnd_) return {};
  return platform::Data(bytes_.begin() + static_cast<std::ptrdiff_t>(index),
                        bytes_.begin() + static_cast<std::ptrdiff_t>(argumentsEnd_));
}
