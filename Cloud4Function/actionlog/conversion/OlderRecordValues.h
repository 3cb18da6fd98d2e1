#pragma once
// How the previous cloud generation's pending records are read: their times are texts ("MM-dd-yyyy
// HH:mm:ss" in the phone's zone), and most of them carry no time zone, so the phone's present one is given.

#include <initializer_list>
#include <string>
#include <vector>

#include "Cloud4Function/actionlog/records/RecordBuilder.h"

namespace olderValue {

// Whether an unreadable time makes the record fail (a time must be 1 or more) or is written as 0.
enum class Time { AtLeastOne, ZeroWhenUnreadable };

// The date text under `key` in whole seconds, by `rule`.
RecordField::Derivation dateText(std::string key, Time rule);
// The older "MDate" ("MM-dd-yyyy") and "MTime" ("HH:mm:ss") read together as one date text; without
// either the time is unreadable.
RecordField::Derivation measureTime(Time rule);
// The phone's offset from GMT in whole hours, read when the record is converted.
RecordField::Derivation phoneTimeZone();
// The older value, or the number 0 when the record does not hold it.
RecordField::Derivation copiedOrZero(std::string key);
// A date as its whole seconds since 1970; any other value unchanged. Nullopt when missing.
RecordField::Derivation copiedWithDateAsSeconds(std::string key);

// The runs of fields one after another.
std::vector<RecordField> joined(std::initializer_list<std::vector<RecordField>> runs);

// A number (a text does not count) of 1 or more.
bool numberAtLeastOne(const platform::Value& value);

}  // namespace olderValue
