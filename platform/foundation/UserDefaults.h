#pragma once
// The standard defaults: small settings kept as one property list under the preferences folder. Every change
// is written through at once (atomically), so a crash loses nothing; a Batch groups several changes into
// one write. Safe from any thread.

#include <cstdint>
#include <filesystem>
#include <mutex>
#include <optional>
#include <string>

#include "platform/foundation/Value.h"

namespace platform {

class UserDefaults {
 public:
  static UserDefaults& standard();

  // Loads the defaults kept in `file`; a damaged file is moved aside and the defaults start empty.
  void open(const std::filesystem::path& file);
  std::filesystem::path file() const;

  bool has(std::string_view key) const;
  // Null when absent.
  Value object(std::string_view key) const;
  // A text, or a number's text; nullopt when absent or of another kind.
  std::optional<std::string> string(std::string_view key) const;
  // Numbers convert and texts are read from their leading number; absent gives 0 / false.
  std::int64_t integer(std::string_view key) const;
  double number(std::string_view key) const;
  bool boolean(std::string_view key) const;

  // Setting null removes the key.
  void set(std::string_view key, Value value);
  void setString(std::string_view key, std::string value) { set(key, Value(std::move(value))); }
  void setInteger(std::string_view key, std::int64_t value) { set(key, Value(value)); }
  void setBool(std::string_view key, bool value) { set(key, Value(value)); }
  void remove(std::string_view key);
  // Writes what is not written yet (nothing, after a change that was written through); false when the file
  // could not be replaced.
  bool synchronize();

  // While a batch lives, changes (from any thread) wait for it, and synchronize() as well; the batch writes
  // them all at once when it ends. Batches may nest; the outermost one writes.
  class Batch {
   public:
    explicit Batch(UserDefaults& defaults);
    ~Batch();
    Batch(const Batch&) = delete;
    Batch& operator=(const Batch&) = delete;

   private:
    UserDefaults& defaults_;
  };

  Value dictionaryRepresentation() const;

 private:
  bool writeLocked();
  bool writeUnlessBatched();

  mutable std::mutex mutex_;
  std::filesystem::path file_;
  Value values_ = Value::makeDictionary();
  bool unwritten_ = false;
  int batches_ = 0;
};

}  // namespace platform
