#pragma once
// The application's environment for a benchmark program.

#include <filesystem>

namespace nxbench {

// Starts the environment with its standard options, its data kept under `dataDirectory`.
void startEnvironmentIn(const std::filesystem::path& dataDirectory);

// Prints this process's own high-water mark ("VmHWM: ... kB"), for a parent to read: the resource usage the
// parent reads of a child counts the parent's own too.
void printOwnPeakMemory();

}  // namespace nxbench
