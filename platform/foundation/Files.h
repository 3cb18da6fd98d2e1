#pragma once
// Whole-file reads and atomic whole-file writes (temporary file in the same folder, then rename).

#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

#include "platform/foundation/Value.h"

namespace platform {

std::optional<Data> readFile(const std::filesystem::path& path);
std::optional<std::string> readTextFile(const std::filesystem::path& path);
// Replaces the file in one step: the bytes go to "<name>.tmp-XXXXXX" beside it, are flushed, and the
// temporary file is renamed over the file. The parent folder is created (owner only) when missing. `mode`
// sets the file's permission bits: by default readable and writable by the owner only.
bool writeFileAtomically(const std::filesystem::path& path, std::string_view bytes, unsigned mode = 0600);
// A temporary file of writeFileAtomically, left behind when its writer was killed.
bool isLeftoverTemporaryFile(const std::filesystem::path& path);
// Creates the folder and its missing parents readable by the owner only (0700), whatever the umask.
bool createPrivateDirectories(const std::filesystem::path& folder);
// Before SQLite opens `file`: makes it owner-only (0600), created empty when missing, and so are the
// companions left beside it ("-wal", "-shm", "-journal"); SQLite gives those it creates the file's mode.
bool makeDatabaseFilesPrivate(const std::filesystem::path& file);
// Where a damaged (or replaced) file, or a copy of damaged bytes of it, is kept aside: "<name>.<reason>-<UTC
// time stamp>", numbered ("-2", "-3" ...) after one already there.
std::filesystem::path asidePath(const std::filesystem::path& path, std::string_view reason = "damaged");
// Moves a damaged (or replaced) file aside (asidePath), owner-only (0600) whatever mode it had, and answers
// the new path.
std::optional<std::filesystem::path> moveAside(const std::filesystem::path& path,
                                               std::string_view reason = "damaged");

}  // namespace platform
