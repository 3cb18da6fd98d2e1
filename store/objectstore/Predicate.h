#pragma once
// Which records a fetch answers: comparisons of one attribute or to-one relationship with a value, all of
// which must hold (AND). Values always travel as bound parameters, never as statement text.
//
// A list condition (in) looks its values up through the attribute's index and leads the search: the other
// conditions then only filter what it found.

#include <cstddef>
#include <memory>
#include <string>
#include <vector>

#include "platform/foundation/Value.h"
#include "store/objectstore/ManagedObject.h"

namespace objectstore {

class Predicate {
 public:
  enum class Operator { Equal, NotEqual, Less, LessOrEqual, Greater, GreaterOrEqual, EqualIgnoringCase, In };

  struct Comparison {
    std::string key;
    Operator op = Operator::Equal;
    platform::Value value;
    // Set when the key is a to-one relationship: the row compared with (a null key for "no object").
    bool comparesObject = false;
    ObjectID object;
  };

  // Matches every record.
  Predicate() = default;

  static Predicate compare(std::string key, Operator op, platform::Value value);
  static Predicate equal(std::string key, platform::Value value) {
    return compare(std::move(key), Operator::Equal, std::move(value));
  }
  static Predicate notEqual(std::string key, platform::Value value) {
    return compare(std::move(key), Operator::NotEqual, std::move(value));
  }
  // Text equality ignoring case (full Unicode folding); no pattern characters.
  static Predicate equalIgnoringCase(std::string key, std::string text);
  // Both ends included.
  static Predicate between(const std::string& key, platform::Value lowest, platform::Value highest);
  // The attribute equals one of the numbers or texts of the list (never a null one).
  static Predicate in(std::string key, platform::Array values);
  // The to-one relationship `key` points at `object` (nullptr: at nothing).
  static Predicate related(std::string key, const std::shared_ptr<ManagedObject>& object);
  static Predicate related(std::string key, ObjectID object);

  // Both must hold.
  Predicate operator&&(const Predicate& other) const;

  const std::vector<Comparison>& comparisons() const { return comparisons_; }
  bool matchesAll() const { return comparisons_.empty(); }

 private:
  std::vector<Comparison> comparisons_;
};

struct SortDescriptor {
  std::string key;
  bool ascending = true;
};

struct FetchRequest {
  std::string entityName;
  Predicate predicate;
  std::vector<SortDescriptor> sortDescriptors;
  std::size_t fetchLimit = 0;  // 0: no limit
};

}  // namespace objectstore
