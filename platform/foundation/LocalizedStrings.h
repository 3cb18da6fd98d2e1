#pragma once
// The application's string table: a key's translation in the device's language, or the key itself.

#include <filesystem>
#include <string>

namespace platform {

class LocalizedStrings {
 public:
  // Loads "strings/<language>.json" from the resources for the device's first preferred language.
  static void loadForDevice();
  // Loads a JSON object of key -> text; a missing or damaged file leaves the table empty.
  static void load(const std::filesystem::path& file);
  static void clear();
  static std::string lookup(const std::string& key);
};

// The translation of `key`, or `key` when the table has none.
inline std::string localized(const std::string& key) {
  return LocalizedStrings::lookup(key);
}

}  // namespace platform
