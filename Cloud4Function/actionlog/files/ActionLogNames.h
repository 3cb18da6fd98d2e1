#pragma once
// Names of the pending-upload files in the Library directory. An owner becomes part of a name only when it
// could be a cloud user number, the guest owner "0000" or a monitor serial: 1 to 64 letters, digits, "-" or
// "_". Anything else (a path separator, a dot, a blank, an empty text) is refused.

#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

class ActionLogNames {
 public:
  static bool isAcceptableOwner(std::string_view owner);

  // "<owner>_<10000 + data type>Data.plist"; nullopt (and a log line) for a refused owner.
  static std::optional<std::filesystem::path> actionLogPath(std::string_view owner, int dataType);
  // "<owner>_<20000 + sync type>SyncData.plist".
  static std::optional<std::filesystem::path> syncLogPath(std::string_view owner, int syncType);
  // "EqualSyncUser_<30000 + equal-sync type>EqualSyncData.plist".
  static std::filesystem::path equalSyncLogPath(int equalSyncType);
};
