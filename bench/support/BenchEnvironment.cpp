/*
 * Helpers for benchmarks: one starts the platform environment with its default options but a given
 * data directory, the other prints this process's peak resident memory line from /proc.
 */
#include "bench/support/BenchEnvironment.h"

#include <cstdio>
#include <fstream>
#include <string>

#include "platform/foundation/Environment.h"

namespace nxbench {

void startEnvironmentIn(const std::filesystem::path& dataDirectory) {
  platform::EnvironmentOptions options = platform::defaultEnvironmentOptions();
  options.dataDirectory = dataDirectory;
  platform::startEnvironment(options);
}

void printOwnPeakMemory() {
  std::ifstream status("/proc/self/status");
  for (std::string line; std::getline(status, line);)
    if (line.starts_with("VmHWM:")) std::printf("%s\n", line.c_str());
}

}  // namespace nxbench
