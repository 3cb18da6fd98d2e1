/*
 * Implements Value's conversions, typed views and container access over a std::variant whose
 * alternatives follow the order of Value::Type, so type() is just the variant index. Data, arrays
 * and dictionaries live behind shared_ptr, so copying a Value shares them. The mutating methods
 * here go through mutableArray or mutableDictionary, whose unshare first copies a container that
 * another Value still holds. Views of the wrong kind return references to the file-level empty
 * constants or the static null, so the reference never dangles.
 */
#include "platform/foundation/Value.h"

#include <cmath>
#include <limits>

#include "platform/foundation/RunLoop.h"
#include "platform/foundation/TextNumbers.h"
#include "platform/foundation/ValueDescription.h"

namespace platform {
namespace {

// These are returned by reference from the typed views, so they must live for the whole program.
const std::string kEmptyString;
const Data kEmptyData;
const Array kEmptyArray;
const Dictionary kEmptyDictionary;

template <typename T>
T& unshare(std::shared_ptr<T>& pointer) {
  // A use_count above 1 means another Value holds the container, so this one takes its own copy
  // before changing it. After `Value b = a; b.push(1);`, a keeps its old array.
  if (pointer.use_count() > 1) pointer = std::make_shared<T>(*pointer);
  return *pointer;
}

}  // namespace

Date Date::now() {
  return RunLoop::main().wallNow();
}

const Value& nullValue() {
  // A function-local static, so the references to null handed out by at() and both operator[]
  // forms stay valid.
  static const Value kNull;
  return kNull;
}

bool Value::boolValue() const {
  switch (type()) {
    case Type::Bool:
      return std::get<bool>(storage_);
    case Type::Integer:
      return std::get<std::int64_t>(storage_) != 0;
    case Type::Double:
      return std::get<double>(storage_) != 0;
    case Type::String:
      return readLeadingBool(std::get<std::string>(storage_));
    default:
      return false;
  }
}

std::int64_t Value::integerValue() const {
  switch (type()) {
    case Type::Bool:
      return std::get<bool>(storage_) ? 1 : 0;
    case Type::Integer:
      return std::get<std::int64_t>(storage_);
    case Type::Double: {
      double d = std::get<double>(storage_);
      // NaN reads as 0. A double at or beyond ±9.2233720368547758e18 clamps to the int64 limits
      // instead of being cast. Anything else truncates toward zero, so -2.7 gives -2.
      if (std::isnan(d)) return 0;
      if (d >= 9.2233720368547758e18) return std::numeric_limits<std::int64_t>::max();
      if (d <= -9.2233720368547758e18) return std::numeric_limits<std::int64_t>::min();
      return static_cast<std::int64_t>(d);
    }
    case Type::String:
      return readLeadingInteger(std::get<std::string>(storage_));
    default:
      return 0;
  }
}

int Value::intValue() const {
  if (isString()) return readLeadingInt(std::get<std::string>(storage_));
  // A number narrows the way a 64-bit value is cut to 32 bits.
  return static_cast<int>(static_cast<std::uint32_t>(integerValue()));
}

double Value::doubleValue() const {
  switch (type()) {
    case Type::Bool:
      return std::get<bool>(storage_) ? 1 : 0;
    case Type::Integer:
      return static_cast<double>(std::get<std::int64_t>(storage_));
    case Type::Double:
      return std::get<double>(storage_);
    case Type::String:
      return readLeadingDouble(std::get<std::string>(storage_));
    default:
      return 0;
  }
}

float Value::floatValue() const {
  return static_cast<float>(doubleValue());
}

std::string Value::stringValue() const {
  if (isString()) return std::get<std::string>(storage_);
  if (isNumber()) return description();
  return {};
}

const std::string& Value::string() const {
  return isString() ? std::get<std::string>(storage_) : kEmptyString;
}

const Data& Value::data() const {
  return isData() ? *std::get<std::shared_ptr<Data>>(storage_) : kEmptyData;
}

Date Value::date() const {
  return isDate() ? std::get<Date>(storage_) : Date{};
}

const Array& Value::array() const {
  return isArray() ? *std::get<std::shared_ptr<Array>>(storage_) : kEmptyArray;
}

const Dictionary& Value::dictionary() const {
  return isDictionary() ? *std::get<std::shared_ptr<Dictionary>>(storage_) : kEmptyDictionary;
}

Array& Value::mutableArray() {
  // Any other kind, null included, is replaced by a fresh empty array, and what it held is
  // dropped. The fresh array has a use_count of 1, so unshare does not copy it.
  if (!isArray()) storage_ = std::make_shared<Array>();
  return unshare(std::get<std::shared_ptr<Array>>(storage_));
}

Dictionary& Value::mutableDictionary() {
  if (!isDictionary()) storage_ = std::make_shared<Dictionary>();
  return unshare(std::get<std::shared_ptr<Dictionary>>(storage_));
}

const Value& Value::operator[](std::string_view key) const {
  const Value* found = find(key);
  return found ? *found : nullValue();
}

Value& Value::operator[](std::string_view key) {
  Dictionary& dict = mutableDictionary();
  auto it = dict.find(key);
  // A missing key is inserted as null. Even reading through a non-const Value therefore turns it
  // into a dictionary and adds the key.
  if (it == dict.end()) it = dict.emplace(std::string(key), Value()).first;
  return it->second;
}

bool Value::contains(std::string_view key) const {
  return find(key) != nullptr;
}

const Value* Value::find(std::string_view key) const {
  // Nothing is converted: a non-dictionary simply answers nullptr, unlike the non-const
  // operator[].
  if (!isDictionary()) return nullptr;
  const Dictionary& dict = dictionary();
  auto it = dict.find(key);
  return it == dict.end() ? nullptr : &it->second;
}

void Value::set(std::string_view key, Value value) {
  (*this)[key] = std::move(value);
}

void Value::erase(std::string_view key) {
  if (!isDictionary()) return;
  // A shared dictionary is copied here even when the key turns out to be absent.
  Dictionary& dict = mutableDictionary();
  auto it = dict.find(key);
  if (it != dict.end()) dict.erase(it);
}

const Value& Value::at(std::size_t index) const {
  const Array& items = array();
  // A non-array also reads as null, since array() is then the empty constant.
  return index < items.size() ? items[index] : nullValue();
}

void Value::push(Value value) {
  mutableArray().push_back(std::move(value));
}

std::size_t Value::size() const {
  switch (type()) {
    case Type::Array:
      return array().size();
    case Type::Dictionary:
      return dictionary().size();
    case Type::Data:
      return data().size();
    default:
      return 0;
  }
}

bool Value::operator==(const Value& other) const {
  if (isNumber() && other.isNumber()) {
    // If either side is a double, both compare as doubles, so 1 == 1.0 and true == 1.0 hold. Two
    // non-doubles compare exactly as int64, which keeps 9007199254740993 apart from
    // 9007199254740992.
    if (isDouble() || other.isDouble()) return doubleValue() == other.doubleValue();
    return integerValue() == other.integerValue();
  }
  // Outside numbers the kinds must match, so the string "1" never equals the number 1.
  if (type() != other.type()) return false;
  switch (type()) {
    case Type::Null:
      return true;
    case Type::String:
      return string() == other.string();
    case Type::Data:
      // Containers compare element by element through the shared objects, using Value's == again
      // for nested values.
      return data() == other.data();
    case Type::Date:
      return date() == other.date();
    case Type::Array:
      return array() == other.array();
    case Type::Dictionary:
      return dictionary() == other.dictionary();
    default:
      return false;
  }
}

std::string Value::description() const {
  return describe(*this);
}

}  // namespace platform
