/*
 * Keeps each parsed interface file in one shared table, reached only through documents().locked,
 * keyed by path and stamped with the file's modification time and size. read takes the stamp first
 * and answers the kept document when the stamp still matches; otherwise it parses outside the lock
 * and stores the result. Every hit or store takes the next value of the shared uses counter, so
 * the entry with the smallest lastUse is the least recently used. keep drops that entry once the
 * table grows past kMaximumKept.
 */
#include "platform/ui/interface/InterfaceDocuments.h"

#include <algorithm>
#include <cstdint>
#include <map>
#include <optional>
#include <system_error>

#include "platform/foundation/Files.h"
#include "platform/foundation/Json.h"
#include "platform/foundation/Log.h"
#include "platform/foundation/ProcessValue.h"

namespace ui {
namespace {

struct Stamp {
  std::filesystem::file_time_type modified;
  std::uintmax_t size = 0;
  bool operator==(const Stamp&) const = default;
};

struct Kept {
  Stamp stamp;
  std::shared_ptr<const platform::Value> document;
  std::uint64_t lastUse = 0;
};

struct Documents {
  std::map<std::filesystem::path, Kept> byPath;
  std::uint64_t uses = 0;
};

platform::ProcessValue<Documents>& documents() {
  static platform::ProcessValue<Documents> shared;
  return shared;
}

// Either failing query (a missing file, say) yields nullopt, so read logs it and returns before
// touching the table.
std::optional<Stamp> stampOf(const std::filesystem::path& path) {
  std::error_code error;
  Stamp stamp{std::filesystem::last_write_time(path, error), 0};
  if (error) return std::nullopt;
  stamp.size = std::filesystem::file_size(path, error);
  if (error) return std::nullopt;
  return stamp;
}

std::shared_ptr<const platform::Value> parse(const std::filesystem::path& path) {
  auto text = platform::readTextFile(path);
  if (!text) {
    platform::logError("ui: no interface file " + path.string());
    return nullptr;
  }
  auto document = platform::parseJson(*text);
  if (!document || !document->isDictionary()) {
    platform::logError("ui: interface file " + path.string() + " is not a JSON object");
    return nullptr;
  }
  return std::make_shared<const platform::Value>(std::move(*document));
}

// Stores first, then trims. With 64 entries kept, a 65th path evicts the smallest lastUse, and
// that is never the new entry because it holds the newest count. Replacing a path already kept
// does not grow the table.
void keep(Documents& kept, const std::filesystem::path& path, Kept entry) {
  kept.byPath.insert_or_assign(path, std::move(entry));
  if (kept.byPath.size() <= InterfaceDocuments::kMaximumKept) return;
  auto oldest = std::min_element(kept.byPath.begin(), kept.byPath.end(), [](const auto& a, const auto& b) {
    return a.second.lastUse < b.second.lastUse;
  });
  kept.byPath.erase(oldest);
}

}  // namespace

std::shared_ptr<const platform::Value> InterfaceDocuments::read(const std::filesystem::path& path) {
  std::optional<Stamp> stamp = stampOf(path);
  if (!stamp) {
    platform::logError("ui: no interface file " + path.string());
    return nullptr;
  }
  auto found = documents().locked([&](Documents& kept) -> std::shared_ptr<const platform::Value> {
    auto entry = kept.byPath.find(path);
    // A changed stamp counts as a miss; the stale entry stays until the keep below replaces it
    // under the same path.
    if (entry == kept.byPath.end() || !(entry->second.stamp == *stamp)) return nullptr;
    entry->second.lastUse = ++kept.uses;
    return entry->second.document;
  });
  if (found) return found;
  // Parsed outside the lock: two threads asking at once both parse, and the later one is kept.
  std::shared_ptr<const platform::Value> document = parse(path);
  if (document) {
    documents().locked([&](Documents& kept) { keep(kept, path, Kept{*stamp, document, ++kept.uses}); });
  }
  return document;
}

}  // namespace ui
