#pragma once
// The health store's earlier file: one property list holding every sample and each type's sharing status
// ({"authorizations": {type: status}, "samples": [...]}). Read once, at start, into the database.

#include <filesystem>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "platform/health/HealthTypes.h"
#include "platform/health/Samples.h"

namespace health {

struct LegacyHealthFile {
  std::map<std::string, AuthorizationStatus> statuses;
  std::vector<SamplePtr> samples;
  // False when any part of the file could not be read: what could is above, the rest is only in the file.
  bool complete = true;
};

// Nothing when there is no such file.
std::optional<LegacyHealthFile> readLegacyHealthFile(const std::filesystem::path& file);

}  // namespace health
