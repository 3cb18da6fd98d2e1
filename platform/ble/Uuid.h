#pragma once
// A Bluetooth UUID, kept in its shortest form: a 16-bit UUID as 2 bytes, any other as 16 bytes. A 128-bit
// UUID built on the Bluetooth base UUID (0000xxxx-0000-1000-8000-00805F9B34FB) is its 16-bit form.

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "platform/foundation/Value.h"

namespace ble {

class Uuid {
 public:
  // Four hexadecimal digits ("180A") or the 8-4-4-4-12 form, in any case; nothing for any other text.
  static std::optional<Uuid> fromString(std::string_view text);
  static Uuid from16Bit(std::uint16_t value);
  // 2 or 16 bytes, most significant first; nothing for any other length.
  static std::optional<Uuid> fromBytes(const platform::Data& bytes);

  // The stored bytes: 2 for a 16-bit UUID, else 16.
  const platform::Data& data() const { return bytes_; }
  bool is16Bit() const { return bytes_.size() == 2; }
  // "180A" or "636F6D2E-7661-6E64-752E-425056323400", upper case.
  std::string string() const;

  bool operator==(const Uuid& other) const { return bytes_ == other.bytes_; }
  bool operator<(const Uuid& other) const { return bytes_ < other.bytes_; }

 private:
  explicit Uuid(platform::Data bytes) : bytes_(std::move(bytes)) {}
  platform::Data bytes_;
};

}  // namespace ble
