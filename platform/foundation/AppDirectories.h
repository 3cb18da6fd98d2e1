#pragma once
// Where the application keeps its files: documents, library, caches and preferences under one data
// directory chosen at start-up, a private folder for secrets, and the read-only resources (assets/). Every
// folder is made readable by its owner only.

#include <filesystem>

namespace platform {

class AppDirectories {
 public:
  // Roots every writable folder at `dataDirectory` (created when missing) and reads resources from
  // `resourcesDirectory`.
  static void configure(const std::filesystem::path& dataDirectory,
                        const std::filesystem::path& resourcesDirectory);

  static std::filesystem::path data();
  static std::filesystem::path documents();
  static std::filesystem::path library();
  static std::filesystem::path caches();
  static std::filesystem::path preferences();
  // Readable only by the owner; holds the keychain.
  static std::filesystem::path privateData();
  static std::filesystem::path resources();
  // The path of a shipped resource, e.g. resource("images/6-1.svg").
  static std::filesystem::path resource(const std::filesystem::path& relative);
};

}  // namespace platform
