/*
 * Accepts only non-empty, bounded IDs made of hexadecimal digits and hyphens.
 */
#include "device/authentication/DeviceIdentifier.h"

#include <algorithm>
#include <cctype>

bool isPlainDeviceID(std::string_view deviceID) {
  if (deviceID.empty() || deviceID.size() > kMaximumDeviceIDLength) return false;
  // Taking unsigned char keeps isxdigit defined for bytes above 127.
  return std::all_of(deviceID.begin(), deviceID.end(),
                     [](unsigned char c) { return std::isxdigit(c) || c == '-'; });
}
