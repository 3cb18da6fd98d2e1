#pragma once
// The data directory holds its user's health data: only its owner may read it, and one process at a time
// may use it, since two would overwrite each other's saves.

#include <filesystem>
#include <string>

namespace platform {

// Makes the directory when missing and leaves it readable by its owner only (0700), then locks it for this
// process until the process ends or takes another directory. False, with the reason in `error`, when
// another process holds it or it cannot be made; nothing is taken then.
bool takeDataDirectory(const std::filesystem::path& directory, std::string* error);

// Removes the temporary files that writers killed in the middle of a write left anywhere under `directory`.
// Only safe while this process holds the directory.
void removeLeftoverTemporaryFiles(const std::filesystem::path& directory);

}  // namespace platform
