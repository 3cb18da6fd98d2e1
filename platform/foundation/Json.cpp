/*
 * Converts between JSON text and Value, through nlohmann's SAX interface one way and its json tree
 * the other. parseJson first scans the text for bracket depth. It then streams parser events into
 * ValueBuilder, which keeps a stack of open containers and attaches each finished value to the one
 * on top. toJson builds a json tree recursively, refusing values nested past the same limit or of
 * types without a JSON form. It then dumps the tree with invalid UTF-8 replaced rather than thrown
 * on.
 */
#include "platform/foundation/Json.h"

#include <nlohmann/json.hpp>

namespace platform {
namespace {

// One limit for both directions: parsing refuses deeper bracket nesting, and toJson refuses deeper
// Values.
constexpr int kMaxDepth = 256;

// Builds the values as the parser meets them, without a tree of the parser's own in between: a reply of
// a few hundred records is parsed once and allocated once.
class ValueBuilder : public nlohmann::json_sax<nlohmann::json> {
 public:
  bool null() override { return add(Value()); }
  bool boolean(bool value) override { return add(Value(value)); }
  bool number_integer(number_integer_t value) override {
    return add(Value(static_cast<std::int64_t>(value)));
  }
  bool number_unsigned(number_unsigned_t value) override {
    // Unsigned numbers up to INT64_MAX stay integers; larger ones become doubles and may lose
    // their low digits.
    if (value <= static_cast<std::uint64_t>(INT64_MAX)) return add(Value(static_cast<std::int64_t>(value)));
    return add(Value(static_cast<double>(value)));
  }
  bool number_float(number_float_t value, const string_t&) override { return add(Value(value)); }
  bool string(string_t& value) override { return add(Value(std::move(value))); }
  // Returning false stops the parse, so parseJson answers nullopt.
  bool binary(binary_t&) override { return false; }
  bool start_object(std::size_t) override {
    // A container is pushed with an empty key and is attached to its parent only when close() pops
    // it.
    open_.push_back({Value(Dictionary{}), {}});
    return true;
  }
  bool key(string_t& key) override {
    // The key waits in the open dictionary's entry until the next value arrives and add() consumes
    // it.
    open_.back().key = std::move(key);
    return true;
  }
  bool end_object() override { return close(); }
  bool start_array(std::size_t) override {
    open_.push_back({Value(Array{}), {}});
    return true;
  }
  bool end_array() override { return close(); }
  bool parse_error(std::size_t, const std::string&, const nlohmann::detail::exception&) override {
    // Returning false makes sax_parse answer false, so parseJson gives nullopt.
    return false;
  }

  std::optional<Value> result;

 private:
  struct Open {
    Value container;
    std::string key;  // of a dictionary's next value
  };

  bool add(Value value) {
    if (open_.empty()) {
      // With nothing open, this is the top-level value.
      result = std::move(value);
    } else if (Open& top = open_.back(); top.container.isArray()) {
      top.container.mutableArray().push_back(std::move(value));
    } else {
      // insert_or_assign keeps the last of duplicate keys: {"a":1,"a":2} gives a = 2.
      top.container.mutableDictionary().insert_or_assign(std::move(top.key), std::move(value));
    }
    return true;
  }
  bool close() {
    // The finished container leaves the stack before add(), so add() sees its parent as the top.
    Value done = std::move(open_.back().container);
    open_.pop_back();
    return add(std::move(done));
  }

  std::vector<Open> open_;
};

std::optional<nlohmann::json> toJsonNode(const Value& value, int depth) {
  // Depth counts from 0 at the root; one value more than 256 levels down makes the whole
  // conversion nullopt.
  if (depth > kMaxDepth) return std::nullopt;
  switch (value.type()) {
    case Value::Type::Null:
      return nlohmann::json(nullptr);
    case Value::Type::Bool:
      return nlohmann::json(value.boolValue());
    case Value::Type::Integer:
      return nlohmann::json(value.integerValue());
    case Value::Type::Double:
      return nlohmann::json(value.doubleValue());
    case Value::Type::String:
      return nlohmann::json(value.string());
    case Value::Type::Array: {
      nlohmann::json items = nlohmann::json::array();
      for (const Value& item : value.array()) {
        auto node = toJsonNode(item, depth + 1);
        if (!node) return std::nullopt;
        items.push_back(std::move(*node));
      }
      return items;
    }
    case Value::Type::Dictionary: {
      nlohmann::json object = nlohmann::json::object();
      for (const auto& [key, item] : value.dictionary()) {
        auto node = toJsonNode(item, depth + 1);
        if (!node) return std::nullopt;
        object[key] = std::move(*node);
      }
      return object;
    }
    // Data, dates and any other type without a JSON form end here.
    default:
      return std::nullopt;
  }
}

// Counts bracket nesting so that hostile input is refused before the parser recurses into it.
bool nestsTooDeep(std::string_view text) {
  int depth = 0;
  bool inString = false;
  for (std::size_t i = 0; i < text.size(); ++i) {
    char c = text[i];
    if (inString) {
      // A backslash inside a string skips the next character, so an escaped quote does not end the
      // string.
      if (c == '\\')
        ++i;
      else if (c == '"')
        inString = false;
    } else if (c == '"') {
      inString = true;
    } else if (c == '[' || c == '{') {
      if (++depth > kMaxDepth) return true;
    } else if (c == ']' || c == '}') {
      // Depth may go negative on malformed text; the parser then rejects that text itself.
      --depth;
    }
  }
  return false;
}

}  // namespace

std::optional<Value> parseJson(std::string_view text) {
  if (nestsTooDeep(text)) return std::nullopt;
  ValueBuilder builder;
  if (!nlohmann::json::sax_parse(text, &builder)) return std::nullopt;
  return std::move(builder.result);
}

std::optional<std::string> toJson(const Value& value, bool pretty) {
  auto node = toJsonNode(value, 0);
  if (!node) return std::nullopt;
  // Two-space indent when pretty, otherwise one line. ensure_ascii false leaves non-ASCII as
  // UTF-8, and invalid UTF-8 is replaced instead of throwing.
  return node->dump(pretty ? 2 : -1, ' ', false, nlohmann::json::error_handler_t::replace);
}

}  // namespace platform
