// The application's entry point.

#include <cstdio>

#include "platform/foundation/AppDirectories.h"
#include "platform/foundation/Environment.h"

int main() {
  platform::startEnvironment(platform::defaultEnvironmentOptions());
  std::printf("Nuvexa data directory: %s\n", platform::AppDirectories::data().c_str());
  std::printf("Documents: %s\n", platform::AppDirectories::documents().c_str());
  return 0;
}
