#pragma once
// The application's environment for a benchmark program.

#include <filesystem>

namespace nxbench {

// Starts the environment with its standard options, its data kept under `dataDirectory`.
void startEnvironmentIn(const std::filesystem::path& dataDirectory);

}  // namespace nxbench
