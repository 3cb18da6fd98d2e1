/*
 * Turns incoming values into the form of an attribute's kind and defines a three-way order over
 * stored values. coerceToAttribute passes null through and returns null for any value with no form
 * of the kind; compareStoredValues orders values by kind first and only then compares within a
 * kind.
 */
#include "store/objectstore/AttributeValues.h"

#include <algorithm>
#include <cstring>

namespace objectstore {
namespace {

using Type = platform::Value::Type;

bool isNumeric(const platform::Value& value) {
  return value.isNumber() || value.isDate();
}

// Whatever is not null, number, date, string or data ranks 4, and such values compare equal to
// each other.
int storageRank(const platform::Value& value) {
  if (value.isNull()) return 0;
  if (isNumeric(value)) return 1;
  if (value.isString()) return 2;
  if (value.isData()) return 3;
  return 4;
}

// Dates become their seconds since 1970 so they sort among plain numbers.
double numericValue(const platform::Value& value) {
  return value.isDate() ? value.date().secondsSince1970 : value.doubleValue();
}

template <typename T>
int threeWay(const T& left, const T& right) {
  // Needs only operator<, giving -1, 0 or 1.
  return left < right ? -1 : (right < left ? 1 : 0);
}

}  // namespace

platform::Value coerceToAttribute(AttributeType type, platform::Value value) {
  if (value.isNull()) return value;
  switch (type) {
    case AttributeType::Integer:
      if (value.isNumber()) return platform::Value(value.integerValue());
      return {};
    case AttributeType::Real:
      if (value.isNumber()) return platform::Value(value.doubleValue());
      return {};
    case AttributeType::Number:
      // Bools are checked before isNumber, so a bool becomes an integer while other numbers keep
      // their kind.
      if (value.isBool()) return platform::Value(value.integerValue());
      if (value.isNumber()) return value;
      return {};
    case AttributeType::Flag:
      if (value.isNumber()) return platform::Value(value.boolValue());
      return {};
    case AttributeType::Text:
      if (value.isString()) return value;
      if (value.isNumber()) return platform::Value(value.description());
      return {};
    case AttributeType::Date:
      if (value.isDate()) return value;
      return {};
    case AttributeType::Data:
      if (value.isData()) return value;
      if (value.isString())
        return platform::Value(platform::Data(value.string().begin(), value.string().end()));
      return {};
    case AttributeType::Transformable:
      return value;
  }
  return {};
}

int compareStoredValues(const platform::Value& left, const platform::Value& right) {
  int rankLeft = storageRank(left);
  int rankRight = storageRank(right);
  // Different kinds order by rank alone: null against a string gives threeWay(0, 2) = -1.
  if (rankLeft != rankRight) return threeWay(rankLeft, rankRight);
  switch (rankLeft) {
    case 1:
      // Two integers compare exactly as int64, which a double cannot do above 2^53; mixed cases go
      // through double, so a date of 100 seconds against the number 50 gives 1.
      if (left.isInteger() && right.isInteger()) return threeWay(left.integerValue(), right.integerValue());
      return threeWay(numericValue(left), numericValue(right));
    case 2: {
      int order = left.string().compare(right.string());
      // Normalizes compare's sign to -1, 0 or 1.
      return threeWay(order, 0);
    }
    case 3: {
      const platform::Data& a = left.data();
      const platform::Data& b = right.data();
      std::size_t common = std::min(a.size(), b.size());
      // memcmp is skipped when either side is empty, where data() may be null.
      int order = common == 0 ? 0 : std::memcmp(a.data(), b.data(), common);
      if (order != 0) return threeWay(order, 0);
      // Equal common bytes: the shorter sorts first, so {1,2} against {1,2,3} gives -1.
      return threeWay(a.size(), b.size());
    }
    default:
      return 0;
  }
}

}  // namespace objectstore
