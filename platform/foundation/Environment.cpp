/*
 * Picks where the process keeps its data and brings the foundation's shared services up in a fixed
 * order. The data directory is taken first, so a second process stops before touching any file.
 * Then leftover temporary files are cleared and AppDirectories is pointed at the folders. The
 * configuration is loaded before DeviceFacts is reset, because the reset returns to configured
 * defaults. The user defaults file is then named after the bundle identifier found there.
 */
#include "platform/foundation/Environment.h"

#include <cstdlib>

#include "platform/foundation/AppDirectories.h"
#include "platform/foundation/Configuration.h"
#include "platform/foundation/DataDirectory.h"
#include "platform/foundation/DeviceFacts.h"
#include "platform/foundation/Keychain.h"
#include "platform/foundation/LocalizedStrings.h"
#include "platform/foundation/SourceTree.h"
#include "platform/foundation/UserDefaults.h"

namespace platform {

EnvironmentOptions defaultEnvironmentOptions() {
  EnvironmentOptions options;
  // An explicit data directory wins over HOME; with neither set, the system temporary folder is
  // used.
  if (const char* data = std::getenv("NX_DATA_DIR")) {
    options.dataDirectory = data;
  } else if (const char* home = std::getenv("HOME")) {
    options.dataDirectory = std::filesystem::path(home) / ".local" / "share" / "nuvexa";
  } else {
    options.dataDirectory = std::filesystem::temp_directory_path() / "nuvexa";
  }
  options.resourcesDirectory = platform::sourceTree() / "assets";
  options.configurationFile = Configuration::defaultFile();
  return options;
}

bool startEnvironment(const EnvironmentOptions& options, std::string* error) {
  if (!takeDataDirectory(options.dataDirectory, error)) return false;
  removeLeftoverTemporaryFiles(options.dataDirectory);
  AppDirectories::configure(options.dataDirectory, options.resourcesDirectory);
  Configuration::shared().load(options.configurationFile);
  DeviceFacts::reset();
  DeviceFacts facts = DeviceFacts::current();
  UserDefaults::standard().open(AppDirectories::preferences() / (facts.bundleIdentifier + ".plist"));
  Keychain::shared().open(AppDirectories::privateData() / "keychain.plist");
  // Strings come last, since loading them needs both the resource folder and the device's
  // preferred language.
  LocalizedStrings::loadForDevice();
  return true;
}

}  // namespace platform
