#pragma once
// The dynamic value handed between layers: notification user info, cloud replies, device records,
// property-list and JSON documents. Arrays and dictionaries share their storage until one copy changes.

#include <compare>
#include <cstdint>
#include <initializer_list>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <type_traits>
#include <utility>
#include <variant>
#include <vector>

namespace platform {

class Value;
const Value& nullValue();
using Array = std::vector<Value>;
using Dictionary = std::map<std::string, Value, std::less<>>;
using Data = std::vector<std::uint8_t>;

// A moment in time as seconds since 1970-01-01 00:00:00 UTC.
struct Date {
  double secondsSince1970 = 0;
  static Date now();
  static Date fromSeconds(double seconds) { return Date{seconds}; }
  Date addingSeconds(double seconds) const { return Date{secondsSince1970 + seconds}; }
  double secondsSince(Date other) const { return secondsSince1970 - other.secondsSince1970; }
  auto operator<=>(const Date&) const = default;
};

class Value {
 public:
  enum class Type { Null, Bool, Integer, Double, String, Data, Date, Array, Dictionary };

  // The one-argument constructors convert implicitly on purpose: a Value stands wherever one of these
  // does (dictionary literals, set("key", 5), arrays of texts).
  Value() = default;
  Value(std::nullptr_t) {}
  Value(bool b) : storage_(b) {}
  template <typename T, std::enable_if_t<std::is_integral_v<T> && !std::is_same_v<T, bool>, int> = 0>
  Value(T i) : storage_(static_cast<std::int64_t>(i)) {}
  Value(double d) : storage_(d) {}
  Value(float f) : storage_(static_cast<double>(f)) {}
  Value(const char* s) : storage_(std::string(s)) {}
  Value(std::string s) : storage_(std::move(s)) {}
  Value(std::string_view s) : storage_(std::string(s)) {}
  Value(platform::Data d) : storage_(std::make_shared<platform::Data>(std::move(d))) {}
  Value(platform::Date d) : storage_(d) {}
  Value(platform::Array a) : storage_(std::make_shared<platform::Array>(std::move(a))) {}
  Value(platform::Dictionary d) : storage_(std::make_shared<platform::Dictionary>(std::move(d))) {}

  static Value makeArray(std::initializer_list<Value> items = {}) { return Value(platform::Array(items)); }
  static Value makeDictionary(std::initializer_list<std::pair<const std::string, Value>> items = {}) {
    return Value(platform::Dictionary(items));
  }

  Type type() const { return static_cast<Type>(storage_.index()); }
  bool isNull() const { return type() == Type::Null; }
  bool isBool() const { return type() == Type::Bool; }
  bool isInteger() const { return type() == Type::Integer; }
  bool isDouble() const { return type() == Type::Double; }
  bool isNumber() const { return isBool() || isInteger() || isDouble(); }
  bool isString() const { return type() == Type::String; }
  bool isData() const { return type() == Type::Data; }
  bool isDate() const { return type() == Type::Date; }
  bool isArray() const { return type() == Type::Array; }
  bool isDictionary() const { return type() == Type::Dictionary; }

  // Readings the way the phone's number and string classes answer them: a number converts, a text is read
  // from its leading number (else 0), anything else gives 0 / false / "".
  bool boolValue() const;
  std::int64_t integerValue() const;
  int intValue() const;
  double doubleValue() const;
  float floatValue() const;
  // The text itself, a number's description, or "" for anything else.
  std::string stringValue() const;

  // Typed views; an empty value of the type when this value holds another kind.
  const std::string& string() const;
  const platform::Data& data() const;
  platform::Date date() const;
  const platform::Array& array() const;
  const platform::Dictionary& dictionary() const;

  // Mutable views; a null value becomes an empty container first, another kind is replaced.
  platform::Array& mutableArray();
  platform::Dictionary& mutableDictionary();

  // Dictionary access: a missing key, or a value that is not a dictionary, reads as null.
  const Value& operator[](std::string_view key) const;
  Value& operator[](std::string_view key);
  bool contains(std::string_view key) const;
  const Value* find(std::string_view key) const;
  void set(std::string_view key, Value value);
  void erase(std::string_view key);

  // Array access: an index past the end reads as null. Any integer index works on const and non-const
  // values alike (a plain `v[0]` would otherwise compete with the dictionary key form).
  const Value& at(std::size_t index) const;
  template <typename T, std::enable_if_t<std::is_integral_v<T>, int> = 0>
  const Value& operator[](T index) const {
    if constexpr (std::is_signed_v<T>) {
      if (index < 0) return nullValue();
    }
    return at(static_cast<std::size_t>(index));
  }
  template <typename T, std::enable_if_t<std::is_integral_v<T>, int> = 0>
  const Value& operator[](T index) {
    return std::as_const(*this)[index];
  }
  void push(Value value);

  // Element count of an array or dictionary, byte count of data, 0 otherwise.
  std::size_t size() const;
  bool empty() const { return size() == 0; }

  // Deep equality; numbers compare by value whatever their kind, as the phone's number class does.
  bool operator==(const Value& other) const;

  // The "%@" text: a string prints as itself, containers in the phone's nested description form.
  std::string description() const;

 private:
  friend struct ValueAccess;
  using Storage =
      std::variant<std::monostate, bool, std::int64_t, double, std::string, std::shared_ptr<platform::Data>,
                   platform::Date, std::shared_ptr<platform::Array>, std::shared_ptr<platform::Dictionary>>;
  Storage storage_;
};

const Value& nullValue();

}  // namespace platform
