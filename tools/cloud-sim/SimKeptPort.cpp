#include "tools/cloud-sim/SimKeptPort.h"

#include <charconv>
#include <fstream>
#include <iterator>
#include <string>
#include <string_view>

namespace cloudsim {

std::filesystem::path keptPortFile(const std::filesystem::path& dataDirectory) {
  return dataDirectory / "port";
}

namespace {

// The port the text is, blank space around it aside; 0 for any other text ("8443abc" is no port).
int portIn(std::string_view text) {
  constexpr std::string_view kBlank = " \t\r\n";
  const std::size_t first = text.find_first_not_of(kBlank);
  if (first == std::string_view::npos) return 0;
  text = text.substr(first, text.find_last_not_of(kBlank) + 1 - first);
  int port = 0;
  const auto [end, failure] = std::from_chars(text.data(), text.data() + text.size(), port);
  if (failure != std::errc() || end != text.data() + text.size() || port <= 0 || port > 65535) return 0;
  return port;
}

}  // namespace

KeptPort keptPort(const std::filesystem::path& dataDirectory) {
  const std::filesystem::path file = keptPortFile(dataDirectory);
  std::error_code error;
  if (std::filesystem::symlink_status(file, error).type() == std::filesystem::file_type::not_found) return {};
  if (!std::filesystem::is_regular_file(file, error)) return {KeptPort::State::unreadable};
  std::ifstream in(file);
  const int port = in ? portIn(std::string(std::istreambuf_iterator<char>(in), {})) : 0;
  if (port == 0) return {KeptPort::State::unreadable};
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
