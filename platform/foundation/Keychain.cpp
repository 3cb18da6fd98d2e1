/*
 * Keeps secrets in memory as a dictionary of service to account to secret, guarded by one mutex.
 * Each change writes the whole dictionary to the property list file. The unwritten_ flag records
 * that the last write failed. That flag turns off the shortcuts that skip unchanged writes, so the
 * next change retries writing everything.
 */
#include "platform/foundation/Keychain.h"

#include "platform/foundation/Files.h"
#include "platform/foundation/Log.h"
#include "platform/foundation/PropertyList.h"

namespace platform {

Keychain& Keychain::shared() {
  static Keychain keychain;
  return keychain;
}

void Keychain::open(const std::filesystem::path& file) {
  std::lock_guard lock(mutex_);
  file_ = file;
  // The keychain starts empty before reading, so an absent or damaged file leaves it empty, and
  // any earlier write failure is forgotten.
  entries_ = Value::makeDictionary();
  unwritten_ = false;
  std::optional<Value> loaded = readPropertyListFile(file);
  if (loaded && loaded->isDictionary()) {
    entries_ = std::move(*loaded);
  } else if (std::filesystem::exists(file)) {
    moveAside(file);
    logError("keychain file unreadable; moved aside and started empty");
  }
}

bool Keychain::set(const std::string& service, const std::string& account, const std::string& secret) {
  std::lock_guard lock(mutex_);
  Value& entry = entries_[service][account];
  // A secret kept already is on disk: each sign-in stores the same password again, and each write syncs.
  if (!unwritten_ && entry.isString() && entry.string() == secret) return true;
  entry = Value(secret);
  return writeLocked();
}

std::optional<std::string> Keychain::get(const std::string& service, const std::string& account) const {
  std::lock_guard lock(mutex_);
  const Value& secret = entries_[service][account];
  if (!secret.isString()) return std::nullopt;
  return secret.string();
}

bool Keychain::remove(const std::string& service, const std::string& account) {
  std::lock_guard lock(mutex_);
  // Removing an absent account writes nothing, unless an earlier write failed.
  if (!unwritten_ && !entries_[service].contains(account)) return true;
  entries_[service].erase(account);
  // A service left without accounts is dropped from the dictionary.
  if (entries_[service].empty()) entries_.erase(service);
  return writeLocked();
}

bool Keychain::removeService(const std::string& service) {
  std::lock_guard lock(mutex_);
  entries_.erase(service);
  return writeLocked();
}

bool Keychain::writeLocked() {
  // Before open() there is no file, so each change stays in memory only and answers false.
  if (file_.empty()) return false;
  bool written = writePropertyListFile(file_, entries_, 0600);
  if (!written) logError("keychain could not be written");
  unwritten_ = !written;
  return written;
}

}  // namespace platform
