#pragma once
// The port a cloud keeps with its records, in "<data folder>/port": the addresses it handed out (article
// pages, pictures) name it, so a cloud started again on the same records listens there again.

#include <filesystem>
#include <optional>

namespace cloudsim {

// The port kept in `dataDirectory`; nullopt when none is kept yet.
std::optional<int> keptPort(const std::filesystem::path& dataDirectory);
// Keeps `port` for the next start; false when it could not be written.
bool keepPort(const std::filesystem::path& dataDirectory, int port);

}  // namespace cloudsim
