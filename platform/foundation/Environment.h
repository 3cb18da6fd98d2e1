#pragma once
// Brings the foundation up for a process: data folders, configuration, defaults, keychain, strings.

#include <filesystem>

namespace platform {

struct EnvironmentOptions {
  std::filesystem::path dataDirectory;
  std::filesystem::path resourcesDirectory;
  std::filesystem::path configurationFile;
};

// The application's choice: $NX_DATA_DIR or ~/.local/share/nuvexa, the repository's assets and configuration.
EnvironmentOptions defaultEnvironmentOptions();
void startEnvironment(const EnvironmentOptions& options);

}  // namespace platform
