#pragma once
// The port a cloud keeps with its records, in "<data folder>/port": the addresses it handed out (article
// pages, pictures) name it, so a cloud started again on the same records listens there again.

#include <filesystem>

namespace cloudsim {

struct KeptPort {
  enum class State {
    none,        // no port kept yet: the first start
    kept,        // `port` is kept
    unreadable,  // the file is there but holds no port that can be read
  };
  State state = State::none;
  int port = 0;
};

std::filesystem::path keptPortFile(const std::filesystem::path& dataDirectory);
KeptPort keptPort(const std::filesystem::path& dataDirectory);
// Keeps `port` for the next start; false when it could not be written.
bool keepPort(const std::filesystem::path& dataDirectory, int port);

}  // namespace cloudsim
