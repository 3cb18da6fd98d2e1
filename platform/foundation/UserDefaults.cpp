/*
 * Keeps the settings as one dictionary Value in memory, guarded by mutex_, and writes the whole
 * dictionary to file_ as a property list. unwritten_ records a change not yet on disk, and
 * batches_ counts the Batch objects still alive. Every writer goes through writeUnlessBatched,
 * which writes only when no batch is open and a change is pending. open must run before anything
 * can reach disk, because writeLocked refuses an empty path.
 */
#include "platform/foundation/UserDefaults.h"

#include "platform/foundation/Files.h"
#include "platform/foundation/Log.h"
#include "platform/foundation/PropertyList.h"

namespace platform {

UserDefaults& UserDefaults::standard() {
  static UserDefaults defaults;
  return defaults;
}

void UserDefaults::open(const std::filesystem::path& file) {
  std::lock_guard lock(mutex_);
  file_ = file;
  // The reset happens before the read, so a missing or unreadable file leaves empty defaults
  // rather than those of a file opened earlier.
  values_ = Value::makeDictionary();
  unwritten_ = false;
  PropertyListError error;
  std::optional<Value> loaded = readPropertyListFile(file, &error);
  if (loaded && loaded->isDictionary()) {
    values_ = std::move(*loaded);
  } else if (std::filesystem::exists(file)) {
    auto aside = moveAside(file);
    logError("user defaults unreadable (" + error.message + "), kept as " + (aside ? aside->string() : "?"));
  }
}

std::filesystem::path UserDefaults::file() const {
  std::lock_guard lock(mutex_);
  return file_;
}

bool UserDefaults::has(std::string_view key) const {
  std::lock_guard lock(mutex_);
  return values_.contains(key);
}

Value UserDefaults::object(std::string_view key) const {
  std::lock_guard lock(mutex_);
  // Returns a copy, so the caller keeps a valid value after the lock is released; a container
  // inside it is shared until one side changes it.
  return values_[key];
}

std::optional<std::string> UserDefaults::string(std::string_view key) const {
  // Reads through object(), which takes mutex_ itself, so this method must not hold the lock.
  Value value = object(key);
  if (value.isString() || value.isNumber()) return value.stringValue();
  return std::nullopt;
}

std::int64_t UserDefaults::integer(std::string_view key) const {
  return object(key).integerValue();
}
double UserDefaults::number(std::string_view key) const {
  return object(key).doubleValue();
}
bool UserDefaults::boolean(std::string_view key) const {
  return object(key).boolValue();
}

void UserDefaults::set(std::string_view key, Value value) {
  std::lock_guard lock(mutex_);
  // Setting what is there already changes nothing to write.
  const Value* present = values_.find(key);
  // Null means removal, which changes nothing when the key is absent. The type test matters
  // because Value's == calls Integer 1, Bool true and Double 1.0 equal, and a change of kind must
  // still be written.
  if (value.isNull() ? !present : present && present->type() == value.type() && *present == value) return;
  if (value.isNull()) {
    values_.erase(key);
  } else {
    values_.set(key, std::move(value));
  }
  unwritten_ = true;
  // A failed write leaves unwritten_ set, so a later change or synchronize() tries again.
  writeUnlessBatched();
}

void UserDefaults::remove(std::string_view key) {
  set(key, Value());
}

bool UserDefaults::synchronize() {
  // Answers true without writing while a batch is open or nothing is pending.
  std::lock_guard lock(mutex_);
  return writeUnlessBatched();
}

UserDefaults::Batch::Batch(UserDefaults& defaults) : defaults_(defaults) {
  std::lock_guard lock(defaults_.mutex_);
  ++defaults_.batches_;
}

UserDefaults::Batch::~Batch() {
  std::lock_guard lock(defaults_.mutex_);
  // Only the batch that brings the count to zero can write; an inner batch ending just lowers the
  // count.
  --defaults_.batches_;
  defaults_.writeUnlessBatched();
}

Value UserDefaults::dictionaryRepresentation() const {
  std::lock_guard lock(mutex_);
  return values_;
}

bool UserDefaults::writeUnlessBatched() {
  if (batches_ > 0 || !unwritten_) return true;
  return writeLocked();
}

bool UserDefaults::writeLocked() {
  // With no file opened nothing is written, and unwritten_ stays set.
  if (file_.empty()) return false;
  bool written = writePropertyListFile(file_, values_, 0600);
  if (written) {
    unwritten_ = false;
  } else {
    logError("user defaults could not be written to " + file_.string());
  }
  return written;
}

}  // namespace platform
