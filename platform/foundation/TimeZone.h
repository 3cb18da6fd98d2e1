#pragma once
// Time zones: the device's (settable, e.g. by tests or when the phone crosses a zone), named ones and fixed
// offsets. A change of the device's zone posts kSystemTimeZoneDidChange and bumps deviceGeneration().

#include <cstdint>
#include <optional>
#include <string>

#include "platform/foundation/Value.h"

namespace platform {

inline constexpr const char* kSystemTimeZoneDidChange = "SystemTimeZoneDidChange";

class TimeZone {
 public:
  static TimeZone device();
  static void setDevice(const TimeZone& zone);
  // Goes back to the host system's zone.
  static void resetDevice();
  static std::uint64_t deviceGeneration();

  // nullopt for an identifier the time-zone database does not know.
  static std::optional<TimeZone> named(const std::string& identifier);
  static TimeZone fixedOffset(int secondsFromGmt);
  static TimeZone gmt() { return fixedOffset(0); }

  const std::string& identifier() const { return identifier_; }
  int secondsFromGmt(Date at) const;
  bool operator==(const TimeZone& other) const { return identifier_ == other.identifier_; }

 private:
  explicit TimeZone(std::string identifier) : identifier_(std::move(identifier)) {}
  std::string identifier_;
};

}  // namespace platform
