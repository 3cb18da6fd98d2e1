#include "tools/cloud-sim/SimKeptPort.h"

#include <fstream>

namespace cloudsim {
namespace {

std::filesystem::path portFile(const std::filesystem::path& dataDirectory) {
  return dataDirectory / "port";
}

}  // namespace

std::optional<int> keptPort(const std::filesystem::path& dataDirectory) {
  std::ifstream file(portFile(dataDirectory));
  int port = 0;
  if (!(file >> port) || port <= 0 || port > 65535) return std::nullopt;
  return port;
}

bool keepPort(const std::filesystem::path& dataDirectory, int port) {
  // Written beside and renamed into place, so that a start never finds half a number.
  const std::filesystem::path written = portFile(dataDirectory).string() + ".new";
  {
    std::ofstream file(written, std::ios::trunc);
    if (!(file << port << '\n') || !file.flush()) return false;
  }
  std::error_code error;
  std::filesystem::rename(written, portFile(dataDirectory), error);
  return !error;
}

}  // namespace cloudsim
