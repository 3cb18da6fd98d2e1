/*
 * Makes the derivations and value tests that record tables attach to fields. Each derive function
 * moves its keys into a lambda, and buildRecord calls that lambda once per local record. Values
 * such as the clock or a new identifier are therefore taken at build time, not when a table is
 * made. A derivation that returns nullopt leaves its field missing, and the field's presence
 * decides what follows. dateOrZero, integerOrZero, codeOf, the two sample lists and newIdentifier
 * always return a value.
 */
#include "Cloud4Function/actionlog/records/FieldDerivations.h"

#include <cstdint>

#include "common/encodings/Base64Encoding.h"
#include "platform/foundation/Crypto.h"

namespace derive {
namespace {

using platform::Value;

// bytesPerSample must not be 0. The loop stops when fewer than bytesPerSample bytes remain, so
// three bytes at two per sample give one sample and drop the last byte. Example with two: bytes
// 0xFF, 0x01 read as -1 and 1, giving -1 + 256 = "255".
platform::Array sampleTexts(const platform::Data& bytes, std::size_t bytesPerSample) {
  platform::Array samples;
  samples.reserve(bytes.size() / bytesPerSample);
  for (std::size_t i = 0; i + bytesPerSample <= bytes.size(); i += bytesPerSample) {
    int sample = static_cast<std::int8_t>(bytes[i]);
    if (bytesPerSample == 2) sample += 256 * static_cast<std::int8_t>(bytes[i + 1]);
    samples.emplace_back(std::to_string(sample));
  }
  return samples;
}

}  // namespace

RecordField::Derivation dateOrZero(std::string key) {
  return [key = std::move(key)](const Value& local) -> std::optional<Value> {
    return Value(wholeSecondsSince1970(local[key]).value_or(0));
  };
}

RecordField::Derivation integerOrZero(std::string key) {
  return [key = std::move(key)](const Value& local) -> std::optional<Value> {
    return Value(local[key].intValue());
  };
}

RecordField::Derivation codeOf(std::string key, std::vector<std::pair<std::string, int>> codes) {
  // Codes are checked in list order, so if a word is listed twice the first code wins.
  return [key = std::move(key), codes = std::move(codes)](const Value& local) -> std::optional<Value> {
    const Value& text = local[key];
    if (text.isString())
      for (const auto& [word, code] : codes)
        if (text.string() == word) return Value(code);
    return Value(0);
  };
}

RecordField::Derivation customSourceKind(std::string key) {
  return codeOf(std::move(key), {{"custom", 1}});
}

// The start must be a date whose seconds fit in 64 bits. The minutes are multiplied by 60 with an
// overflow check, and the shifted date is checked again. Any out-of-range step gives nullopt
// instead of a number.
RecordField::Derivation sportEnd(std::string startKey, std::string minutesKey) {
  return [startKey = std::move(startKey),
          minutesKey = std::move(minutesKey)](const Value& local) -> std::optional<Value> {
    const Value& start = local[startKey];
    if (!wholeSecondsSince1970(start)) return std::nullopt;
    std::int64_t seconds = 0;
    if (__builtin_mul_overflow(local[minutesKey].integerValue(), std::int64_t{60}, &seconds))
      return std::nullopt;
    std::optional<std::int64_t> end =
        wholeSecondsSince1970(Value(start.date().addingSeconds(static_cast<double>(seconds))));
    if (!end) return std::nullopt;
    return Value(*end);
  };
}

// Each field built from now() reads the clock separately, so two such fields in one record can
// differ when a second boundary falls between them.
RecordField::Derivation now() {
  return [](const Value&) -> std::optional<Value> {
    std::optional<std::int64_t> seconds = wholeSecondsSince1970(Value(platform::Date::now()));
    if (!seconds) return std::nullopt;
    return Value(*seconds);
  };
}

RecordField::Derivation newIdentifier() {
  return [](const Value&) -> std::optional<Value> { return Value(platform::uuidString()); };
}

// Returning nullopt for 0 makes a required field that uses this derivation fail the record.
RecordField::Derivation nonZeroNumberText(std::string key) {
  return [key = std::move(key)](const Value& local) -> std::optional<Value> {
    const Value& value = local[key];
    if (value.intValue() == 0) return std::nullopt;
    return Value(value.description());
  };
}

RecordField::Derivation base64Text(std::string key) {
  return [key = std::move(key)](const Value& local) -> std::optional<Value> {
    const Value& bytes = local[key];
    if (!bytes.isData() || bytes.data().empty()) return std::nullopt;
    return Value(base64Encoding(bytes.data()));
  };
}

RecordField::Derivation signedByteTexts(std::string key) {
  return [key = std::move(key)](const Value& local) -> std::optional<Value> {
    return Value(sampleTexts(local[key].data(), 1));
  };
}

RecordField::Derivation signedPairTexts(std::string key) {
  return [key = std::move(key)](const Value& local) -> std::optional<Value> {
    return Value(sampleTexts(local[key].data(), 2));
  };
}

RecordField::Derivation nested(std::vector<RecordField> fields) {
  return [fields = std::move(fields)](const Value& local) { return buildRecord(local, 0, fields); };
}

}  // namespace derive

namespace accept {

bool nonEmptyText(const platform::Value& value) {
  return value.isString() && !value.string().empty();
}

bool nonZeroInt(const platform::Value& value) {
  return value.intValue() != 0;
}

// Unlike nonZeroInt, this test also rejects negative values.
bool positiveInt(const platform::Value& value) {
  return value.intValue() >= 1;
}

bool positiveInteger(const platform::Value& value) {
  return value.integerValue() >= 1;
}

}  // namespace accept
