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
// sets the file's permission bits.
bool writeFileAtomically(const std::filesystem::path& path, std::string_view bytes, unsigned mode = 0644);
// A temporary file of writeFileAtomically, left behind when its writer was killed.
bool isLeftoverTemporaryFile(const std::filesystem::path& path);
// Creates the folder and its missing parents readable by the owner only (0700).
bool createPrivateDirectories(const std::filesystem::path& folder);
// Moves a damaged (or replaced) file aside as "<name>.<reason>-<UTC time stamp>" and answers the new path.
std::optional<std::filesystem::path> moveAside(const std::filesystem::path& path,
                                               std::string_view reason = "damaged");

}  // namespace platform
