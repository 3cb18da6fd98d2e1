#include "common/startup/StartupServices.h"

#include <vector>

namespace {

// Filled by registrations before main and kept for the process: not a ProcessValue.
std::vector<std::function<void()>>& installers() {
  static std::vector<std::function<void()>> registered;
  return registered;
}

}  // namespace

void StartupServices::add(std::function<void()> installer) {
  installers().push_back(std::move(installer));
}

void StartupServices::installAll() {
  for (const auto& installer : installers()) installer();
}
