#include "tools/cloud-sim/SimKeptPort.h"

#include <fstream>

namespace cloudsim {

std::filesystem::path keptPortFile(const std::filesystem::path& dataDirectory) {
  return dataDirectory / "port";
}

KeptPort keptPort(const std::filesystem::path& dataDirectory) {
  const std::filesystem::path file = keptPortFile(dataDirectory);
  std::error_code error;
  if (std::filesystem::symlink_status(file, error).type() == std::filesystem::file_type::not_found) return {};
  std::ifstream in(file);
  int port = 0;
  if (!(in >> port) || port <= 0 || port > 65535) return {KeptPort::State::unreadable};
  return {KeptPort::State::kept, port};
}

bool keepPort(const std::filesystem::path& dataDirectory, int port) {
  // Written beside and renamed into place, so that a start never finds half a number.
  const std::filesystem::path written = keptPortFile(dataDirectory).string() + ".new";
  {
    std::ofstream file(written, std::ios::trunc);
    if (!(file << port << '\n') || !file.flush()) return false;
  }
  std::error_code error;
  std::filesystem::rename(written, keptPortFile(dataDirectory), error);
  return !error;
}

}  // namespace cloudsim
