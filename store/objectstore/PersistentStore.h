#pragma once
// The SQLite file behind a context. Opening brings the file's schema up to the model (new tables, new
// columns, new indexes; rows are kept), and a file that is not a readable store is moved aside under a
// time-stamped name so that a new, empty store can take its place. A store made new (no file yet, an empty
// one, or one moved aside) is told to its owner before it is committed.
//
// The file runs with a write-ahead log. A save that answered true is in the log and survives the process
// being killed; the log is flushed to disk right after on the disk-flush queue, never on the caller's
// thread, and folded back into the file there once it has grown past a few hundred kilobytes (LogFolder.h).
// Closing folds the rest with flushes, so that the file alone is a whole store after every run.

#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

#include "store/objectstore/EntityTable.h"
#include "store/objectstore/LogFolder.h"
#include "store/objectstore/Model.h"
#include "store/objectstore/Sqlite.h"
#include "store/objectstore/StoreError.h"
#include "store/objectstore/Transaction.h"

namespace objectstore {

struct StoreOptions {
  // Replace a damaged file by a new store (the damaged one is kept aside).
  bool moveAsideDamagedFile = true;
  // Called when opening makes the store new, before the new store is committed: a process that ends before
  // then leaves the store still new to the next opening, which calls it again.
  std::function<void()> madeNew;
};

class PersistentStore {
 public:
  // Null, with the reason in `error`, when no usable store could be opened at `file`.
  static std::shared_ptr<PersistentStore> open(std::shared_ptr<const Model> model,
                                               const std::filesystem::path& file, StoreError* error = nullptr,
                                               StoreOptions options = {});
  ~PersistentStore();

  const Model& model() const { return *model_; }
  const std::filesystem::path& file() const { return file_; }
  // Made when the file is created; names this file's secrets in the keychain.
  const std::string& identifier() const { return identifier_; }
  // Where the damaged file went when opening replaced it; empty otherwise.
  const std::filesystem::path& movedAsideFile() const { return movedAsideFile_; }

  const EntityTable& table(std::size_t entity) const { return tables_[entity]; }
  bool isOpen() const { return database_ != nullptr; }
  // Only while open.
  SqliteDatabase& database() { return *database_; }
  // A prepared statement kept for reuse, reset and ready; an invalid one (and `error`) when it fails or the
  // store is closed.
  SqliteStatement& statement(const std::string& sql, StoreError* error);

  std::int64_t nextPrimaryKey(std::size_t entity) { return ++primaryKeys_[entity]; }
  // Records the primary keys handed out so far; runs inside the saving transaction.
  bool writePrimaryKeys(StoreError* error);

  // A write transaction; check began().
  Transaction beginTransaction(StoreError* error);
  // After a commit: has the log flushed, and folded into the file once it has grown.
  void committed();
  // Closes the file, folding the log into it; every later operation fails with "the store is closed".
  void close();

 private:
  PersistentStore(std::shared_ptr<const Model> model, std::filesystem::path file);
  bool attach(StoreError* error, const StoreOptions& options);
  bool bringSchemaUpToDate(StoreError* error);
  bool readBookkeeping(StoreError* error, const StoreOptions& options);
  bool fail(StoreError* error, const std::string& what);
  static int logGrew(void* store, sqlite3*, const char*, int pages);

  std::shared_ptr<const Model> model_;
  std::filesystem::path file_;
  std::filesystem::path movedAsideFile_;
  std::unique_ptr<SqliteDatabase> database_;
  std::vector<EntityTable> tables_;
  std::vector<std::int64_t> primaryKeys_;
  std::vector<std::int64_t> writtenPrimaryKeys_;
  std::string identifier_;
  std::unordered_map<std::string, SqliteStatement> statements_;
  std::unique_ptr<LogFolder> logFolder_;
  int logPages_ = 0;
};

}  // namespace objectstore
