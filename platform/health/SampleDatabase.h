#pragma once
// The health store's samples and each type's sharing status in one SQLite file. Every change is one
// transaction, durable before it is reported (write-ahead log, synchronous=FULL); closing the database
// checkpoints the log into the file, so the file alone is a whole store. Top-level objects are indexed by
// type and end date, metadata values by key and value, so neither a save nor a look-up by a metadata value
// grows with what the store holds. Not thread-safe: HealthDatabase serialises every call.

#include <cstddef>
#include <filesystem>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "platform/health/HealthTypes.h"
#include "platform/health/LegacyHealthFile.h"
#include "platform/health/SampleQuery.h"
#include "platform/health/Samples.h"

struct sqlite3;
struct sqlite3_stmt;

namespace health {

enum class SampleOrder { Saved, OldestEndDateFirst, NewestEndDateFirst };

class SampleDatabase {
 public:
  // Opens `file`, creating it and its tables when missing. A file that is not such a database is moved
  // aside (with its log) and a new one started; nullptr, with the reason logged, when that fails too.
  static std::unique_ptr<SampleDatabase> open(const std::filesystem::path& file);
  ~SampleDatabase();
  SampleDatabase(const SampleDatabase&) = delete;
  SampleDatabase& operator=(const SampleDatabase&) = delete;

  // Whether an object's metadata can be kept: texts, numbers and dates only.
  static bool canStore(const Sample& object);
  // Moves a store (and its log) aside under a time stamp, as damaged.
  static void keepAside(const std::filesystem::path& file);

  // Whether SQLite's own check finds the file damaged: asked after a statement failed, since a damaged page
  // inside the file shows only when a statement reaches it.
  bool isDamaged();

  std::optional<std::map<std::string, AuthorizationStatus>> authorizationStatuses();
  bool storeAuthorizationStatuses(const std::map<std::string, AuthorizationStatus>& statuses);
  // Every object with the quantity samples inside correlations, or none.
  bool save(const std::vector<SamplePtr>& objects);
  // The earlier file's contents in one transaction. Statuses already set and samples whose identifier is
  // already stored stay as they are, so importing the same file again adds nothing.
  bool import(const LegacyHealthFile& file);
  // The top-level objects of one type that `predicate` (when given) lets through; `limit` 0 for all.
  std::optional<std::vector<SamplePtr>> select(const std::string& type, const MetadataPredicate* predicate,
                                               SampleOrder order, std::size_t limit);
  // How many top-level objects of one type are stored, read from the type index alone.
  std::optional<std::size_t> count(const std::string& type);

 private:
  struct Finalizer {
    void operator()(sqlite3_stmt* statement) const;
  };
  struct Closer {
    void operator()(sqlite3* db) const;
  };
  using Statement = std::unique_ptr<sqlite3_stmt, Finalizer>;

  explicit SampleDatabase(sqlite3* db);
  // Opens and prepares; the SQLite result code of the first failure otherwise.
  static std::unique_ptr<SampleDatabase> attach(const std::filesystem::path& file, int* code,
                                                std::string* reason);
  bool prepareAll(int* code, std::string* reason);
  // `kept` for the statements held for the connection's life; null when the text does not compile.
  Statement prepare(const std::string& sql, bool kept = true);
  bool execute(const char* sql);
  template <typename Work>
  bool inTransaction(Work work);
  bool insert(const Sample& object, std::optional<std::int64_t> correlation);
  bool insertMetadata(std::int64_t sample, const platform::Value& metadata);
  bool isStored(const std::string& uuid);
  platform::Value readMetadata(std::int64_t sample);
  // The object of a row of object columns, with its metadata and, for a correlation, its objects; nullptr
  // when a correlation's objects cannot be read.
  SamplePtr readObject(sqlite3_stmt* row);
  std::shared_ptr<const QuantitySample> readQuantity(sqlite3_stmt* row);
  std::optional<Correlation::Objects> readCorrelationObjects(std::int64_t correlation);

  std::unique_ptr<sqlite3, Closer> db_;
  Statement insertSample_;
  Statement insertMetadata_;
  Statement findUuid_;
  Statement setStatus_;
  Statement importStatus_;
  Statement selectStatuses_;
  Statement selectMetadata_;
  Statement selectObjects_;
};

}  // namespace health
