/*
 * Builds the derivations that the older record tables use. Each one returns a lambda that reads an
 * older record and yields either the current value or nullopt. Time values first pass through
 * dateTextSeconds, which reads any non-text as 0, and then through secondsBy, which applies the
 * Time rule. The time zone is taken from the phone when the record is converted, not from the
 * record.
 */
#include "Cloud4Function/actionlog/conversion/OlderRecordValues.h"

#include <cstdint>

#include "Cloud4Function/core/Cloud4CommonToolClass.h"

namespace olderValue {
namespace {

using platform::Value;

// Seconds since 1970 of an older date text in the phone's zone; 0 for a value that is no such text.
std::int64_t dateTextSeconds(const Value& value) {
  return value.isString() ? Cloud4CommonToolClass::getTSFromDateStr(value.string()) : 0;
}

// Under AtLeastOne, a 0 from an unreadable text or any negative count becomes nullopt. Under
// ZeroWhenUnreadable the count is returned as it is, negatives included.
std::optional<Value> secondsBy(std::int64_t seconds, Time rule) {
  if (rule == Time::AtLeastOne && seconds < 1) return std::nullopt;
  return Value(seconds);
}

}  // namespace

RecordField::Derivation dateText(std::string key, Time rule) {
  return [key = std::move(key), rule](const Value& older) {
    return secondsBy(dateTextSeconds(older[key]), rule);
  };
}

RecordField::Derivation measureTime(Time rule) {
  return [rule](const Value& older) {
    // Both parts must be texts, and they are joined with one blank: "03-15-2014" and "08:30:00"
    // become "03-15-2014 08:30:00", the same form as a single date field.
    const Value& day = older["MDate"];
    const Value& time = older["MTime"];
    std::int64_t seconds =
        day.isString() && time.isString() ? dateTextSeconds(Value(day.string() + " " + time.string())) : 0;
    return secondsBy(seconds, rule);
  };
}

RecordField::Derivation phoneTimeZone() {
  // The lambda ignores the record and asks the phone on each call, so a later run on a phone in
  // another zone gives another value.
  return [](const Value&) -> std::optional<Value> { return Value(Cloud4CommonToolClass::getTimeZone()); };
}

RecordField::Derivation copiedOrZero(std::string key) {
  return [key = std::move(key)](const Value& older) -> std::optional<Value> {
    const Value& value = older[key];
    // Only a null value becomes 0; a present value of any type is copied as it is.
    return value.isNull() ? Value(0) : value;
  };
}

RecordField::Derivation copiedWithDateAsSeconds(std::string key) {
  return [key = std::move(key)](const Value& older) -> std::optional<Value> {
    const Value& value = older[key];
    // A missing value gives nullopt, a non-date passes unchanged, and a date whose whole seconds
    // cannot be taken also gives nullopt.
    if (value.isNull()) return std::nullopt;
    if (!value.isDate()) return value;
    std::optional<std::int64_t> seconds = wholeSecondsSince1970(value);
    if (!seconds) return std::nullopt;
    return Value(*seconds);
  };
}

std::vector<RecordField> joined(std::initializer_list<std::vector<RecordField>> runs) {
  std::vector<RecordField> fields;
  // Runs are added in the order given, each one through joinFields, which decides how a key
  // repeated across runs is handled.
  for (const std::vector<RecordField>& run : runs) fields = joinFields(std::move(fields), run);
  return fields;
}

bool numberAtLeastOne(const Value& value) {
  // isNumber is checked first: the number 3 passes, while the text "3" and the number 0 fail.
  return value.isNumber() && value.integerValue() >= 1;
}

}  // namespace olderValue
