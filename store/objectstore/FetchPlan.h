#pragma once
// A fetch request checked against its entity: the WHERE and ORDER BY clauses with their bound values, and
// the same conditions and order applied to records in memory (pending changes, secrets), with identical
// results.

#include <optional>
#include <string>
#include <vector>

#include "store/objectstore/Model.h"
#include "store/objectstore/Predicate.h"
#include "store/objectstore/Sqlite.h"
#include "store/objectstore/StoreError.h"

namespace objectstore {

class FetchPlan {
 public:
  static std::optional<FetchPlan> make(const Model& model, const FetchRequest& request, StoreError* error);

  const EntityDescription& entity() const { return *entity_; }
  // " WHERE ..." for the conditions the file can decide, or "".
  std::string whereClause() const;
  std::string orderClause() const;
  // Binds the values of whereClause() from position 1; answers the next free position.
  int bind(SqliteStatement& statement) const;
  // Some condition reads a secret, which only memory can decide.
  bool needsMemoryFilter() const { return needsMemoryFilter_; }
  bool hasSortOrder() const { return !sortKeys_.empty(); }
  std::size_t limit() const { return limit_; }

  bool matches(const ManagedObject& object) const;
  bool sortsBefore(const ManagedObject& left, const ManagedObject& right) const;

 private:
  struct Term {
    bool isAttribute = true;
    std::size_t index = 0;
    std::string column;
    Predicate::Operator op = Predicate::Operator::Equal;
    platform::Value value;        // attributes
    std::int64_t relatedKey = 0;  // relationships; 0 for none
    bool inFile = true;
    // A list condition: its values in the attribute's kind, sorted, and the same as a JSON array to bind.
    std::vector<platform::Value> list;
    std::string listJson;
  };
  struct SortKey {
    std::size_t attribute = 0;
    std::string column;
    bool ascending = true;
  };

  static bool holds(const Term& term, const ManagedObject& object);
  static bool makeList(const AttributeDescription& attribute, const platform::Value& values, Term& term);

  const EntityDescription* entity_ = nullptr;
  std::vector<Term> terms_;
  std::vector<SortKey> sortKeys_;
  std::size_t limit_ = 0;
  bool needsMemoryFilter_ = false;
  bool hasList_ = false;
};

}  // namespace objectstore
