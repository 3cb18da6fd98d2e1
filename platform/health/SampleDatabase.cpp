/*
 * Keeps samples, their metadata and the sharing statuses in one SQLite file and reads them back as
 * Sample objects. open attaches the file and, only when SQLite reports it damaged, moves it aside
 * and starts a new one. Attaching sets write-ahead logging, creates the schema and prepares the
 * statements kept for repeated use. Each write runs in one IMMEDIATE transaction, so a batch is
 * stored whole or not at all. A correlation is one samples row whose inner quantities are further
 * rows pointing back through the correlation column. The connection has no SQLite mutex;
 * HealthDatabase calls it under its lock.
 */
#include "platform/health/SampleDatabase.h"

#include <sqlite3.h>

#include <system_error>

#include "platform/foundation/Files.h"
#include "platform/foundation/Json.h"
#include "platform/foundation/Log.h"

namespace health {
namespace {

using platform::Value;

// The kind columns hold the ObjectKind and MetadataKind numbers, so those values live on disk and
// must not change. (sample, key) as the primary key allows each key once per sample. The partial
// indexes cover only top-level rows for type queries and only inner rows for correlation look-ups.
constexpr const char* kSchema = R"sql(
CREATE TABLE IF NOT EXISTS samples (
  id INTEGER PRIMARY KEY,
  uuid TEXT NOT NULL,
  type TEXT NOT NULL,
  kind INTEGER NOT NULL,
  startDate REAL NOT NULL,
  endDate REAL NOT NULL,
  unit TEXT,
  value REAL,
  correlation INTEGER REFERENCES samples (id));
CREATE INDEX IF NOT EXISTS samplesByTypeAndEndDate ON samples (type, endDate) WHERE correlation IS NULL;
CREATE INDEX IF NOT EXISTS samplesByUuid ON samples (uuid);
CREATE INDEX IF NOT EXISTS samplesByCorrelation ON samples (correlation) WHERE correlation IS NOT NULL;
CREATE TABLE IF NOT EXISTS metadata (
  sample INTEGER NOT NULL REFERENCES samples (id),
  key TEXT NOT NULL,
  kind INTEGER NOT NULL,
  value,
  PRIMARY KEY (sample, key)) WITHOUT ROWID;
CREATE INDEX IF NOT EXISTS metadataByValue ON metadata (key, value);
CREATE TABLE IF NOT EXISTS authorizations (type TEXT PRIMARY KEY, status INTEGER NOT NULL) WITHOUT ROWID;
)sql";

// The columns every read of an object selects (from samples AS s), in this order.
constexpr const char* kObjectColumns =
    "s.id, s.uuid, s.type, s.kind, s.startDate, s.endDate, s.unit, s.value";
// These are positions in kObjectColumns, and the two must change together.
enum ObjectColumn { kId, kUuid, kType, kKind, kStartDate, kEndDate, kUnit, kValue };
enum ObjectKind : int { kQuantity = 0, kCorrelation = 1 };

// How a metadata value is kept: SQLite's storage classes do not tell a date or a flag from a number.
enum MetadataKind : int { kText = 0, kInteger = 1, kReal = 2, kFlag = 3, kDate = 4 };

// Result codes that say the file is no SQLite database or a damaged one, as opposed to a full, busy or
// unreachable disk (or a statement this program got wrong), where moving the file aside would hide the
// user's samples.
bool isDamage(int code) {
  return code == SQLITE_NOTADB || code == SQLITE_CORRUPT;
}

// Binds a text by 1-based position; the text is copied, so a temporary may be passed.
void bindText(sqlite3_stmt* statement, int position, std::string_view text) {
  sqlite3_bind_text64(statement, position, text.data(), text.size(), SQLITE_TRANSIENT, SQLITE_UTF8);
}

std::string columnText(sqlite3_stmt* statement, int column) {
  const auto* text = reinterpret_cast<const char*>(sqlite3_column_text(statement, column));
  // A NULL column reads as empty text. The length comes from sqlite3_column_bytes, called after
  // the text is fetched so it measures that text, and embedded zero bytes are kept.
  return text ? std::string(text, static_cast<std::size_t>(sqlite3_column_bytes(statement, column)))
              : std::string();
}

platform::Date columnDate(sqlite3_stmt* statement, int column) {
  return platform::Date{sqlite3_column_double(statement, column)};
}

// Runs a statement that yields no row and leaves it ready for the next use.
bool runOnce(sqlite3_stmt* statement) {
  int code = sqlite3_step(statement);
  // Clearing the bindings matters: insert binds unit, value and correlation only for some rows and
  // relies on the others being NULL, not left over from the previous row.
  sqlite3_reset(statement);
  sqlite3_clear_bindings(statement);
  return code == SQLITE_DONE;
}

// Leaves a statement that yields rows ready for the next use, however its reading ends.
class Rows {
 public:
  explicit Rows(sqlite3_stmt* statement) : statement_(statement) {}
  // The reset runs on every exit path, including an early return mid-loop, so a kept statement is
  // never left half-read.
  ~Rows() {
    sqlite3_reset(statement_);
    sqlite3_clear_bindings(statement_);
  }
  Rows(const Rows&) = delete;
  Rows& operator=(const Rows&) = delete;
  // True for a row; false when done or failed (`failed()` tells which).
  bool next() {
    code_ = sqlite3_step(statement_);
    return code_ == SQLITE_ROW;
  }
  bool failed() const { return code_ != SQLITE_DONE && code_ != SQLITE_ROW; }

 private:
  sqlite3_stmt* statement_;
  int code_ = SQLITE_OK;
};

// Runs a statement of (type, status) once for each status.
bool writeStatuses(sqlite3_stmt* statement, const std::map<std::string, AuthorizationStatus>& statuses) {
  // Stops at the first failed write. The surrounding transaction then rolls back the writes before
  // it.
  for (const auto& [type, status] : statuses) {
    bindText(statement, 1, type);
    sqlite3_bind_int(statement, 2, static_cast<int>(status));
    if (!runOnce(statement)) return false;
  }
  return true;
}

bool isStorableMetadataValue(const Value& value) {
  return value.isString() || value.isNumber() || value.isDate();
}

std::string selectSql(bool withPredicate, SampleOrder order) {
  std::string sql = std::string("SELECT ") + kObjectColumns;
  // With a predicate the metadata index leads (CROSS JOIN keeps that order): the look-up grows with the
  // allowed values, not with what the store holds.
  if (withPredicate) {
    // The parameters are ?1 type, ?2 metadata key, ?3 JSON array of allowed values and ?4 limit.
    // Because (sample, key) is unique in metadata, each sample joins at most once and is never
    // listed twice.
    sql +=
        " FROM metadata AS m CROSS JOIN samples AS s ON s.id = m.sample"
        " WHERE m.key = ?2 AND m.value IN (SELECT value FROM json_each(?3)) AND";
  } else {
    sql += " FROM samples AS s WHERE";
  }
  sql += " s.type = ?1 AND s.correlation IS NULL";
  switch (order) {
    case SampleOrder::Saved:
      // Ties in end date fall back to id, which is the order of saving.
      sql += " ORDER BY s.id";
      break;
    case SampleOrder::OldestEndDateFirst:
      sql += " ORDER BY s.endDate, s.id";
      break;
    case SampleOrder::NewestEndDateFirst:
      sql += " ORDER BY s.endDate DESC, s.id";
      break;
  }
  return sql + " LIMIT ?4";
}

}  // namespace

void SampleDatabase::Finalizer::operator()(sqlite3_stmt* statement) const {
  // sqlite3_finalize does nothing for a null statement, so an empty Statement is harmless to
  // destroy.
  sqlite3_finalize(statement);
}

void SampleDatabase::Closer::operator()(sqlite3* db) const {
  sqlite3_close(db);
}

SampleDatabase::SampleDatabase(sqlite3* db) : db_(db) {}

SampleDatabase::~SampleDatabase() = default;

void SampleDatabase::keepAside(const std::filesystem::path& file) {
  // The -wal and -shm files are moved aside first so a new database at the same path does not pick
  // up the old file's log.
  for (const char* suffix : {"-wal", "-shm"}) {
    std::filesystem::path companion = file;
    companion += suffix;
    std::error_code missing;
    if (std::filesystem::exists(companion, missing)) platform::moveAside(companion);
  }
  platform::moveAside(file);
}

bool SampleDatabase::isDamaged() {
  // quick_check(1) stops at the first problem and answers "ok" when it finds none; any other text
  // means damage.
  Statement check = prepare("PRAGMA quick_check(1)", false);
  // When even the check cannot be prepared or stepped, only a damage result code counts, not, for
  // example, a busy file.
  if (!check) return isDamage(sqlite3_errcode(db_.get()));
  int code = sqlite3_step(check.get());
  if (code != SQLITE_ROW) return isDamage(code);
  return columnText(check.get(), 0) != "ok";
}

std::unique_ptr<SampleDatabase> SampleDatabase::open(const std::filesystem::path& file) {
  int code = SQLITE_OK;
  std::string reason;
  if (auto database = attach(file, &code, &reason)) return database;
  // A failure that is not damage leaves the file untouched and gives up.
  if (!isDamage(code)) {
    platform::logError("health store: " + file.filename().string() + " could not be opened: " + reason);
    return nullptr;
  }
  platform::logError("health store: " + file.filename().string() + " could not be read (" + reason +
                     "); kept aside and a new one started");
  keepAside(file);
  // Only one fresh attempt is made; a second failure returns nullptr.
  if (auto database = attach(file, &code, &reason)) return database;
  platform::logError("health store: a new " + file.filename().string() + " could not be made: " + reason);
  return nullptr;
}

std::unique_ptr<SampleDatabase> SampleDatabase::attach(const std::filesystem::path& file, int* code,
                                                       std::string* reason) {
  platform::makeDatabaseFilesPrivate(file);
  sqlite3* handle = nullptr;
  *code = sqlite3_open_v2(file.c_str(), &handle,
                          SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE | SQLITE_OPEN_NOMUTEX, nullptr);
  // The handle is wrapped before the result is checked, so the Closer closes it even when the open
  // failed, which SQLite needs in order to release it.
  std::unique_ptr<SampleDatabase> database(new SampleDatabase(handle));
  if (*code != SQLITE_OK) {
    *reason = handle ? sqlite3_errmsg(handle) : sqlite3_errstr(*code);
    return nullptr;
  }
  if (!database->prepareAll(code, reason)) return nullptr;
  return database;
}

bool SampleDatabase::prepareAll(int* code, std::string* reason) {
  auto failed = [&] {
    *code = sqlite3_errcode(db_.get());
    // Ensures a failure never reports SQLITE_OK, so open() always has a real code to judge.
    if (*code == SQLITE_OK) *code = SQLITE_ERROR;
    *reason = sqlite3_errmsg(db_.get());
    return false;
  };
  // The journal mode answers with the mode in force: anything but "wal" means the log is not in use.
  Statement mode = prepare("PRAGMA journal_mode = WAL", false);
  if (!mode || sqlite3_step(mode.get()) != SQLITE_ROW) return failed();
  if (columnText(mode.get(), 0) != "wal") {
    *code = SQLITE_CANTOPEN;
    *reason = "the write-ahead log could not be used";
    return false;
  }
  mode.reset();
  // FULL syncs at each commit, so a committed change survives a power loss.
  if (!execute("PRAGMA synchronous = FULL") || !execute(kSchema)) return failed();
  insertSample_ = prepare(
      "INSERT INTO samples (uuid, type, kind, startDate, endDate, unit, value, correlation)"
      " VALUES (?1, ?2, ?3, ?4, ?5, ?6, ?7, ?8)");
  insertMetadata_ = prepare("INSERT INTO metadata (sample, key, kind, value) VALUES (?1, ?2, ?3, ?4)");
  findUuid_ = prepare("SELECT 1 FROM samples WHERE uuid = ?1");
  // This is an upsert: a status set by the user replaces the stored one.
  setStatus_ = prepare(
      "INSERT INTO authorizations (type, status) VALUES (?1, ?2)"
      " ON CONFLICT (type) DO UPDATE SET status = excluded.status");
  // An import adds statuses for types not yet stored and keeps the ones already there.
  importStatus_ = prepare("INSERT OR IGNORE INTO authorizations (type, status) VALUES (?1, ?2)");
  selectStatuses_ = prepare("SELECT type, status FROM authorizations");
  selectMetadata_ = prepare("SELECT key, kind, value FROM metadata WHERE sample = ?1");
  selectObjects_ = prepare(std::string("SELECT ") + kObjectColumns +
                           " FROM samples AS s WHERE s.correlation = ?1 ORDER BY s.id");
  // Every statement is checked only after all are prepared; one missing statement fails the
  // attach.
  for (const Statement* statement : {&insertSample_, &insertMetadata_, &findUuid_, &setStatus_,
                                     &importStatus_, &selectStatuses_, &selectMetadata_, &selectObjects_})
    if (!*statement) return failed();
  return true;
}

SampleDatabase::Statement SampleDatabase::prepare(const std::string& sql, bool kept) {
  sqlite3_stmt* statement = nullptr;
  sqlite3_prepare_v3(db_.get(), sql.c_str(), static_cast<int>(sql.size()),
                     kept ? SQLITE_PREPARE_PERSISTENT : 0, &statement, nullptr);
  return Statement(statement);
}

bool SampleDatabase::execute(const char* sql) {
  return sqlite3_exec(db_.get(), sql, nullptr, nullptr, nullptr) == SQLITE_OK;
}

template <typename Work>
bool SampleDatabase::inTransaction(Work work) {
  // IMMEDIATE takes the write lock at once, so a conflict shows up here instead of halfway through
  // the work. A failed BEGIN returns without logging or rolling back.
  if (!execute("BEGIN IMMEDIATE")) return false;
  if (work() && execute("COMMIT")) return true;
  platform::logError(std::string("health store: a change was not kept: ") + sqlite3_errmsg(db_.get()));
  // The rollback discards whatever the work wrote before it failed, so callers see all or nothing.
  execute("ROLLBACK");
  return false;
}

bool SampleDatabase::canStore(const Sample& object) {
  // Null metadata is allowed. Any other metadata is read as a dictionary whose values must be
  // text, numbers or dates.
  if (!object.metadata().isNull())
    for (const auto& [key, value] : object.metadata().dictionary())
      if (!isStorableMetadataValue(value)) return false;
  if (const auto* correlation = dynamic_cast<const Correlation*>(&object))
    for (const auto& inner : correlation->objects())
      if (!inner || !canStore(*inner)) return false;
  return true;
}

std::optional<std::map<std::string, AuthorizationStatus>> SampleDatabase::authorizationStatuses() {
  std::map<std::string, AuthorizationStatus> statuses;
  Rows rows(selectStatuses_.get());
  while (rows.next()) {
    std::int64_t status = sqlite3_column_int64(selectStatuses_.get(), 1);
    // Only denied and authorised rows count. A row holding 0, written when a status is set back to
    // NotDetermined, or any unknown value reads as no status.
    if (status == static_cast<int>(AuthorizationStatus::SharingDenied) ||
        status == static_cast<int>(AuthorizationStatus::SharingAuthorized))
      statuses[columnText(selectStatuses_.get(), 0)] = static_cast<AuthorizationStatus>(status);
  }
  // A failed step fails the whole read instead of returning the rows seen so far.
  if (rows.failed()) return std::nullopt;
  return statuses;
}

bool SampleDatabase::storeAuthorizationStatuses(const std::map<std::string, AuthorizationStatus>& statuses) {
  return inTransaction([&] { return writeStatuses(setStatus_.get(), statuses); });
}

bool SampleDatabase::save(const std::vector<SamplePtr>& objects) {
  return inTransaction([&] {
    for (const SamplePtr& object : objects)
      if (!insert(*object, std::nullopt)) return false;
    return true;
  });
}

bool SampleDatabase::import(const LegacyHealthFile& file) {
  return inTransaction([&] {
    if (!writeStatuses(importStatus_.get(), file.statuses)) return false;
    for (const SamplePtr& object : file.samples)
      if (canStore(*object) && !isStored(object->uuid()) && !insert(*object, std::nullopt)) return false;
    return true;
  });
}

bool SampleDatabase::insert(const Sample& object, std::optional<std::int64_t> correlation) {
  sqlite3_stmt* statement = insertSample_.get();
  const auto* quantity = dynamic_cast<const QuantitySample*>(&object);
  bindText(statement, 1, object.uuid());
  bindText(statement, 2, object.sampleType());
  // Any object that is not a QuantitySample is stored as a correlation row.
  sqlite3_bind_int(statement, 3, quantity ? kQuantity : kCorrelation);
  sqlite3_bind_double(statement, 4, object.startDate().secondsSince1970);
  sqlite3_bind_double(statement, 5, object.endDate().secondsSince1970);
  if (quantity) {
    bindText(statement, 6, quantity->unit());
    sqlite3_bind_double(statement, 7, quantity->value());
  }
  // An outer object leaves ?8 unbound, and the cleared bindings make it NULL.
  if (correlation) sqlite3_bind_int64(statement, 8, *correlation);
  if (!runOnce(statement)) return false;
  // Read right after the insert, before the metadata and inner rows are inserted and change it.
  std::int64_t id = sqlite3_last_insert_rowid(db_.get());
  if (!insertMetadata(id, object.metadata())) return false;
  if (const auto* outer = dynamic_cast<const Correlation*>(&object))
    for (const auto& inner : outer->objects())
      if (!insert(*inner, id)) return false;
  return true;
}

bool SampleDatabase::insertMetadata(std::int64_t sample, const Value& metadata) {
  if (metadata.isNull()) return true;
  sqlite3_stmt* statement = insertMetadata_.get();
  // All four parameters are bound again for each key, because runOnce clears them after every row.
  for (const auto& [key, value] : metadata.dictionary()) {
    sqlite3_bind_int64(statement, 1, sample);
    bindText(statement, 2, key);
    switch (value.type()) {
      case Value::Type::String:
        sqlite3_bind_int(statement, 3, kText);
        bindText(statement, 4, value.string());
        break;
      case Value::Type::Integer:
        sqlite3_bind_int(statement, 3, kInteger);
        sqlite3_bind_int64(statement, 4, value.integerValue());
        break;
      case Value::Type::Double:
        sqlite3_bind_int(statement, 3, kReal);
        sqlite3_bind_double(statement, 4, value.doubleValue());
        break;
      case Value::Type::Bool:
        sqlite3_bind_int(statement, 3, kFlag);
        sqlite3_bind_int(statement, 4, value.boolValue() ? 1 : 0);
        break;
      case Value::Type::Date:
        sqlite3_bind_int(statement, 3, kDate);
        sqlite3_bind_double(statement, 4, value.date().secondsSince1970);
        break;
      // Values with no storage kind stop the insert, and the caller's transaction then rolls back.
      default:
        return false;
    }
    if (!runOnce(statement)) return false;
  }
  return true;
}

bool SampleDatabase::isStored(const std::string& uuid) {
  bindText(findUuid_.get(), 1, uuid);
  Rows rows(findUuid_.get());
  // A returned row means the uuid is taken. Rows resets the statement when it goes out of scope.
  return rows.next();
}

Value SampleDatabase::readMetadata(std::int64_t sample) {
  sqlite3_stmt* statement = selectMetadata_.get();
  sqlite3_bind_int64(statement, 1, sample);
  platform::Dictionary metadata;
  Rows rows(statement);
  while (rows.next()) {
    Value value;
    switch (sqlite3_column_int(statement, 1)) {
      case kText:
        value = columnText(statement, 2);
        break;
      case kInteger:
        value = static_cast<std::int64_t>(sqlite3_column_int64(statement, 2));
        break;
      case kReal:
        value = sqlite3_column_double(statement, 2);
        break;
      case kFlag:
        value = sqlite3_column_int(statement, 2) != 0;
        break;
      case kDate:
        value = columnDate(statement, 2);
        break;
      default:
        // Unknown kinds are skipped, and the rest of the metadata is kept.
        continue;
    }
    metadata.emplace(columnText(statement, 0), std::move(value));
  }
  // No rows give a null Value, matching how a sample saved without metadata went in.
  return metadata.empty() ? Value() : Value(std::move(metadata));
}

SamplePtr SampleDatabase::readObject(sqlite3_stmt* row) {
  std::int64_t id = sqlite3_column_int64(row, kId);
  // For a correlation, the inner rows are fetched with another kept statement while this row stays
  // current.
  if (sqlite3_column_int(row, kKind) == kQuantity) return readQuantity(row);
  std::optional<Correlation::Objects> objects = readCorrelationObjects(id);
  if (!objects) return nullptr;
  return Correlation::restore(columnText(row, kUuid), columnText(row, kType), columnDate(row, kStartDate),
                              columnDate(row, kEndDate), std::move(*objects), readMetadata(id));
}

std::shared_ptr<const QuantitySample> SampleDatabase::readQuantity(sqlite3_stmt* row) {
  return QuantitySample::restore(columnText(row, kUuid), columnText(row, kType), columnText(row, kUnit),
                                 sqlite3_column_double(row, kValue), columnDate(row, kStartDate),
                                 columnDate(row, kEndDate), readMetadata(sqlite3_column_int64(row, kId)));
}

std::optional<Correlation::Objects> SampleDatabase::readCorrelationObjects(std::int64_t correlation) {
  sqlite3_stmt* statement = selectObjects_.get();
  sqlite3_bind_int64(statement, 1, correlation);
  Correlation::Objects objects;
  Rows rows(statement);
  while (rows.next()) {
    // Only one level of nesting is read: an inner row that is itself a correlation makes the
    // object unreadable.
    if (sqlite3_column_int(statement, kKind) != kQuantity) return std::nullopt;
    objects.push_back(readQuantity(statement));
  }
  if (rows.failed()) return std::nullopt;
  return objects;
}

std::optional<std::vector<SamplePtr>> SampleDatabase::select(const std::string& type,
                                                             const MetadataPredicate* predicate,
                                                             SampleOrder order, std::size_t limit) {
  // Prepared for each call rather than kept, since the SQL text varies with the predicate and the
  // order.
  Statement statement = prepare(selectSql(predicate != nullptr, order), false);
  if (!statement) return std::nullopt;
  bindText(statement.get(), 1, type);
  if (predicate) {
    platform::Array allowed(predicate->allowedValues.begin(), predicate->allowedValues.end());
    // The allowed values travel as one JSON array bound to ?3 and unpacked by json_each. Values
    // that cannot become JSON fail the query.
    std::optional<std::string> values = platform::toJson(Value(std::move(allowed)));
    if (!values) return std::nullopt;
    bindText(statement.get(), 2, predicate->key);
    bindText(statement.get(), 3, *values);
  }
  // A limit of 0 means no limit, since SQLite treats a negative LIMIT as none.
  sqlite3_bind_int64(statement.get(), 4, limit == 0 ? -1 : static_cast<std::int64_t>(limit));
  std::vector<SamplePtr> found;
  Rows rows(statement.get());
  while (rows.next()) {
    SamplePtr object = readObject(statement.get());
    // One unreadable object fails the whole query instead of giving a shortened list.
    if (!object) return std::nullopt;
    found.push_back(std::move(object));
  }
  if (rows.failed()) return std::nullopt;
  return found;
}

std::optional<std::size_t> SampleDatabase::count(const std::string& type) {
  // Counts only top-level objects, the same rows a query without a predicate returns.
  Statement statement =
      prepare("SELECT COUNT(*) FROM samples WHERE type = ?1 AND correlation IS NULL", false);
  if (!statement) return std::nullopt;
  bindText(statement.get(), 1, type);
  Rows rows(statement.get());
  // A failed step gives no count rather than zero.
  if (!rows.next()) return std::nullopt;
  return static_cast<std::size_t>(sqlite3_column_int64(statement.get(), 0));
}

}  // namespace health
