/*
 * Converts between Value and libplist node trees. Parsing hands the bytes to libplist, which tells
 * XML from binary, and fromNode then walks the tree into a Value. Writing builds a node tree with
 * toNode and asks libplist for XML. Both walks recurse with a depth count and fail past kMaxDepth.
 * Dates avoid libplist's 32-bit date calls by passing through a one-object binary list that
 * carries the double itself. A node or value that cannot be converted, such as a null inside an
 * array, fails the whole conversion instead of being dropped.
 */
#include "platform/foundation/PropertyList.h"

#include <plist/plist.h>

#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <memory>

#include "platform/foundation/Files.h"

namespace platform {
namespace {

// Seconds between 1970-01-01 and the property-list epoch 2001-01-01.
constexpr double kEpochOffset = 978307200.0;
// Deeper nesting than this is treated as damage rather than risked on the stack.
constexpr int kMaxDepth = 256;

// Lets unique_ptr<void> own a node tree: plist_free releases the node together with every child
// attached to it.
struct PlistDeleter {
  void operator()(void* node) const { plist_free(static_cast<plist_t>(node)); }
};
using PlistPtr = std::unique_ptr<void, PlistDeleter>;

// libplist's date calls carry whole seconds in 32 bits, which reach only 1932-12-13 .. 2069-01-19 around
// 2001, while the node itself keeps a double. A date therefore travels as a one-object binary property
// list: "bplist00", the date object (0x33 and a big-endian double of seconds since 2001), a one-entry offset
// table and the 32-byte trailer.
constexpr std::size_t kDateObjectOffset = 8;
constexpr std::uint8_t kDateMarker = 0x33;

plist_t newDateNode(double since2001) {
  // The buffer holds the 8-byte header, the 9-byte date object, the 1-byte offset table and the
  // 32-byte trailer, 50 bytes in all; the elements not written stay zero.
  std::uint8_t bytes[50] = {'b', 'p', 'l', 'i', 's', 't', '0', '0', kDateMarker};
  std::uint64_t bits = 0;
  // The double's bit pattern is copied out and then written most significant byte first, so the
  // list is big-endian whatever the host's byte order.
  std::memcpy(&bits, &since2001, sizeof bits);
  for (int i = 0; i < 8; ++i)
    bytes[kDateObjectOffset + 1 + i] = static_cast<std::uint8_t>(bits >> (56 - 8 * i));
  bytes[17] = kDateObjectOffset;  // the offset table's one entry
  std::uint8_t* trailer = bytes + 18;
  trailer[6] = 1;    // offset size
  trailer[7] = 1;    // object reference size
  trailer[15] = 1;   // object count
  trailer[31] = 17;  // where the offset table starts; the top object is object 0
  plist_t node = nullptr;
  // If libplist rejects the buffer, node stays null, and toNode treats that null as a failure of
  // the whole value.
  plist_from_bin(reinterpret_cast<const char*>(bytes), sizeof bytes, &node);
  return node;
}

// Reads a date back by serializing the node as binary and taking the double from the first object.
// This relies on the sole object following the 8-byte header; anything else gives nullopt.
std::optional<double> dateNodeSeconds(plist_t node) {
  char* bytes = nullptr;
  uint32_t length = 0;
  plist_to_bin(node, &bytes, &length);
  // Frees the serialized buffer on every return path; std::free of a null buffer does nothing.
  std::unique_ptr<char, decltype(&std::free)> owned(bytes, &std::free);
  const auto* object = reinterpret_cast<const std::uint8_t*>(bytes) + kDateObjectOffset;
  // The length is checked before reading the marker and its 8 bytes, so a short buffer is never
  // read past its end.
  if (!bytes || length < kDateObjectOffset + 9 || object[0] != kDateMarker) return std::nullopt;
  std::uint64_t bits = 0;
  for (int i = 1; i <= 8; ++i) bits = (bits << 8) | object[i];
  double seconds = 0;
  std::memcpy(&seconds, &bits, sizeof seconds);
  return seconds;
}

std::optional<Value> fromNode(plist_t node, int depth) {
  // An empty or unparsable input reaches here as a null root, which parsePropertyList then reports
  // as "not a property list".
  if (!node || depth > kMaxDepth) return std::nullopt;
  switch (plist_get_node_type(node)) {
    case PLIST_BOOLEAN: {
      uint8_t b = 0;
      plist_get_bool_val(node, &b);
      return Value(b != 0);
    }
    case PLIST_UINT: {
      uint64_t u = 0;
      plist_get_uint_val(node, &u);
      return Value(static_cast<std::int64_t>(u));
    }
    case PLIST_REAL: {
      double d = 0;
      plist_get_real_val(node, &d);
      return Value(d);
    }
    case PLIST_STRING: {
      char* text = nullptr;
      plist_get_string_val(node, &text);
      // A missing string value becomes the empty string. libplist allocates the copy, so it is
      // freed once the Value has taken its contents.
      Value value(std::string(text ? text : ""));
      std::free(text);
      return value;
    }
    case PLIST_DATA: {
      char* bytes = nullptr;
      uint64_t length = 0;
      plist_get_data_val(node, &bytes, &length);
      // The bytes are copied into Data before libplist's buffer is freed.
      Data data(reinterpret_cast<uint8_t*>(bytes), reinterpret_cast<uint8_t*>(bytes) + length);
      std::free(bytes);
      return Value(std::move(data));
    }
    case PLIST_DATE: {
      std::optional<double> seconds = dateNodeSeconds(node);
      if (!seconds) return std::nullopt;
      // Moves the date to the 1970 epoch: 0 seconds since 2001 becomes 978307200.
      return Value(Date{kEpochOffset + *seconds});
    }
    case PLIST_ARRAY: {
      Array items;
      uint32_t count = plist_array_get_size(node);
      items.reserve(count);
      for (uint32_t i = 0; i < count; ++i) {
        auto item = fromNode(plist_array_get_item(node, i), depth + 1);
        if (!item) return std::nullopt;
        items.push_back(std::move(*item));
      }
      return Value(std::move(items));
    }
    case PLIST_DICT: {
      Dictionary entries;
      plist_dict_iter iter = nullptr;
      // The iterator is allocated by libplist and freed with std::free on both the normal exit and
      // the failure exit.
      plist_dict_new_iter(node, &iter);
      for (;;) {
        char* key = nullptr;
        plist_t item = nullptr;
        plist_dict_next_item(node, iter, &key, &item);
        // The end of the dictionary shows as a null item; the key may still have been allocated,
        // so it is freed here too.
        if (!item) {
          std::free(key);
          break;
        }
        auto converted = fromNode(item, depth + 1);
        // The key is copied before it is freed; a null key becomes the empty name.
        std::string name(key ? key : "");
        std::free(key);
        if (!converted) {
          std::free(iter);
          return std::nullopt;
        }
        // If the same key comes twice, the later value replaces the earlier one.
        entries.insert_or_assign(std::move(name), std::move(*converted));
      }
      std::free(iter);
      return Value(std::move(entries));
    }
    default:
      return std::nullopt;
  }
}

plist_t toNode(const Value& value, int depth) {
  if (depth > kMaxDepth) return nullptr;
  switch (value.type()) {
    case Value::Type::Null:
      return nullptr;
    case Value::Type::Bool:
      return plist_new_bool(value.boolValue());
    case Value::Type::Integer:
      return plist_new_uint(static_cast<uint64_t>(value.integerValue()));
    case Value::Type::Double:
      return plist_new_real(value.doubleValue());
    case Value::Type::String:
      return plist_new_string(value.string().c_str());
    case Value::Type::Data:
      return plist_new_data(reinterpret_cast<const char*>(value.data().data()), value.data().size());
    // Example: 978307199.5 floors to 978307199, which gives -1 second since 2001 rather than 0.
    case Value::Type::Date:
      // XML keeps whole seconds; the writer cuts toward 2001, so a fraction before 2001 would round up.
      return newDateNode(std::floor(value.date().secondsSince1970) - kEpochOffset);
    case Value::Type::Array: {
      // While the array is still owned by PlistPtr, a failed child frees everything appended so
      // far. Each appended node then belongs to the array.
      PlistPtr array(plist_new_array());
      for (const Value& item : value.array()) {
        plist_t node = toNode(item, depth + 1);
        // A null child, whether a Value null or a nested failure, fails the whole array.
        if (!node) return nullptr;
        plist_array_append_item(static_cast<plist_t>(array.get()), node);
      }
      return static_cast<plist_t>(array.release());
    }
    case Value::Type::Dictionary: {
      PlistPtr dict(plist_new_dict());
      for (const auto& [key, item] : value.dictionary()) {
        plist_t node = toNode(item, depth + 1);
        if (!node) return nullptr;
        plist_dict_set_item(static_cast<plist_t>(dict.get()), key.c_str(), node);
      }
      return static_cast<plist_t>(dict.release());
    }
  }
  // Reached only for a type the switch does not list.
  return nullptr;
}

}  // namespace

std::optional<Value> parsePropertyList(std::string_view bytes, PropertyListError* error) {
  plist_t root = nullptr;
  // Empty input is never handed to libplist, and neither is input of UINT32_MAX bytes or more,
  // since libplist takes a 32-bit length; root stays null.
  if (!bytes.empty() && bytes.size() < UINT32_MAX)
    plist_from_memory(bytes.data(), static_cast<uint32_t>(bytes.size()), &root);
  // The tree is freed when the function returns, because fromNode copies everything it needs into
  // the Value.
  PlistPtr owned(root);
  std::optional<Value> value = fromNode(root, 0);
  if (!value && error)
    error->message = root ? "unsupported or too deeply nested property list" : "not a property list";
  return value;
}

std::optional<std::string> propertyListXml(const Value& value) {
  PlistPtr node(toNode(value, 0));
  if (!node) return std::nullopt;
  char* xml = nullptr;
  uint32_t length = 0;
  // libplist allocates the XML and reports its length; the text is copied by that length and freed
  // with libplist's own free call.
  plist_to_xml(static_cast<plist_t>(node.get()), &xml, &length);
  if (!xml) return std::nullopt;
  std::string text(xml, length);
  plist_to_xml_free(xml);
  return text;
}

std::optional<Value> readPropertyListFile(const std::filesystem::path& path, PropertyListError* error) {
  std::optional<std::string> bytes = readTextFile(path);
  // A file that cannot be read returns here, leaving `error` untouched.
  if (!bytes) return std::nullopt;
  PropertyListError parseError;
  std::optional<Value> value = parsePropertyList(*bytes, &parseError);
  // The parse message is prefixed with the path, so the caller can tell which file was damaged.
  if (!value && error) error->message = path.string() + ": " + parseError.message;
  return value;
}

bool writePropertyListFile(const std::filesystem::path& path, const Value& value, unsigned mode) {
  std::optional<std::string> xml = propertyListXml(value);
  // When the value cannot be converted, the file is not touched at all, because the write is
  // skipped.
  return xml && writeFileAtomically(path, *xml, mode);
}

}  // namespace platform
