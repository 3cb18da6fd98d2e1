#include "store/objectstore/EntityTable.h"

#include "platform/foundation/PropertyList.h"
#include "store/objectstore/AttributeValues.h"

namespace objectstore {
namespace {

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
  if (row.columnIsNull(column)) return {};
  switch (type) {
    case AttributeType::Date:
      return platform::Value(platform::Date{row.columnDouble(column)});
    case AttributeType::Transformable: {
      platform::Data bytes = row.columnBlob(column);
      auto value = platform::parsePropertyList(
          std::string_view(reinterpret_cast<const char*>(bytes.data()), bytes.size()));
      return value ? *value : platform::Value();
    }
    default:
      return coerceToAttribute(type, row.columnValue(column));
  }
}

}  // namespace

EntityTable::EntityTable(const EntityDescription& entity) : entity_(&entity), table_(sqlName(entity.name)) {
  for (std::size_t i = 0; i < entity.attributes.size(); ++i) {
    const AttributeDescription& attribute = entity.attributes[i];
    if (!attribute.isSecret) columns_.push_back({attribute.name, declaredType(attribute.type), true, i});
  }
  for (std::size_t i = 0; i < entity.relationships.size(); ++i) {
    const RelationshipDescription& relationship = entity.relationships[i];
    if (!relationship.isToMany) columns_.push_back({relationship.name, "INTEGER", false, i});
  }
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
    std::string name = "Z_" + entity_->name + "_" + joined(columns, "_");
    statements.push_back("CREATE INDEX IF NOT EXISTS " + sqlName(name) + " ON " + table_ + " (" +
                         joined(quotedColumns, ", ") + ")");
  }
  return statements;
}

void EntityTable::readRow(const SqliteStatement& row, ManagedObject& object) const {
  for (std::size_t i = 0; i < columns_.size(); ++i) {
    const Column& column = columns_[i];
    int position = static_cast<int>(i) + 1;
    if (column.isAttribute) {
      object.values_[column.index] = readColumn(row, position, entity_->attributes[column.index].type);
    } else {
      object.relatedKeys_[column.index] = row.columnIsNull(position) ? 0 : row.columnInteger(position);
    }
  }
}

bool EntityTable::bindInsert(SqliteStatement& statement, const ManagedObject& object,
                             StoreError* error) const {
  statement.bindInteger(1, object.primaryKey_);
  return bindColumns(statement, object, 2, error);
}

bool EntityTable::bindUpdate(SqliteStatement& statement, const ManagedObject& object,
                             StoreError* error) const {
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
      key ? statement.bindInteger(position, key) : statement.bindNull(position);
      continue;
    }
    const platform::Value& value = object.values_[column.index];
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
