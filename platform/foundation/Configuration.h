#pragma once
// The values the application leaves to its operator (cloud hosts, service codes, application and
// third-party identifiers, device keys, network addresses), read from one JSON file at start-up. Keys are
// dotted paths into the file's objects: "cloud.hosts.china".

#include <cstdint>
#include <filesystem>
#include <mutex>
#include <string>

#include "platform/foundation/Value.h"

namespace platform {

class Configuration {
 public:
  static Configuration& shared();

  // The configuration file named by NX_CONFIG, else the one the repository ships (config/app.json).
  static std::filesystem::path defaultFile();

  // False (and the configuration left empty) when the file is missing or not a JSON object.
  bool load(const std::filesystem::path& file);
  // Replaces one value, e.g. a test pointing a host at its own server.
  void set(const std::string& keyPath, Value value);

  Value value(const std::string& keyPath) const;
  std::string string(const std::string& keyPath, const std::string& fallback = "") const;
  std::int64_t integer(const std::string& keyPath, std::int64_t fallback = 0) const;
  double number(const std::string& keyPath, double fallback = 0) const;
  bool boolean(const std::string& keyPath, bool fallback = false) const;

 private:
  mutable std::mutex mutex_;
  Value root_ = Value::makeDictionary();
};

}  // namespace platform
