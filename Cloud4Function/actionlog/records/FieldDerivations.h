#pragma once
// The computed fields and the value tests that the record tables share.

#include <string>
#include <utility>
#include <vector>

#include "Cloud4Function/actionlog/records/RecordBuilder.h"

namespace derive {

// A date read directly: its whole seconds since 1970, 0 when the value is missing or not a date.
RecordField::Derivation dateOrZero(std::string key);
// The 32-bit integer value of the local value (a text of digits gives its number), 0 when missing.
RecordField::Derivation integerOrZero(std::string key);
// The code of the first text the local value equals, else 0 (also when missing or not a text).
RecordField::Derivation codeOf(std::string key, std::vector<std::pair<std::string, int>> codes);
// Source kind of a diary entry: 1 when the local value is "custom", else 0.
RecordField::Derivation customSourceKind(std::string key);
// End of a sport: the start date plus the whole minutes of `minutesKey` (0 when missing), in whole seconds
// since 1970; nullopt without a start date.
RecordField::Derivation sportEnd(std::string startKey, std::string minutesKey);
// The time of building in whole seconds since 1970.
RecordField::Derivation now();
// A new random identifier in its 36-character upper-case text form.
RecordField::Derivation newIdentifier();
// The local value's "%@" text, when its 32-bit integer value is not 0; nullopt otherwise.
RecordField::Derivation nonZeroNumberText(std::string key);
// Base64 of the local bytes; nullopt when the value is not data of at least one byte.
RecordField::Derivation base64Text(std::string key);
// Pulse wave samples as decimal texts: one per byte, read as a signed 8-bit number. Always a list.
RecordField::Derivation signedByteTexts(std::string key);
// Pulse wave samples as decimal texts: one per pair of bytes, the first read as a signed 8-bit number plus
// 256 times the second read the same way. A last byte without a partner is no sample. Always a list.
RecordField::Derivation signedPairTexts(std::string key);
// A nested record made of the given fields; they must all be optional, so it is always present.
RecordField::Derivation nested(std::vector<RecordField> fields);

}  // namespace derive

// Tests of copied values.
namespace accept {

// A text of at least one character.
bool nonEmptyText(const platform::Value& value);
// 32-bit integer value not 0.
bool nonZeroInt(const platform::Value& value);
// 32-bit integer value at least 1.
bool positiveInt(const platform::Value& value);
// 64-bit integer value at least 1.
bool positiveInteger(const platform::Value& value);

}  // namespace accept
