/*
 * Checks a fetch request against its entity and keeps each condition as a term, then decides the
 * terms two ways. whereClause and bind give the SQL and its values for the conditions the file can
 * decide. holds, matches and sortsBefore decide the same terms on records in memory. whereClause
 * and bind must skip the same terms and the same null cases, so that each placeholder gets its own
 * value. A list condition is kept both as a sorted list and as a JSON array.
 */
#include "store/objectstore/FetchPlan.h"

#include <algorithm>

#include "platform/foundation/Json.h"
#include "store/objectstore/AttributeValues.h"
#include "store/objectstore/ManagedObject.h"
#include "store/objectstore/TextFolding.h"

namespace objectstore {
namespace {

using Operator = Predicate::Operator;

// Only plain equality and the range operators reach this; whereClause writes the other operators
// itself.
const char* sqlOperator(Operator op) {
  switch (op) {
    case Operator::Less:
      return " < ?";
    case Operator::LessOrEqual:
      return " <= ?";
    case Operator::Greater:
      return " > ?";
    case Operator::GreaterOrEqual:
      return " >= ?";
    default:
      return " = ?";
  }
}

bool failWith(StoreError* error, const std::string& message) {
  if (error) *error = {0, message};
  return false;
}

// The same ordering both sorts a list and searches it, so the two always agree.
bool storedBefore(const platform::Value& left, const platform::Value& right) {
  return compareStoredValues(left, right) < 0;
}

}  // namespace

bool FetchPlan::makeList(const AttributeDescription& attribute, const platform::Value& values, Term& term) {
  platform::Array json;
  for (const platform::Value& value : values.array()) {
    platform::Value coerced = coerceToAttribute(attribute.type, value);
    if (coerced.isNull()) continue;  // null equals nothing, in the file as in memory
    // Dates become plain seconds since 1970, matching the REAL in the column. holds converts a
    // record's date the same way before searching.
    if (coerced.isDate()) coerced = platform::Value(coerced.date().secondsSince1970);
    // Only numbers and strings can go into the JSON array that json_each reads, so any other kind
    // makes the list unusable.
    if (!coerced.isNumber() && !coerced.isString()) return false;
    json.push_back(coerced);
    term.list.push_back(std::move(coerced));
  }
  // Sorted so that holds can answer with a binary search.
  std::sort(term.list.begin(), term.list.end(), storedBefore);
  std::optional<std::string> text = platform::toJson(platform::Value(std::move(json)));
  if (!text) return false;
  term.listJson = std::move(*text);
  return true;
}

std::optional<FetchPlan> FetchPlan::make(const Model& model, const FetchRequest& request, StoreError* error) {
  FetchPlan plan;
  plan.entity_ = model.entity(request.entityName);
  if (!plan.entity_) {
    failWith(error, "no entity named " + request.entityName);
    return std::nullopt;
  }
  const EntityDescription& entity = *plan.entity_;
  plan.limit_ = request.fetchLimit;
  for (const Predicate::Comparison& comparison : request.predicate.comparisons()) {
    Term term;
    term.op = comparison.op;
    term.column = comparison.key;
    // An attribute is matched unless the comparison is against a record. A secret is left to
    // memory, and a list over a secret is refused.
    if (auto attribute = entity.attributeIndex(comparison.key); attribute && !comparison.comparesObject) {
      const AttributeDescription& description = entity.attributes[*attribute];
      term.index = *attribute;
      term.inFile = !description.isSecret;
      if (comparison.op == Operator::In) {
        if (!term.inFile || !makeList(description, comparison.value, term)) {
          failWith(error, entity.name + "." + comparison.key + " cannot be matched against a list");
          return std::nullopt;
        }
        plan.hasList_ = true;
      } else {
        // Case-insensitive equality compares text whatever the attribute's kind, so the value is
        // coerced to text.
        term.value = comparison.op == Operator::EqualIgnoringCase
                         ? coerceToAttribute(AttributeType::Text, comparison.value)
                         : coerceToAttribute(description.type, comparison.value);
      }
    } else if (auto relationship = entity.relationshipIndex(comparison.key); relationship) {
      const RelationshipDescription& description = entity.relationships[*relationship];
      bool sameEntity =
          comparison.object.isNull() || comparison.object.entity == description.destinationIndex;
      // A relationship is matched only by equality with a record of its destination entity, or
      // with no record, and only when it is to-one, since only to-one relationships have a column.
      if (description.isToMany || !comparison.comparesObject || comparison.op != Operator::Equal ||
          !sameEntity) {
        failWith(error, entity.name + "." + comparison.key + " can only be compared with one " +
                            description.destinationEntity + " record");
        return std::nullopt;
      }
      term.isAttribute = false;
      term.index = *relationship;
      term.relatedKey = comparison.object.primaryKey;
    } else {
      failWith(error, entity.name + " has no attribute or relationship " + comparison.key);
      return std::nullopt;
    }
    plan.needsMemoryFilter_ = plan.needsMemoryFilter_ || !term.inFile;
    plan.terms_.push_back(std::move(term));
  }
  for (const SortDescriptor& sort : request.sortDescriptors) {
    auto attribute = entity.attributeIndex(sort.key);
    // Sorting is done by ORDER BY, so a secret, which has no column, cannot be a sort key.
    if (!attribute || entity.attributes[*attribute].isSecret) {
      failWith(error, entity.name + " cannot be sorted by " + sort.key);
      return std::nullopt;
    }
    plan.sortKeys_.push_back({*attribute, sort.key, sort.ascending});
  }
  return plan;
}

std::string FetchPlan::whereClause() const {
  std::string clause;
  for (const Term& term : terms_) {
    if (!term.inFile) continue;
    clause += clause.empty() ? " WHERE " : " AND ";
    std::string column = sqlName(term.column);
    // Beside a list, a condition must not pick the index: "+" keeps the list's index leading.
    if (hasList_ && term.op != Operator::In) column = "+" + column;
    bool isNull = term.isAttribute ? term.value.isNull() : term.relatedKey == 0;
    if (term.op == Operator::In) {
      clause += column + " IN (SELECT value FROM json_each(?))";
    } else if (term.op == Operator::Equal && isNull) {
      clause += column + " IS NULL";
    } else if (term.op == Operator::NotEqual) {
      // Absent values differ from every value, as they do in memory.
      clause += isNull ? column + " IS NOT NULL" : "(" + column + " <> ? OR " + column + " IS NULL)";
    } else if (term.op == Operator::EqualIgnoringCase) {
      clause += column + " = ? COLLATE " + kFoldedCollation;
    } else {
      clause += column + sqlOperator(term.op);
    }
  }
  return clause;
}

std::string FetchPlan::orderClause() const {
  std::string clause;
  for (const SortKey& key : sortKeys_) {
    clause += clause.empty() ? " ORDER BY " : ", ";
    clause += sqlName(key.column) + (key.ascending ? " ASC" : " DESC");
  }
  return clause;
}

int FetchPlan::bind(SqliteStatement& statement) const {
  int position = 1;
  for (const Term& term : terms_) {
    if (!term.inFile) continue;
    if (term.op == Operator::In) {
      statement.bindText(position++, term.listJson);
      continue;
    }
    bool isNull = term.isAttribute ? term.value.isNull() : term.relatedKey == 0;
    // These terms were written as IS NULL or IS NOT NULL, with no placeholder. Example: a IN list,
    // b = null and c < 5 bind the JSON at 1 and 5 at 2, and the call answers 3.
    if (isNull && (term.op == Operator::Equal || term.op == Operator::NotEqual)) continue;
    if (term.isAttribute) {
      statement.bind(position++, term.value);
    } else {
      statement.bindInteger(position++, term.relatedKey);
    }
  }
  return position;
}

bool FetchPlan::holds(const Term& term, const ManagedObject& object) {
  if (!term.isAttribute) {
    // Keys compare directly, with 0 standing for no related row, as in the column.
    bool same = object.relatedKeys_[term.index] == term.relatedKey;
    return term.op == Operator::NotEqual ? !same : same;
  }
  const platform::Value& value = object.attributeValue(term.index);
  if (term.op == Operator::In) {
    if (value.isNull()) return false;
    platform::Value compared = value.isDate() ? platform::Value(value.date().secondsSince1970) : value;
    return std::binary_search(term.list.begin(), term.list.end(), compared, storedBefore);
  }
  // Both sides are case-folded first, and a value that is not text on either side never matches.
  if (term.op == Operator::EqualIgnoringCase) {
    return value.isString() && term.value.isString() &&
           foldCase(value.string()) == foldCase(term.value.string());
  }
  // Nulls behave as whereClause writes them. Equality holds only when both are null, inequality
  // holds when exactly one is, and a range never holds, just as a NULL column fails an SQL
  // comparison.
  if (term.value.isNull() || value.isNull()) {
    bool bothNull = term.value.isNull() && value.isNull();
    if (term.op == Operator::Equal) return bothNull;
    if (term.op == Operator::NotEqual) return !bothNull;
    return false;  // an absent value is in no range
  }
  int order = compareStoredValues(value, term.value);
  switch (term.op) {
    case Operator::Equal:
      return order == 0;
    case Operator::NotEqual:
      return order != 0;
    case Operator::Less:
      return order < 0;
    case Operator::LessOrEqual:
      return order <= 0;
    case Operator::Greater:
      return order > 0;
    case Operator::GreaterOrEqual:
      return order >= 0;
    default:
      return false;
  }
}

bool FetchPlan::matches(const ManagedObject& object) const {
  for (const Term& term : terms_)
    if (!holds(term, object)) return false;
  return true;
}

bool FetchPlan::sortsBefore(const ManagedObject& left, const ManagedObject& right) const {
  for (const SortKey& key : sortKeys_) {
    int order = compareStoredValues(left.attributeValue(key.attribute), right.attributeValue(key.attribute));
    // The first key that tells the records apart decides, and descending flips it. Records equal
    // on every key answer false, so the ordering stays strict.
    if (order != 0) return key.ascending ? order < 0 : order > 0;
  }
  return false;
}

}  // namespace objectstore
