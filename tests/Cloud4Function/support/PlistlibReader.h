#pragma once
// Reads property-list files with python3's plistlib: a reader that shares no code with ours and, unlike
// ours, accepts only what XML allows.

#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "platform/foundation/Value.h"

namespace nxtest {

struct PlistlibReading {
  std::optional<platform::Value> root;  // as JSON brings it back: dates and data become texts
  std::string error;                    // why plistlib refused the file
};

// One reading per file, in order; the test fails when python3 cannot be run.
std::vector<PlistlibReading> readWithPlistlib(const std::vector<std::filesystem::path>& files);

}  // namespace nxtest
