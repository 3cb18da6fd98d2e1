#pragma once
// One write transaction on a store file: begun when made, committed only by commit(), and rolled back when
// the object goes without a commit, however the scope that made it ends.

#include "store/objectstore/Sqlite.h"
#include "store/objectstore/StoreError.h"

namespace objectstore {

class Transaction {
 public:
  // Begins at once (BEGIN IMMEDIATE); when that fails, began() is false and `error` says why.
  Transaction(SqliteDatabase* database, StoreError* error);
  ~Transaction();
  Transaction(const Transaction&) = delete;
  Transaction& operator=(const Transaction&) = delete;

  bool began() const { return database_ != nullptr; }
  // False, with the reason in `error`, when the commit failed; the transaction is then rolled back.
  bool commit(StoreError* error);

 private:
  void rollback();

  SqliteDatabase* database_ = nullptr;
};

}  // namespace objectstore
