#include "platform/foundation/Json.h"

#include <nlohmann/json.hpp>

namespace platform {
namespace {

constexpr int kMaxDepth = 256;

std::optional<Value> fromJson(const nlohmann::json& json, int depth) {
  if (depth > kMaxDepth) return std::nullopt;
  switch (json.type()) {
    case nlohmann::json::value_t::null:
      return Value();
    case nlohmann::json::value_t::boolean:
      return Value(json.get<bool>());
    case nlohmann::json::value_t::number_integer:
      return Value(json.get<std::int64_t>());
    case nlohmann::json::value_t::number_unsigned: {
      auto u = json.get<std::uint64_t>();
      if (u <= static_cast<std::uint64_t>(INT64_MAX)) return Value(static_cast<std::int64_t>(u));
      return Value(static_cast<double>(u));
    }
    case nlohmann::json::value_t::number_float:
      return Value(json.get<double>());
    case nlohmann::json::value_t::string:
      return Value(json.get<std::string>());
    case nlohmann::json::value_t::array: {
      Array items;
      items.reserve(json.size());
      for (const auto& item : json) {
        auto value = fromJson(item, depth + 1);
        if (!value) return std::nullopt;
        items.push_back(std::move(*value));
      }
      return Value(std::move(items));
    }
    case nlohmann::json::value_t::object: {
      Dictionary entries;
      for (const auto& [key, item] : json.items()) {
        auto value = fromJson(item, depth + 1);
        if (!value) return std::nullopt;
        entries.insert_or_assign(key, std::move(*value));
      }
      return Value(std::move(entries));
    }
    default:
      return std::nullopt;
  }
}

std::optional<nlohmann::json> toJsonNode(const Value& value, int depth) {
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
      if (c == '\\')
        ++i;
      else if (c == '"')
        inString = false;
    } else if (c == '"') {
      inString = true;
    } else if (c == '[' || c == '{') {
      if (++depth > kMaxDepth) return true;
    } else if (c == ']' || c == '}') {
      --depth;
    }
  }
  return false;
}

}  // namespace

std::optional<Value> parseJson(std::string_view text) {
  if (nestsTooDeep(text)) return std::nullopt;
  nlohmann::json json = nlohmann::json::parse(text, nullptr, false);
  if (json.is_discarded()) return std::nullopt;
  return fromJson(json, 0);
}

std::optional<std::string> toJson(const Value& value, bool pretty) {
  auto node = toJsonNode(value, 0);
  if (!node) return std::nullopt;
  return node->dump(pretty ? 2 : -1, ' ', false, nlohmann::json::error_handler_t::replace);
}

}  // namespace platform
