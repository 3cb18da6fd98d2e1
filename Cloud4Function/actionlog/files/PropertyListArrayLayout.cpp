/*
 * Turns values into the XML of the pending-upload files and back, entry runs at a time. xmlOf
 * first checks whether any string or dictionary key is unsafe for XML, builds a cleaned copy only
 * then, writes it with the platform writer and escapes carriage returns. entriesText cuts the
 * fixed header and closing off an array's XML, leaving a run that can be spliced as bytes.
 * document joins runs between header and closing again, and parseEntries parses such a document
 * and insists on the expected entry count.
 */
#include "Cloud4Function/actionlog/files/PropertyListArrayLayout.h"

#include <algorithm>

#include "platform/foundation/PropertyList.h"
#include "platform/foundation/Utf8.h"

namespace PropertyListArrayLayout {
namespace {

// Tab, line feed and carriage return are the only bytes below 0x20 kept: 0x07 is dropped, 0x09
// stays.
bool isDroppedControl(char c) {
  return static_cast<unsigned char>(c) < 0x20 && c != '\t' && c != '\n' && c != '\r';
}

// U+FFFE and U+FFFF are well-formed UTF-8 that XML may not hold.
constexpr std::string_view kNotXmlCharacters[] = {"\xEF\xBF\xBE", "\xEF\xBF\xBF"};
constexpr std::string_view kReplacementCharacter = "\xEF\xBF\xBD";

// A quick test, so that a text needing nothing is never copied.
bool isXmlSafe(std::string_view text) {
  return std::none_of(text.begin(), text.end(), isDroppedControl) && platform::isWellFormedUtf8(text) &&
         std::none_of(std::begin(kNotXmlCharacters), std::end(kNotXmlCharacters),
                      [&](std::string_view bad) { return text.find(bad) != std::string_view::npos; });
}

// UTF-8 never uses bytes below 0x20 inside a multi-byte character, so dropping them byte by byte is safe.
std::string xmlSafe(std::string_view text) {
  std::string kept;
  kept.reserve(text.size());
  // Ill-formed sequences are replaced before controls are dropped, so the drop runs over
  // well-formed UTF-8 only.
  for (char c : platform::replacingIllFormedUtf8(text))
    if (!isDroppedControl(c)) kept += c;
  for (std::string_view bad : kNotXmlCharacters)
    for (std::size_t at = kept.find(bad); at != std::string::npos; at = kept.find(bad, at))
      kept.replace(at, bad.size(), kReplacementCharacter);
  return kept;
}

// True when any string or key at any depth fails isXmlSafe; other kinds of value never need
// cleaning.
bool needsCleaning(const platform::Value& value) {
  switch (value.type()) {
    case platform::Value::Type::String:
      return !isXmlSafe(value.string());
    case platform::Value::Type::Array:
      return std::any_of(value.array().begin(), value.array().end(), needsCleaning);
    case platform::Value::Type::Dictionary:
      return std::any_of(value.dictionary().begin(), value.dictionary().end(), [](const auto& item) {
        return !isXmlSafe(item.first) || needsCleaning(item.second);
      });
    default:
      return false;
  }
}

platform::Value cleaned(const platform::Value& value) {
  switch (value.type()) {
    case platform::Value::Type::String:
      return xmlSafe(value.string());
    case platform::Value::Type::Array: {
      platform::Array items;
      items.reserve(value.size());
      for (const platform::Value& item : value.array()) items.push_back(cleaned(item));
      return items;
    }
    case platform::Value::Type::Dictionary: {
      platform::Dictionary items;
      // Two keys that clean to the same text collide, and insert_or_assign keeps whichever comes
      // later in the dictionary's order.
      for (const auto& [key, item] : value.dictionary()) items.insert_or_assign(xmlSafe(key), cleaned(item));
      return items;
    }
    default:
      return value;
  }
}

void escapeCarriageReturns(std::string& xml) {
  if (xml.find('\r') == std::string::npos) return;
  std::string escaped;
  // Each reference adds four bytes, so the extra 16 covers four carriage returns before the string
  // grows.
  escaped.reserve(xml.size() + 16);
  for (char c : xml) {
    if (c == '\r')
      escaped += "&#13;";
    else
      escaped += c;
  }
  xml = std::move(escaped);
}

}  // namespace

std::optional<std::string> xmlOf(const platform::Value& value) {
  // Cleaning only when needed spares the common case a copy of the whole tree.
  std::optional<std::string> xml = platform::propertyListXml(needsCleaning(value) ? cleaned(value) : value);
  // The writer's own markup never holds a carriage return: any there comes from a text.
  if (xml) escapeCarriageReturns(*xml);
  return xml;
}

std::optional<std::string> entriesText(const platform::Array& entries) {
  // An empty array gives an empty run rather than "<array/>", so it joins like any other.
  if (entries.empty()) return std::string();
  std::optional<std::string> xml = xmlOf(platform::Value(entries));
  // The run is cut by position: with header length H, closing length C and XML length N, it is
  // substr(H, N-H-C), valid only when both ends match exactly.
  if (!xml || !xml->starts_with(kHeader) || !xml->ends_with(kClosing)) return std::nullopt;
  return xml->substr(kHeader.size(), xml->size() - kHeader.size() - kClosing.size());
}

std::string document(std::initializer_list<std::string_view> entryRuns) {
  std::size_t size = kHeader.size() + kClosing.size();
  for (std::string_view run : entryRuns) size += run.size();
  std::string text;
  text.reserve(size);
  text += kHeader;
  for (std::string_view run : entryRuns) text += run;
  text += kClosing;
  return text;
}

std::optional<platform::Array> parseEntries(std::string_view entryRun, std::size_t count) {
  if (count == 0) return platform::Array{};
  std::optional<platform::Value> root = platform::parsePropertyList(document({entryRun}));
  // A run holding more or fewer values than `count`, such as one cut inside an entry, is refused
  // rather than misaligned.
  if (!root || !root->isArray() || root->size() != count) return std::nullopt;
  return root->array();
}

}  // namespace PropertyListArrayLayout
