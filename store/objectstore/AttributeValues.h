#pragma once
// How attribute values are kept and compared: every value entering a record, a predicate or a row read from
// the file is brought to its attribute's kind first, and comparisons order values the way SQLite does, so a
// fetch gives the same answer whether it is decided in the file or in memory.

#include "platform/foundation/Value.h"
#include "store/objectstore/Model.h"

namespace objectstore {

// The value in the attribute's kind, or null when it has no sensible form of that kind (a text for a date).
platform::Value coerceToAttribute(AttributeType type, platform::Value value);

// SQLite's order: null, then numbers (dates count as their seconds), then texts (byte order), then bytes.
int compareStoredValues(const platform::Value& left, const platform::Value& right);

}  // namespace objectstore
