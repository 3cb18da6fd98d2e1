/*
 * Builds predicates as flat lists of comparisons. Each factory makes a one-comparison predicate,
 * and && joins two lists, so every comparison in the result must hold.
 */
#include "store/objectstore/Predicate.h"

namespace objectstore {

Predicate Predicate::compare(std::string key, Operator op, platform::Value value) {
  Predicate predicate;
  predicate.comparisons_.push_back({std::move(key), op, std::move(value), false, {}});
  return predicate;
}

Predicate Predicate::equalIgnoringCase(std::string key, std::string text) {
  return compare(std::move(key), Operator::EqualIgnoringCase, platform::Value(std::move(text)));
}

Predicate Predicate::between(const std::string& key, platform::Value lowest, platform::Value highest) {
  // Two comparisons on the same key, both inclusive: between("age", 18, 30) becomes age >= 18 and
  // age <= 30.
  return compare(key, Operator::GreaterOrEqual, std::move(lowest)) &&
         compare(key, Operator::LessOrEqual, std::move(highest));
}

Predicate Predicate::in(std::string key, platform::Array values) {
  return compare(std::move(key), Operator::In, platform::Value(std::move(values)));
}

Predicate Predicate::related(std::string key, const std::shared_ptr<ManagedObject>& object) {
  // A null pointer becomes a default ObjectID, which the comparison takes as "points at nothing".
  return related(std::move(key), object ? object->objectID() : ObjectID{});
}

Predicate Predicate::related(std::string key, ObjectID object) {
  Predicate predicate;
  // The value stays empty; comparesObject tells readers to use `object` instead.
  predicate.comparisons_.push_back({std::move(key), Operator::Equal, {}, true, object});
  return predicate;
}

Predicate Predicate::operator&&(const Predicate& other) const {
  Predicate both = *this;
  // This predicate's comparisons come first; duplicates are kept, not merged.
  both.comparisons_.insert(both.comparisons_.end(), other.comparisons_.begin(), other.comparisons_.end());
  return both;
}

}  // namespace objectstore
