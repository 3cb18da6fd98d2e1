#pragma once
// Device IDs come from outside (a peripheral's identifier, a connection number, a MAC); before one becomes
// part of a file name it must be plain: hexadecimal digits and "-" only, and not too long.

#include <string_view>

inline constexpr std::size_t kMaximumDeviceIDLength = 64;

bool isPlainDeviceID(std::string_view deviceID);
