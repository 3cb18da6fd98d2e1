/*
 * Maps one entity onto its table. The constructor lays out the columns once, stored attributes in
 * attribute order and then to-one relationships, and builds every statement from that one list, so
 * select, insert and update agree on column positions. readRow walks a row of selectSql in that
 * order into a new record. bindInsert and bindUpdate walk a record back out, differing only in
 * where the primary key sits. readColumn turns a stored value into the attribute's kind.
 */
#include "store/objectstore/EntityTable.h"

#include "platform/foundation/PropertyList.h"
#include "store/objectstore/AttributeValues.h"

namespace objectstore {
namespace {

// The declared type sets the column's affinity. Date goes to REAL, which is how readColumn reads
// it back, and Transformable goes to BLOB, which holds its archived form.
const char* declaredType(AttributeType type) {
  switch (type) {
    case AttributeType::Integer:
    case AttributeType::Flag:
      return "INTEGER";
    case AttributeType::Real:
    case AttributeType::Date:
      return "REAL";
    case AttributeType::Text:
      return "TEXT";
    case AttributeType::Data:
    case AttributeType::Transformable:
      return "BLOB";
    case AttributeType::Number:
      return "";  // no affinity: whole numbers stay whole, fractions stay fractions
  }
  return "";
}

std::string joined(const std::vector<std::string>& parts, const std::string& separator) {
  std::string text;
  for (std::size_t i = 0; i < parts.size(); ++i) {
    if (i) text += separator;
    text += parts[i];
  }
  return text;
}

platform::Value readColumn(const SqliteStatement& row, int column, AttributeType type) {
  // The column's own value: read without going through the connection again for each of its parts.
  sqlite3_value* value = row.columnValueHandle(column);
  int storage = sqlite3_value_type(value);
  // A NULL column reads as the empty value for every kind, before any conversion.
  if (storage == SQLITE_NULL) return {};
  auto blob = [value] {
    const auto* bytes = static_cast<const std::uint8_t*>(sqlite3_value_blob(value));
    return bytes ? platform::Data(bytes, bytes + sqlite3_value_bytes(value)) : platform::Data();
  };
  // The storage class the store writes for the kind is read straight into a value of the kind; anything
  // else (a file written by other means) is converted as a value set by a caller would be.
  switch (type) {
    case AttributeType::Date:
      return platform::Value(platform::Date{sqlite3_value_double(value)});
    // Transformable values are stored as an archived property list, as bindColumns writes them.
    // Bytes that do not parse read back as the empty value rather than failing the fetch.
    case AttributeType::Transformable: {
      platform::Data bytes = blob();
      auto parsed = platform::parsePropertyList(
          std::string_view(reinterpret_cast<const char*>(bytes.data()), bytes.size()));
      return parsed ? *parsed : platform::Value();
    }
    case AttributeType::Integer:
      if (storage == SQLITE_INTEGER) return platform::Value(sqlite3_value_int64(value));
      break;
    case AttributeType::Flag:
      if (storage == SQLITE_INTEGER) return platform::Value(sqlite3_value_int64(value) != 0);
      break;
    case AttributeType::Real:
      if (storage == SQLITE_FLOAT) return platform::Value(sqlite3_value_double(value));
      break;
    case AttributeType::Text:
      if (storage == SQLITE_TEXT) {
        const auto* text = reinterpret_cast<const char*>(sqlite3_value_text(value));
        return platform::Value(std::string(text, static_cast<std::size_t>(sqlite3_value_bytes(value))));
      }
      break;
    case AttributeType::Data:
      if (storage == SQLITE_BLOB) return platform::Value(blob());
      break;
    case AttributeType::Number:
      break;
  }
  // Number, and any storage class the store would not have written, such as text in an Integer
  // column, end up here and go to coerceToAttribute.
  return coerceToAttribute(type, row.columnValue(column));
}

}  // namespace

// Column.index keeps the position in the entity's full attribute or relationship list, secrets
// included, so it indexes the record directly. Example: attributes name, token (secret) and age,
// with relationships owner (to-one) and tags (to-many), give the columns name(0), age(2) and
// owner(0). selectSql then reads Z_PK, name, age and owner.
EntityTable::EntityTable(const EntityDescription& entity) : entity_(&entity), table_(sqlName(entity.name)) {
  for (std::size_t i = 0; i < entity.attributes.size(); ++i) {
    const AttributeDescription& attribute = entity.attributes[i];
    if (!attribute.isSecret) columns_.push_back({attribute.name, declaredType(attribute.type), true, i});
  }
  for (std::size_t i = 0; i < entity.relationships.size(); ++i) {
    const RelationshipDescription& relationship = entity.relationships[i];
    if (!relationship.isToMany) columns_.push_back({relationship.name, "INTEGER", false, i});
  }
  // Z_PK leads both the names and the placeholders, so an insert binds the key at 1 and the
  // columns from 2.
  std::vector<std::string> names{"\"Z_PK\""};
  std::vector<std::string> assignments;
  std::vector<std::string> placeholders{"?"};
  for (const Column& column : columns_) {
    names.push_back(sqlName(column.name));
    assignments.push_back(sqlName(column.name) + " = ?");
    placeholders.push_back("?");
  }
  selectSql_ = "SELECT " + joined(names, ", ") + " FROM " + table_;
  selectByKeySql_ = selectSql_ + " WHERE \"Z_PK\" = ?";
  insertSql_ =
      "INSERT INTO " + table_ + " (" + joined(names, ", ") + ") VALUES (" + joined(placeholders, ", ") + ")";
  // An entity with no columns has nothing to set, so its update statement is left empty.
  updateSql_ = columns_.empty()
                   ? std::string()
                   : "UPDATE " + table_ + " SET " + joined(assignments, ", ") + " WHERE \"Z_PK\" = ?";
  deleteSql_ = "DELETE FROM " + table_ + " WHERE \"Z_PK\" = ?";
}

std::string EntityTable::createTableSql() const {
  std::vector<std::string> definitions{"\"Z_PK\" INTEGER PRIMARY KEY"};
  for (const Column& column : columns_)
    definitions.push_back(sqlName(column.name) + " " + column.declaredType);
  return "CREATE TABLE " + table_ + " (" + joined(definitions, ", ") + ")";
}

std::string EntityTable::addColumnSql(const Column& column) const {
  return "ALTER TABLE " + table_ + " ADD COLUMN " + sqlName(column.name) + " " + column.declaredType;
}

// Starts from the declared indexes and adds a single-column index for each to-one relationship
// that no declared index starts with, since an index leading with that column already serves
// lookups by it. IF NOT EXISTS lets the statements run again on an existing file.
std::vector<std::string> EntityTable::createIndexSql() const {
  std::vector<std::vector<std::string>> indexes = entity_->indexes;
  for (const RelationshipDescription& relationship : entity_->relationships) {
    bool covered = false;
    for (const auto& columns : indexes) covered = covered || columns.front() == relationship.name;
    if (!relationship.isToMany && !covered) indexes.push_back({relationship.name});
  }
  std::vector<std::string> statements;
  for (const auto& columns : indexes) {
    std::vector<std::string> quotedColumns;
    for (const std::string& column : columns) quotedColumns.push_back(sqlName(column));
    // The name is built from the entity and its columns: entity Item with columns owner and name
    // gives Z_Item_owner_name.
    std::string name = "Z_" + entity_->name + "_" + joined(columns, "_");
    statements.push_back("CREATE INDEX IF NOT EXISTS " + sqlName(name) + " ON " + table_ + " (" +
                         joined(quotedColumns, ", ") + ")");
  }
  return statements;
}

void EntityTable::readRow(const SqliteStatement& row, ManagedObject& object) const {
  // The attribute columns come first, in attribute order, without the secrets; the relationships follow.
  int position = 1;
  for (const AttributeDescription& attribute : entity_->attributes) {
    if (attribute.isSecret) {
      // A secret has no column, so it takes an empty slot that keeps values_ aligned with the
      // attribute list.
      object.values_.emplace_back();
    } else {
      object.values_.push_back(readColumn(row, position++, attribute.type));
    }
  }
  // After the attributes, position - 1 is the number of attribute columns, which is also the index
  // of the first relationship in columns_. In the example above, position is 3 here, so
  // columns_[2] (owner) is read from row column 3. NULL reads as 0, meaning no related row.
  for (std::size_t i = position - 1; i < columns_.size(); ++i, ++position) {
    sqlite3_value* key = row.columnValueHandle(position);
    object.relatedKeys_[columns_[i].index] =
        sqlite3_value_type(key) == SQLITE_NULL ? 0 : sqlite3_value_int64(key);
  }
}

bool EntityTable::bindInsert(SqliteStatement& statement, const ManagedObject& object,
                             StoreError* error) const {
  statement.bindInteger(1, object.primaryKey_);
  return bindColumns(statement, object, 2, error);
}

bool EntityTable::bindUpdate(SqliteStatement& statement, const ManagedObject& object,
                             StoreError* error) const {
  // UPDATE lists the columns first and ends with WHERE Z_PK = ?, so with three columns the key
  // goes at 4 and the columns at 1 to 3.
  statement.bindInteger(static_cast<int>(columns_.size()) + 1, object.primaryKey_);
  return bindColumns(statement, object, 1, error);
}

bool EntityTable::bindColumns(SqliteStatement& statement, const ManagedObject& object, int first,
                              StoreError* error) const {
  for (std::size_t i = 0; i < columns_.size(); ++i) {
    const Column& column = columns_[i];
    int position = first + static_cast<int>(i);
    if (!column.isAttribute) {
      std::int64_t key = object.relatedKeys_[column.index];
      // Key 0 is written as NULL, the inverse of readRow, so "no related row" survives a round
      // trip as 0.
      key ? statement.bindInteger(position, key) : statement.bindNull(position);
      continue;
    }
    const platform::Value& value = object.values_[column.index];
    // A non-null Transformable is archived as property list XML. A value that cannot be archived
    // stops the whole bind with an error naming the entity and column.
    if (entity_->attributes[column.index].type == AttributeType::Transformable && !value.isNull()) {
      std::optional<std::string> archived = platform::propertyListXml(value);
      if (!archived) {
        if (error) *error = {0, entity_->name + "." + column.name + " holds a value that cannot be archived"};
        return false;
      }
      statement.bindBlobCopy(position, *archived);
      continue;
    }
    statement.bind(position, value);
  }
  return true;
}

}  // namespace objectstore
