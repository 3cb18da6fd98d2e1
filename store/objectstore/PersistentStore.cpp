/*
 * Opens, migrates and maintains the SQLite store file. open() attaches a new store object. If that
 * fails with a damage code and the options allow it, the file and its -wal, -shm and -journal
 * companions are moved aside, and attach runs once more on another new object. attach() turns on
 * write-ahead logging with unflushed commits and hooks log growth so that committed() can pass the
 * log size to the LogFolder. Then, in one transaction, it brings the schema up to the model and
 * reads or writes the bookkeeping tables. Prepared statements are cached by their SQL text until
 * close() drops them, ahead of the connection.
 */
#include "store/objectstore/PersistentStore.h"

#include <map>
#include <set>
#include <vector>

#include "platform/foundation/Crypto.h"
#include "platform/foundation/Files.h"
#include "platform/foundation/Log.h"
#include "store/objectstore/TextFolding.h"

namespace objectstore {
namespace {

constexpr const char* kStoreIdentifierKey = "storeIdentifier";

// Result codes that say the file itself is not a store this model can use (as opposed to a busy, full or
// unreachable disk, where moving a good store aside would hide the user's data).
bool isDamage(int code) {
  // SQLITE_ERROR counts as damage as well, since a table of the wrong shape is reported with that
  // code by bringSchemaUpToDate, and fail() maps an unexplained failure to it.
  return code == SQLITE_NOTADB || code == SQLITE_CORRUPT || code == SQLITE_ERROR || code == SQLITE_FORMAT;
}

void moveAsideWithCompanions(const std::filesystem::path& file, std::filesystem::path* moved) {
  // The log and journal files are moved too. SQLite finds them by the store file's name, so left
  // in place they would sit beside the new store.
  for (const char* suffix : {"-wal", "-shm", "-journal"}) {
    std::filesystem::path companion = file;
    companion += suffix;
    std::error_code error;
    if (std::filesystem::exists(companion, error)) platform::moveAside(companion);
  }
  // moved stays empty when the store file itself could not be moved, and open() treats that as
  // failure.
  if (auto aside = platform::moveAside(file)) *moved = *aside;
}

}  // namespace

PersistentStore::PersistentStore(std::shared_ptr<const Model> model, std::filesystem::path file)
    : model_(std::move(model)), file_(std::move(file)) {
  // One table per entity, in model order, so an entity's index is also its position in tables_ and
  // primaryKeys_.
  for (const EntityDescription& entity : model_->entities()) tables_.emplace_back(entity);
  primaryKeys_.assign(tables_.size(), 0);
}

PersistentStore::~PersistentStore() {
  close();
}

void PersistentStore::close() {
  // Cached statements are finalized before the connection they were prepared on is released.
  statements_.clear();
  if (logFolder_) logFolder_->close();
  logFolder_.reset();
  // The last connection to close folds the log into the file and removes it, with flushes.
  if (database_) database_->execute("PRAGMA synchronous = FULL");
  database_.reset();
}

std::shared_ptr<PersistentStore> PersistentStore::open(std::shared_ptr<const Model> model,
                                                       const std::filesystem::path& file, StoreError* error,
                                                       StoreOptions options) {
  platform::createPrivateDirectories(file.parent_path());
  // The constructor is private, so make_shared cannot be used.
  std::shared_ptr<PersistentStore> store(new PersistentStore(model, file));
  StoreError first;
  if (store->attach(&first, options)) return store;
  // The failed object is released first, closing its connection before any file is moved.
  store.reset();

  // A busy, full or unreachable disk is reported without touching the file. Only a damage code,
  // with the option on, leads to a replacement.
  if (!options.moveAsideDamagedFile || !isDamage(first.code)) {
    platform::logError("store " + file.filename().string() + " could not be opened: " + first.message);
    if (error) *error = first;
    return nullptr;
  }
  std::filesystem::path moved;
  moveAsideWithCompanions(file, &moved);
  if (moved.empty()) {
    platform::logError("store " + file.filename().string() + " is damaged (" + first.message +
                       ") and could not be moved aside");
    if (error) *error = first;
    return nullptr;
  }
  platform::logError("store " + file.filename().string() + " could not be read (" + first.message +
                     "); kept as " + moved.filename().string() + " and a new store created");
  // Second and last attempt: whatever this attach returns is final, with no further move aside.
  store.reset(new PersistentStore(model, file));
  store->movedAsideFile_ = moved;
  StoreError second;
  if (store->attach(&second, options)) return store;
  platform::logError("new store " + file.filename().string() + " could not be created: " + second.message);
  if (error) *error = second;
  return nullptr;
}

bool PersistentStore::fail(StoreError* error, const std::string& what) {
  SqliteError last = database_->lastError();
  // A failure that left SQLite at SQLITE_OK is still reported as SQLITE_ERROR, so a caller never
  // sees a failure carrying a success code.
  if (error) *error = {last.code == SQLITE_OK ? SQLITE_ERROR : last.code, what + ": " + last.message};
  return false;
}

bool PersistentStore::attach(StoreError* error, const StoreOptions& options) {
  SqliteError opened;
  database_ = SqliteDatabase::open(file_, &opened);
  if (!database_) {
    if (error) *error = {opened.code, opened.message};
    return false;
  }
  SqliteError failure;
  // Write-ahead logging: a save appends to the log instead of rewriting pages in place. This connection
  // never flushes and never folds the log (it would flush then); the log folder does both on its queue.
  if (!database_->execute("PRAGMA journal_mode = WAL", &failure) ||
      !database_->execute("PRAGMA synchronous = OFF", &failure)) {
    if (error) *error = {failure.code, failure.message};
    return false;
  }
  // SQLite calls the hook after each commit in WAL mode with the log's page count. The hook gets
  // this as its context pointer, so the connection must not outlive the store; close() releases it
  // in the destructor.
  sqlite3_wal_hook(database_->handle(), &PersistentStore::logGrew, this);
  logFolder_ = std::make_unique<LogFolder>(file_);
  // Schema changes and bookkeeping writes commit together. Returning early leaves the transaction
  // uncommitted.
  Transaction transaction(database_.get(), error);
  if (!transaction.began()) return false;
  if (!bringSchemaUpToDate(error) || !readBookkeeping(error, options) || !transaction.commit(error))
    return false;
  // Reached only after a successful commit, so the folder learns the size of the log that opening
  // wrote.
  committed();
  return true;
}

int PersistentStore::logGrew(void* store, sqlite3*, const char*, int pages) {
  // Only records the page count. Acting on it waits for committed(), which runs once the commit
  // has returned.
  static_cast<PersistentStore*>(store)->logPages_ = pages;
  return SQLITE_OK;
}

void PersistentStore::committed() {
  if (logFolder_) logFolder_->committed(logPages_);
}

bool PersistentStore::bringSchemaUpToDate(StoreError* error) {
  std::set<std::string> tables;
  {
    SqliteStatement list = database_->prepare("SELECT name FROM sqlite_master WHERE type = 'table'");
    if (!list.valid()) return fail(error, "reading the schema");
    int code;
    while ((code = list.step()) == SQLITE_ROW) tables.insert(foldCase(list.columnText(0)));
    if (code != SQLITE_DONE) return fail(error, "reading the schema");
  }
  // Z_METADATA holds key/value identity entries. Z_PRIMARYKEY holds the highest key handed out per
  // entity.
  if (!database_->execute(
          "CREATE TABLE IF NOT EXISTS \"Z_METADATA\" (\"Z_KEY\" TEXT PRIMARY KEY, \"Z_VALUE\")") ||
      !database_->execute(
          "CREATE TABLE IF NOT EXISTS \"Z_PRIMARYKEY\" (\"Z_ENTITY\" TEXT PRIMARY KEY, \"Z_MAX\" INTEGER)")) {
    return fail(error, "creating the bookkeeping tables");
  }
  for (const EntityTable& table : tables_) {
    const std::string& name = table.entity().name;
    if (!tables.count(foldCase(name))) {
      if (!database_->execute(table.createTableSql())) return fail(error, "creating table " + name);
    } else {
      std::set<std::string> existing;
      SqliteStatement info = database_->prepare("PRAGMA table_info(" + sqlName(name) + ")");
      if (!info.valid()) return fail(error, "reading table " + name);
      while (info.step() == SQLITE_ROW) existing.insert(foldCase(info.columnText(1)));
      // An existing table without a Z_PK column is refused with SQLITE_ERROR, which open() treats
      // as damage.
      if (!existing.count(foldCase("Z_PK"))) {
        if (error) *error = {SQLITE_ERROR, "table " + name + " is not a table of this store"};
        return false;
      }
      // Columns the model gained since the file was written; the rows keep their values, the new columns
      // start empty.
      for (const EntityTable::Column& column : table.columns()) {
        // Only missing columns are added. Columns no longer in the model are left in place.
        if (existing.count(foldCase(column.name))) continue;
        if (!database_->execute(table.addColumnSql(column)))
          return fail(error, "adding " + name + "." + column.name);
      }
    }
    // Index statements run on every opening, for new and existing tables alike.
    for (const std::string& sql : table.createIndexSql()) {
      if (!database_->execute(sql)) return fail(error, "indexing table " + name);
    }
  }
  return true;
}

bool PersistentStore::readBookkeeping(StoreError* error, const StoreOptions& options) {
  std::map<std::string, std::string> stored;
  {
    SqliteStatement read = database_->prepare("SELECT \"Z_KEY\", \"Z_VALUE\" FROM \"Z_METADATA\"");
    if (!read.valid()) return fail(error, "reading the store's identity");
    int code;
    while ((code = read.step()) == SQLITE_ROW) stored[read.columnText(0)] = read.columnText(1);
    if (code != SQLITE_DONE) return fail(error, "reading the store's identity");
  }
  // A missing key reads as empty through operator[], and an empty identifier marks a new store.
  identifier_ = stored[kStoreIdentifierKey];
  std::vector<std::pair<std::string, std::string>> entries{
      {"modelName", model_->name()}, {"modelVersion", std::to_string(model_->version())}};
  // Every store gets its identifier as it is made: without one, this store is new.
  if (identifier_.empty()) {
    // madeNew runs inside the open transaction, before commit. If the process ends first, the
    // identifier is never stored, and the next opening calls madeNew again.
    if (options.madeNew) options.madeNew();
    identifier_ = platform::uuidString();
    entries.push_back({kStoreIdentifierKey, identifier_});
  }
  // Only what changed is written: an opening that writes nothing commits without syncing the file.
  std::erase_if(entries, [&](const auto& entry) {
    auto found = stored.find(entry.first);
    return found != stored.end() && found->second == entry.second;
  });
  SqliteStatement write =
      database_->prepare("INSERT OR REPLACE INTO \"Z_METADATA\" (\"Z_KEY\", \"Z_VALUE\") VALUES (?, ?)");
  if (!write.valid()) return fail(error, "writing the store's identity");
  for (const auto& [key, value] : entries) {
    write.bindText(1, key);
    write.bindText(2, value);
    if (write.step() != SQLITE_DONE) return fail(error, "writing the store's identity");
    // reset lets the same prepared statement take the next pair; the new bindings replace the old
    // ones.
    write.reset();
  }

  SqliteStatement counter =
      database_->prepare("SELECT \"Z_MAX\" FROM \"Z_PRIMARYKEY\" WHERE \"Z_ENTITY\" = ?");
  if (!counter.valid()) return fail(error, "reading the primary keys");
  for (std::size_t i = 0; i < tables_.size(); ++i) {
    const std::string& name = tables_[i].entity().name;
    counter.bindText(1, name);
    // An entity with no recorded row counts as 0.
    std::int64_t highest = counter.step() == SQLITE_ROW ? counter.columnInteger(0) : 0;
    counter.reset();
    // Rows written by other means than this class (an older store) count as well.
    SqliteStatement largest = database_->prepare("SELECT MAX(\"Z_PK\") FROM " + sqlName(name));
    if (!largest.valid() || largest.step() != SQLITE_ROW) return fail(error, "reading table " + name);
    // The larger of the two wins. For example, a recorded 10 with rows up to 12 resumes at 12, so
    // nextPrimaryKey hands out 13 next.
    primaryKeys_[i] = std::max(highest, largest.columnInteger(0));
  }
  return true;
}

SqliteStatement& PersistentStore::statement(const std::string& sql, StoreError* error) {
  // One invalid statement shared by all stores, returned by reference on failure; callers check
  // valid() before using it.
  static SqliteStatement invalid;
  if (!database_) {
    if (error) *error = {SQLITE_MISUSE, "the store is closed"};
    return invalid;
  }
  auto found = statements_.find(sql);
  // A cached statement is returned as it is. writePrimaryKeys resets after each step, so it leaves
  // the statement ready for the next caller.
  if (found != statements_.end()) return found->second;
  SqliteError failure;
  SqliteStatement prepared = database_->prepare(sql, &failure);
  if (!prepared.valid()) {
    if (error) *error = {failure.code, failure.message};
    return invalid;
  }
  // The map owns the statement. The reference stays valid until statements_ is cleared, because
  // unordered_map keeps element addresses across rehashing.
  return statements_.emplace(sql, std::move(prepared)).first->second;
}

bool PersistentStore::writePrimaryKeys(StoreError* error) {
  SqliteStatement& write =
      statement("INSERT OR REPLACE INTO \"Z_PRIMARYKEY\" (\"Z_ENTITY\", \"Z_MAX\") VALUES (?, ?)", error);
  if (!write.valid()) return false;
  // Every entity's counter is written, changed or not, inside the caller's transaction.
  for (std::size_t i = 0; i < tables_.size(); ++i) {
    write.bindText(1, tables_[i].entity().name);
    write.bindInteger(2, primaryKeys_[i]);
    int code = write.step();
    // The reset comes before the code is checked, so a failed step does not leave the cached
    // statement mid-execution for its next user.
    write.reset();
    if (code != SQLITE_DONE) return fail(error, "recording the primary keys");
  }
  return true;
}

Transaction PersistentStore::beginTransaction(StoreError* error) {
  return Transaction(database_.get(), error);
}

}  // namespace objectstore
