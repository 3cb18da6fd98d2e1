#pragma once
// Where passwords and tokens live: one property list readable only by its owner (mode 0600) in the private
// data folder. Nothing here is ever logged, and no other store holds a secret.

#include <filesystem>
#include <mutex>
#include <optional>
#include <string>

#include "platform/foundation/Value.h"

namespace platform {

class Keychain {
 public:
  static Keychain& shared();

  // Keeps its secrets in `file`; a damaged file is moved aside and the keychain starts empty.
  void open(const std::filesystem::path& file);

  // False when the secret could not be stored. Storing the secret kept already writes nothing.
  bool set(const std::string& service, const std::string& account, const std::string& secret);
  std::optional<std::string> get(const std::string& service, const std::string& account) const;
  bool remove(const std::string& service, const std::string& account);
  bool removeService(const std::string& service);

 private:
  bool writeLocked();

  mutable std::mutex mutex_;
  std::filesystem::path file_;
  Value entries_ = Value::makeDictionary();
  // A write failed: the file may not hold what entries_ does.
  bool unwritten_ = false;
};

}  // namespace platform
