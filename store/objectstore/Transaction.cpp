/*
 * Ties a write transaction to an object's lifetime. database_ is set only after BEGIN succeeds and
 * is cleared by a successful commit or by rollback(). A null database_ therefore means no open
 * transaction, and the destructor's rollback is then a no-op.
 */
#include "store/objectstore/Transaction.h"

namespace objectstore {

Transaction::Transaction(SqliteDatabase* database, StoreError* error) {
  if (!database) {
    if (error) *error = {SQLITE_MISUSE, "the store is closed"};
    return;
  }
  SqliteError failure;
  // IMMEDIATE takes the write lock at once, so a busy store fails here rather than at the first
  // write.
  if (!database->execute("BEGIN IMMEDIATE", &failure)) {
    if (error) *error = {failure.code, "the store is busy: " + failure.message};
    return;
  }
  database_ = database;
}

Transaction::~Transaction() {
  rollback();
}

bool Transaction::commit(StoreError* error) {
  if (!database_) {
    if (error) *error = {SQLITE_MISUSE, "no transaction to commit"};
    return false;
  }
  SqliteError failure;
  if (database_->execute("COMMIT", &failure)) {
    database_ = nullptr;
    return true;
  }
  if (error) *error = {failure.code, failure.message};
  rollback();
  return false;
}

void Transaction::rollback() {
  if (!database_) return;
  // A failed COMMIT may already have ended the transaction; ROLLBACK then only reports that there is none.
  if (!sqlite3_get_autocommit(database_->handle())) database_->execute("ROLLBACK");
  database_ = nullptr;
}

}  // namespace objectstore
