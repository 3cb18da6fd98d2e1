#pragma once
// The user-defaults keys that hold the chosen units.

#include <optional>
#include <string>

inline constexpr const char* kBPUnitKey = "BPUnit";
inline constexpr const char* kWeightUnitKey = "WeightUnit";
inline constexpr const char* kHeightUnitKey = "HeightUnit";
inline constexpr const char* kLengthUnitKey = "LengthUnit";

std::optional<std::string> readUnit(const char* key);
// Stores the unit and writes the defaults through at once.
void writeUnit(const char* key, const std::string& unit);
