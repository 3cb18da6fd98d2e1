/*
 * Renders a Value as text: scalars are written directly, and strings are bare at the top level but
 * quoted when needed inside an array or dictionary. Byte data becomes lowercase hex, and arrays
 * and dictionaries become bracketed lists indented four spaces per level. describe starts
 * describeInto at depth zero. describeInto recurses with depth + 1, so each closing bracket lines
 * up with the line that opened it. Dates print in UTC to the second, and doubles print in their
 * shortest round-trip form.
 */
#include "platform/foundation/ValueDescription.h"

#include <charconv>
#include <cmath>
#include <ctime>

#include "platform/foundation/Value.h"

namespace platform {
namespace {

constexpr const char* kHex = "0123456789abcdef";

// Empty text is quoted so it stays visible. Any character outside letters, digits, '_', '.' and
// '$' forces quotes, so "a b" and "x-y" are quoted while "v1.2" is not.
bool needsQuotes(const std::string& text) {
  if (text.empty()) return true;
  for (char c : text) {
    bool plain = (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '_' ||
                 c == '.' || c == '$';
    if (!plain) return true;
  }
  return false;
}

std::string quoted(const std::string& text) {
  if (!needsQuotes(text)) return text;
  std::string out = "\"";
  for (char c : text) {
    // Only a quote and a backslash get a backslash before them, and a newline becomes the two
    // characters \n. Other control characters pass through unchanged.
    if (c == '"' || c == '\\') out += '\\';
    if (c == '\n') {
      out += "\\n";
      continue;
    }
    out += c;
  }
  return out + "\"";
}

void describeInto(const Value& value, int depth, bool nested, std::string& out) {
  // indent goes before this level's closing bracket and inner before each element: at depth 1 that
  // is 4 and 8 spaces.
  std::string indent(static_cast<std::size_t>(depth) * 4, ' ');
  std::string inner(static_cast<std::size_t>(depth + 1) * 4, ' ');
  switch (value.type()) {
    case Value::Type::Null:
      out += "<null>";
      break;
    case Value::Type::Bool:
      out += value.boolValue() ? "1" : "0";
      break;
    case Value::Type::Integer:
      out += std::to_string(value.integerValue());
      break;
    case Value::Type::Double:
      out += describeDouble(value.doubleValue());
      break;
    case Value::Type::String:
      out += nested ? quoted(value.string()) : value.string();
      break;
    case Value::Type::Date:
      out += describeDate(value.date());
      break;
    case Value::Type::Data: {
      out += '<';
      const Data& bytes = value.data();
      for (std::size_t i = 0; i < bytes.size(); ++i) {
        // A space follows every fourth byte, so the bytes 01 02 03 04 05 print as <01020304 05>.
        if (i > 0 && i % 4 == 0) out += ' ';
        out += kHex[bytes[i] >> 4];
        out += kHex[bytes[i] & 0xF];
      }
      out += '>';
      break;
    }
    case Value::Type::Array: {
      out += "(\n";
      const Array& items = value.array();
      for (std::size_t i = 0; i < items.size(); ++i) {
        out += inner;
        describeInto(items[i], depth + 1, true, out);
        // The last element ends without a comma.
        out += i + 1 < items.size() ? ",\n" : "\n";
      }
      out += indent + ")";
      break;
    }
    case Value::Type::Dictionary: {
      out += "{\n";
      for (const auto& [key, item] : value.dictionary()) {
        out += inner + quoted(key) + " = ";
        describeInto(item, depth + 1, true, out);
        out += ";\n";
      }
      out += indent + "}";
      break;
    }
  }
}

}  // namespace

std::string describe(const Value& value) {
  std::string out;
  describeInto(value, 0, false, out);
  return out;
}

std::string describeDate(Date date) {
  // Fractional seconds are floored, so 1.9 s prints as second 1 and -0.1 s as second -1, the
  // second before 1970.
  std::time_t seconds = static_cast<std::time_t>(std::floor(date.secondsSince1970));
  std::tm parts{};
  gmtime_r(&seconds, &parts);
  char text[40];
  std::strftime(text, sizeof text, "%Y-%m-%d %H:%M:%S +0000", &parts);
  return text;
}

std::string describeDouble(double value) {
  // The special values are handled first so their spelling is fixed, for example a NaN with its
  // sign bit set still prints "nan". to_chars without a format gives the shortest text that parses
  // back to the same value.
  if (std::isnan(value)) return "nan";
  if (std::isinf(value)) return value > 0 ? "inf" : "-inf";
  char text[64];
  auto result = std::to_chars(text, text + sizeof text, value);
  return std::string(text, result.ptr);
}

}  // namespace platform
