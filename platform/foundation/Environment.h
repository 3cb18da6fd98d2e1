#pragma once
// Brings the foundation up for a process: the data directory (taken for this process alone, owner only,
// cleared of temporary files that killed writes left), configuration, defaults, keychain, strings.

#include <filesystem>
#include <string>

namespace platform {

struct EnvironmentOptions {
  std::filesystem::path dataDirectory;
  std::filesystem::path resourcesDirectory;
  std::filesystem::path configurationFile;
};

// The application's choice: $NX_DATA_DIR or ~/.local/share/nuvexa, the repository's assets and configuration.
EnvironmentOptions defaultEnvironmentOptions();
// False, with the reason in `error`, when the data directory cannot be taken (another process holds it);
// nothing is started then.
bool startEnvironment(const EnvironmentOptions& options, std::string* error = nullptr);

}  // namespace platform
