#pragma once
// The SQLite file behind a context. Opening brings the file's schema up to the model (new tables, new
// columns, new indexes; rows are kept), and a file that is not a readable store is moved aside under a
// time-stamped name so that a new, empty store can take its place.

#include <filesystem>
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

#include "store/objectstore/EntityTable.h"
#include "store/objectstore/Model.h"
#include "store/objectstore/Sqlite.h"
#include "store/objectstore/StoreError.h"

namespace objectstore {

struct StoreOptions {
  // Replace a damaged file by a new store (the damaged one is kept aside).
  bool moveAsideDamagedFile = true;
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
  SqliteDatabase& database() { return *database_; }
  // A prepared statement kept for reuse, reset and ready; an invalid one (and `error`) when it fails.
  SqliteStatement& statement(const std::string& sql, StoreError* error);

  std::int64_t nextPrimaryKey(std::size_t entity) { return ++primaryKeys_[entity]; }
  // Records the primary keys handed out so far; runs inside the saving transaction.
  bool writePrimaryKeys(StoreError* error);

  bool beginTransaction(StoreError* error);
  bool commitTransaction(StoreError* error);
  void rollbackTransaction();

 private:
  PersistentStore(std::shared_ptr<const Model> model, std::filesystem::path file);
  bool attach(StoreError* error);
  bool bringSchemaUpToDate(StoreError* error);
  bool readBookkeeping(StoreError* error);
  bool fail(StoreError* error, const std::string& what);

  std::shared_ptr<const Model> model_;
  std::filesystem::path file_;
  std::filesystem::path movedAsideFile_;
  std::unique_ptr<SqliteDatabase> database_;
  std::vector<EntityTable> tables_;
  std::vector<std::int64_t> primaryKeys_;
  std::vector<std::int64_t> writtenPrimaryKeys_;
  std::string identifier_;
  std::unordered_map<std::string, SqliteStatement> statements_;
};

}  // namespace objectstore
