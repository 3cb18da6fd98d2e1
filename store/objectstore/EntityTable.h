#pragma once
// The table that holds one entity: a primary key "Z_PK", one column per stored attribute and one per to-one
// relationship (the primary key of the related row). Secrets have no column. Knows the statements that read
// and write a row and how a record's values map to their columns.

#include <string>
#include <vector>

#include "store/objectstore/ManagedObject.h"
#include "store/objectstore/Model.h"
#include "store/objectstore/Sqlite.h"
#include "store/objectstore/StoreError.h"

namespace objectstore {

class EntityTable {
 public:
  struct Column {
    std::string name;
    std::string declaredType;
    bool isAttribute = true;
    std::size_t index = 0;  // attribute or relationship position
  };

  explicit EntityTable(const EntityDescription& entity);

  const EntityDescription& entity() const { return *entity_; }
  const std::vector<Column>& columns() const { return columns_; }
  std::string createTableSql() const;
  std::string addColumnSql(const Column& column) const;
  std::vector<std::string> createIndexSql() const;

  // "SELECT Z_PK, <columns> FROM <table>": the shape readRow() expects.
  const std::string& selectSql() const { return selectSql_; }
  const std::string& selectByKeySql() const { return selectByKeySql_; }
  const std::string& insertSql() const { return insertSql_; }
  const std::string& updateSql() const { return updateSql_; }
  const std::string& deleteSql() const { return deleteSql_; }

  // Fills a new record from a row of selectSql(); the primary key is column 0.
  void readRow(const SqliteStatement& row, ManagedObject& object) const;
  // Binds the columns of a record for insertSql() (after the key) or updateSql() (before the key).
  bool bindInsert(SqliteStatement& statement, const ManagedObject& object, StoreError* error) const;
  bool bindUpdate(SqliteStatement& statement, const ManagedObject& object, StoreError* error) const;

 private:
  bool bindColumns(SqliteStatement& statement, const ManagedObject& object, int first,
                   StoreError* error) const;

  const EntityDescription* entity_;
  std::string table_;
  std::vector<Column> columns_;
  std::string selectSql_, selectByKeySql_, insertSql_, updateSql_, deleteSql_;
};

}  // namespace objectstore
