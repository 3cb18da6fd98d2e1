/*
 * Forms the Library paths of a per-owner ActionLogFile and SyncLogFile and of the shared
 * EqualSyncLogFile. Per-owner names pass isAcceptableOwner first. A refused owner is logged and
 * yields nullopt instead of a path. The shared name has a fixed owner and goes unchecked.
 */
#include "Cloud4Function/actionlog/files/ActionLogNames.h"

#include <cstdint>

#include "platform/foundation/AppDirectories.h"
#include "platform/foundation/Log.h"

namespace {

// This one bound limits both the length of an accepted owner and the part of a refused owner that
// is written to the log.
constexpr std::size_t kLongestOwner = 64;

// The number is written as an unsigned 32-bit value, as the file names have always been formed.
std::string fileName(std::string_view owner, std::int64_t base, int type, std::string_view suffix) {
  // The type is added before the cast: base 10000 with data type 4 gives "_10004". A sum beyond 32
  // bits is reduced modulo 2^32.
  auto number = static_cast<std::uint32_t>(base + type);
  return std::string(owner) + "_" + std::to_string(number) + std::string(suffix);
}

std::string printable(std::string_view text) {
  std::string shown;
  // At most 64 characters are logged, and each byte outside printable ASCII shows as '?', so a
  // refused id cannot break the log line.
  for (char c : text.substr(0, kLongestOwner)) shown += (c >= 0x20 && c < 0x7F) ? c : '?';
  return shown;
}

std::optional<std::filesystem::path> ownedPath(std::string_view owner, std::int64_t base, int type,
                                               std::string_view suffix) {
  if (!ActionLogNames::isAcceptableOwner(owner)) {
    platform::logError("pending-upload owner \"" + printable(owner) +
                       "\" refused: not a user number or serial, so it names no file");
    return std::nullopt;
  }
  return platform::AppDirectories::library() / fileName(owner, base, type, suffix);
}

}  // namespace

bool ActionLogNames::isAcceptableOwner(std::string_view owner) {
  if (owner.empty() || owner.size() > kLongestOwner) return false;
  // Bytes are tested one at a time as chars, so any non-ASCII byte falls outside every range and
  // is refused.
  for (char c : owner) {
    bool allowed =
        (c >= '0' && c <= '9') || (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || c == '-' || c == '_';
    if (!allowed) return false;
  }
  return true;
}

std::optional<std::filesystem::path> ActionLogNames::actionLogPath(std::string_view owner, int dataType) {
  return ownedPath(owner, 10000, dataType, "Data.plist");
}

std::optional<std::filesystem::path> ActionLogNames::syncLogPath(std::string_view owner, int syncType) {
  return ownedPath(owner, 20000, syncType, "SyncData.plist");
}

std::filesystem::path ActionLogNames::equalSyncLogPath(int equalSyncType) {
  return platform::AppDirectories::library() /
         fileName("EqualSyncUser", 30000, equalSyncType, "EqualSyncData.plist");
}
