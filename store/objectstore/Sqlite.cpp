/*
 * Wraps one SQLite connection and its prepared statements. open() opens the file, turns off
 * extended result codes and registers the case-folding collation. prepare() returns a
 * SqliteStatement that owns its sqlite3_stmt and finalizes it when destroyed. A statement is
 * bound, stepped, read column by column, then reset() for reuse.
 */
#include "store/objectstore/Sqlite.h"

#include "platform/foundation/Files.h"
#include "store/objectstore/TextFolding.h"

namespace objectstore {

SqliteStatement::SqliteStatement(SqliteStatement&& other) noexcept : statement_(other.statement_) {
  // The moved-from statement is left null, so its destructor's sqlite3_finalize does nothing.
  other.statement_ = nullptr;
}

SqliteStatement& SqliteStatement::operator=(SqliteStatement&& other) noexcept {
  if (this != &other) {
    // The statement held until now is finalized before the other's is taken. The self-move check
    // above keeps it from finalizing the one it would keep.
    sqlite3_finalize(statement_);
    statement_ = other.statement_;
    other.statement_ = nullptr;
  }
  return *this;
}

SqliteStatement::~SqliteStatement() {
  sqlite3_finalize(statement_);
}

void SqliteStatement::bindNull(int position) {
  sqlite3_bind_null(statement_, position);
}
void SqliteStatement::bindInteger(int position, std::int64_t value) {
  sqlite3_bind_int64(statement_, position, value);
}
void SqliteStatement::bindDouble(int position, double value) {
  sqlite3_bind_double(statement_, position, value);
}
void SqliteStatement::bindText(int position, std::string_view text) {
  sqlite3_bind_text64(statement_, position, text.data(), text.size(), SQLITE_STATIC, SQLITE_UTF8);
}
void SqliteStatement::bindBlob(int position, const platform::Data& bytes) {
  // An empty blob must stay an empty blob, not null: SQLite takes a null pointer as NULL.
  static const std::uint8_t kEmpty = 0;
  sqlite3_bind_blob64(statement_, position, bytes.empty() ? &kEmpty : bytes.data(), bytes.size(),
                      SQLITE_STATIC);
}

void SqliteStatement::bindBlobCopy(int position, std::string_view bytes) {
  static const char kEmpty = 0;
  // SQLITE_TRANSIENT makes SQLite copy the bytes at once, so the view may end right after this
  // call.
  sqlite3_bind_blob64(statement_, position, bytes.empty() ? &kEmpty : bytes.data(), bytes.size(),
                      SQLITE_TRANSIENT);
}

void SqliteStatement::bind(int position, const platform::Value& value) {
  using Type = platform::Value::Type;
  switch (value.type()) {
    case Type::Bool:
      // Booleans are stored as 1 or 0, so columnValue reads them back as integers.
      bindInteger(position, value.boolValue() ? 1 : 0);
      break;
    case Type::Integer:
      bindInteger(position, value.integerValue());
      break;
    case Type::Double:
      bindDouble(position, value.doubleValue());
      break;
    case Type::String:
      bindText(position, value.string());
      break;
    case Type::Data:
      bindBlob(position, value.data());
      break;
    case Type::Date:
      // Dates bind as real seconds, so columnValue reads them back as doubles.
      bindDouble(position, value.date().secondsSince1970);
      break;
    default:
      bindNull(position);
  }
}

int SqliteStatement::step() {
  return sqlite3_step(statement_);
}

void SqliteStatement::reset() {
  sqlite3_reset(statement_);
  // sqlite3_reset alone keeps the bindings; clearing them stops a value from the last use from
  // carrying into the next.
  sqlite3_clear_bindings(statement_);
}

std::string SqliteStatement::columnText(int column) const {
  const auto* text = reinterpret_cast<const char*>(sqlite3_column_text(statement_, column));
  // SQL NULL gives an empty string, the same as empty text; columnIsNull tells the two apart.
  if (!text) return {};
  // The length comes from sqlite3_column_bytes after the text call, so zero bytes inside the text
  // are kept.
  return std::string(text, static_cast<std::size_t>(sqlite3_column_bytes(statement_, column)));
}

platform::Data SqliteStatement::columnBlob(int column) const {
  const auto* bytes = static_cast<const std::uint8_t*>(sqlite3_column_blob(statement_, column));
  // SQLite returns a null pointer for a zero-length blob too, so NULL and empty bytes both give
  // empty Data.
  if (!bytes) return {};
  return platform::Data(bytes, bytes + sqlite3_column_bytes(statement_, column));
}

platform::Value SqliteStatement::columnValue(int column) const {
  switch (columnType(column)) {
    case SQLITE_INTEGER:
      return platform::Value(columnInteger(column));
    case SQLITE_FLOAT:
      return platform::Value(columnDouble(column));
    case SQLITE_TEXT:
      return platform::Value(columnText(column));
    case SQLITE_BLOB:
      return platform::Value(columnBlob(column));
    default:
      return {};
  }
}

namespace {

// Collation callback: both sides are folded, then compared byte by byte. Under full folding
// "Straße" and "STRASSE" both become "strasse" and compare equal.
int compareFolded(void*, int leftLength, const void* left, int rightLength, const void* right) {
  std::string_view a(static_cast<const char*>(left), static_cast<std::size_t>(leftLength));
  std::string_view b(static_cast<const char*>(right), static_cast<std::size_t>(rightLength));
  return foldCase(a).compare(foldCase(b));
}

}  // namespace

std::unique_ptr<SqliteDatabase> SqliteDatabase::open(const std::filesystem::path& file, SqliteError* error) {
  platform::makeDatabaseFilesPrivate(file);
  sqlite3* db = nullptr;
  // NOMUTEX: SQLite does not serialize this connection, so only one thread at a time may use it.
  int flags = SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE | SQLITE_OPEN_NOMUTEX;
  int code = sqlite3_open_v2(file.c_str(), &db, flags, nullptr);
  if (code != SQLITE_OK) {
    // A failed open can still allocate a handle. Its message is preferred, and sqlite3_close frees
    // it, doing nothing on null.
    if (error) *error = {code, db ? sqlite3_errmsg(db) : sqlite3_errstr(code)};
    sqlite3_close(db);
    return nullptr;
  }
  // With extended codes off, callers see primary codes such as SQLITE_BUSY.
  sqlite3_extended_result_codes(db, 0);
  sqlite3_create_collation(db, kFoldedCollation, SQLITE_UTF8, nullptr, compareFolded);
  return std::unique_ptr<SqliteDatabase>(new SqliteDatabase(db));
}

SqliteDatabase::~SqliteDatabase() {
  // close_v2 delays the real close until every statement from this connection is finalized.
  sqlite3_close_v2(db_);
}

bool SqliteDatabase::execute(const std::string& sql, SqliteError* error) {
  char* message = nullptr;
  int code = sqlite3_exec(db_, sql.c_str(), nullptr, nullptr, &message);
  if (code != SQLITE_OK) {
    if (error) *error = {code, message ? message : sqlite3_errstr(code)};
    sqlite3_free(message);
    return false;
  }
  return true;
}

SqliteStatement SqliteDatabase::prepare(const std::string& sql, SqliteError* error) {
  sqlite3_stmt* statement = nullptr;
  // On failure the statement stays null, so the returned object reports valid() false.
  int code = sqlite3_prepare_v3(db_, sql.c_str(), static_cast<int>(sql.size()), SQLITE_PREPARE_PERSISTENT,
                                &statement, nullptr);
  if (code != SQLITE_OK && error) *error = lastError();
  return SqliteStatement(statement);
}

SqliteError SqliteDatabase::lastError() const {
  return {sqlite3_errcode(db_), sqlite3_errmsg(db_)};
}

std::string sqlName(std::string_view identifier) {
  std::string text = "\"";
  text += identifier;
  text += '"';
  return text;
}

}  // namespace objectstore
