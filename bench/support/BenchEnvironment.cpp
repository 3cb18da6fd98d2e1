#include "bench/support/BenchEnvironment.h"

#include "platform/foundation/Environment.h"

namespace nxbench {

void startEnvironmentIn(const std::filesystem::path& dataDirectory) {
  platform::EnvironmentOptions options = platform::defaultEnvironmentOptions();
  options.dataDirectory = dataDirectory;
  platform::startEnvironment(options);
}

}  // namespace nxbench
