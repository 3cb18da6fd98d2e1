#pragma once
// A thin RAII layer over the SQLite C interface: one connection, prepared statements with bound values.
// Values travel as platform::Value; nothing is ever pasted into statement text.

#include <sqlite3.h>

#include <filesystem>
#include <memory>
#include <string>
#include <string_view>

#include "platform/foundation/Value.h"

namespace objectstore {

struct SqliteError {
  int code = SQLITE_OK;
  std::string message;
};

class SqliteStatement {
 public:
  SqliteStatement() = default;
  explicit SqliteStatement(sqlite3_stmt* statement) : statement_(statement) {}
  SqliteStatement(SqliteStatement&& other) noexcept;
  SqliteStatement& operator=(SqliteStatement&& other) noexcept;
  ~SqliteStatement();

  bool valid() const { return statement_ != nullptr; }
  // Binds by 1-based position. Text and bytes are not copied: they must outlive the next step().
  void bindNull(int position);
  void bindInteger(int position, std::int64_t value);
  void bindDouble(int position, double value);
  void bindText(int position, std::string_view text);
  void bindBlob(int position, const platform::Data& bytes);
  // Copies the bytes, for values made only for this binding.
  void bindBlobCopy(int position, std::string_view bytes);
  // Numbers, texts, bytes and dates (as seconds since 1970); null for anything else.
  void bind(int position, const platform::Value& value);

  // SQLITE_ROW, SQLITE_DONE or an error code.
  int step();
  // Ready for the next use: clears the bindings as well.
  void reset();

  int columnType(int column) const { return sqlite3_column_type(statement_, column); }
  bool columnIsNull(int column) const { return columnType(column) == SQLITE_NULL; }
  std::int64_t columnInteger(int column) const { return sqlite3_column_int64(statement_, column); }
  double columnDouble(int column) const { return sqlite3_column_double(statement_, column); }
  std::string columnText(int column) const;
  platform::Data columnBlob(int column) const;
  // The column as the value of its storage class: integer, real, text, bytes or null.
  platform::Value columnValue(int column) const;
  // SQLite's own value of the column, valid until the next step() or reset(); for reading a row's many
  // columns on the connection's one thread.
  sqlite3_value* columnValueHandle(int column) const { return sqlite3_column_value(statement_, column); }

 private:
  sqlite3_stmt* statement_ = nullptr;
};

class SqliteDatabase {
 public:
  // Opens (creating when missing) the database file; nullptr with the reason in `error` on failure.
  static std::unique_ptr<SqliteDatabase> open(const std::filesystem::path& file, SqliteError* error);
  ~SqliteDatabase();
  SqliteDatabase(const SqliteDatabase&) = delete;
  SqliteDatabase& operator=(const SqliteDatabase&) = delete;

  // Runs statements without bound values (schema, pragmas, transaction control).
  bool execute(const std::string& sql, SqliteError* error = nullptr);
  SqliteStatement prepare(const std::string& sql, SqliteError* error = nullptr);
  SqliteError lastError() const;
  sqlite3* handle() const { return db_; }

 private:
  explicit SqliteDatabase(sqlite3* db) : db_(db) {}
  sqlite3* db_;
};

// A name from the object model made safe to place in a statement: wrapped in double quotes. Model names are
// checked to be plain identifiers when the model is built.
std::string sqlName(std::string_view identifier);

}  // namespace objectstore
