/*
 * Reads whole files and writes whole files through a temporary sibling that is renamed into place.
 * It also keeps created folders and database files owner-only. The temporary name pattern defined
 * here is shared by writeFileAtomically, which creates such files, and isLeftoverTemporaryFile,
 * which recognizes them after a killed write. asidePath and moveAside give damaged files a
 * time-stamped name beside the original.
 */
#include "platform/foundation/Files.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cctype>
#include <cerrno>
#include <cmath>
#include <ctime>
#include <fstream>
#include <iterator>

#include "platform/foundation/RunLoop.h"

namespace platform {

std::optional<Data> readFile(const std::filesystem::path& path) {
  std::ifstream in(path, std::ios::binary);
  if (!in) return std::nullopt;
  // An empty file gives empty data; only a file that cannot be opened gives nullopt.
  return Data(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

std::optional<std::string> readTextFile(const std::filesystem::path& path) {
  std::ifstream in(path, std::ios::binary);
  if (!in) return std::nullopt;
  return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

namespace {

constexpr std::string_view kTemporaryMark = ".tmp-";
constexpr std::string_view kTemporaryPattern = "XXXXXX";

}  // namespace

bool createPrivateDirectories(const std::filesystem::path& folder) {
  std::error_code error;
  // An empty path, or one that is already a folder, succeeds at once; the error code keeps
  // is_directory from throwing.
  if (folder.empty() || std::filesystem::is_directory(folder, error)) return true;
  // Parents are created first, recursively. The parent_path() != folder test stops the recursion
  // at the root, whose parent is itself.
  if (folder.has_parent_path() && folder.parent_path() != folder &&
      !createPrivateDirectories(folder.parent_path()))
    return false;
  // EEXIST means the folder appeared between the check and mkdir. That counts as success, but the
  // chmod is skipped.
  if (::mkdir(folder.c_str(), 0700) != 0) return errno == EEXIST;
  // The umask may have taken bits from mkdir's mode.
  return ::chmod(folder.c_str(), 0700) == 0;
}

bool makeDatabaseFilesPrivate(const std::filesystem::path& file) {
  if (file.has_parent_path()) createPrivateDirectories(file.parent_path());
  int fd = ::open(file.c_str(), O_WRONLY | O_CREAT | O_CLOEXEC, 0600);
  if (fd < 0) return false;
  // fchmod narrows a file that already existed with wider bits, since open's mode applies only
  // when it creates the file.
  bool madePrivate = ::fchmod(fd, 0600) == 0;
  ::close(fd);
  for (const char* suffix : {"-wal", "-shm", "-journal"}) {
    std::filesystem::path companion = file;
    companion += suffix;
    // A companion that does not exist yet is fine. Any other chmod failure makes the answer false,
    // but the remaining suffixes are still tried.
    if (::chmod(companion.c_str(), 0600) != 0 && errno != ENOENT) madePrivate = false;
  }
  return madePrivate;
}

bool isLeftoverTemporaryFile(const std::filesystem::path& path) {
  std::string name = path.filename().string();
  std::size_t mark = name.rfind(kTemporaryMark);
  // A mark at position 0 leaves no base name, so it is not a leftover. For "data.plist.tmp-a1B2c3"
  // the part after the last mark is six alphanumerics, so it matches.
  if (mark == std::string::npos || mark == 0) return false;
  std::string_view suffix = std::string_view(name).substr(mark + kTemporaryMark.size());
  return suffix.size() == kTemporaryPattern.size() &&
         std::all_of(suffix.begin(), suffix.end(), [](unsigned char c) { return std::isalnum(c); });
}

bool writeFileAtomically(const std::filesystem::path& path, std::string_view bytes, unsigned mode) {
  if (path.has_parent_path()) createPrivateDirectories(path.parent_path());
  std::string temporary = path.string() + std::string(kTemporaryMark) + std::string(kTemporaryPattern);
  // mkstemp fills in the X's in place and creates the file owner-only; fchmod then applies `mode`.
  int fd = ::mkstemp(temporary.data());
  if (fd < 0) return false;
  ::fchmod(fd, mode);
  const char* cursor = bytes.data();
  std::size_t left = bytes.size();
  while (left > 0) {
    ssize_t written = ::write(fd, cursor, left);
    if (written < 0) {
      if (errno == EINTR) continue;
      ::close(fd);
      ::unlink(temporary.c_str());
      return false;
    }
    cursor += written;
    left -= static_cast<std::size_t>(written);
  }
  // The bytes are synced before the rename, so the final name never points at unflushed data; a
  // failed close also counts as failure.
  bool ok = ::fsync(fd) == 0;
  ok = ::close(fd) == 0 && ok;
  if (!ok || ::rename(temporary.c_str(), path.c_str()) != 0) {
    ::unlink(temporary.c_str());
    return false;
  }
  return true;
}

std::filesystem::path asidePath(const std::filesystem::path& path, std::string_view reason) {
  // Whole UTC seconds are formatted as year, month, day, 'T', hour, minute, second, 'Z'.
  std::time_t seconds = static_cast<std::time_t>(std::floor(Date::now().secondsSince1970));
  std::tm parts{};
  gmtime_r(&seconds, &parts);
  char stamp[32];
  std::strftime(stamp, sizeof stamp, "%Y%m%dT%H%M%SZ", &parts);
  std::string suffix = "." + std::string(reason) + "-" + stamp;
  std::filesystem::path aside = path;
  aside += suffix;
  // While that name exists, "-2", "-3" and so on are appended to the same suffix until a free name
  // is found.
  for (int n = 2; std::filesystem::exists(aside); ++n) {
    aside = path;
    aside += suffix + "-" + std::to_string(n);
  }
  return aside;
}

std::optional<std::filesystem::path> moveAside(const std::filesystem::path& path, std::string_view reason) {
  std::filesystem::path aside = asidePath(path, reason);
  std::error_code error;
  // Owner-only whatever mode it had, before it moves: a kill in between never leaves it readable aside.
  ::chmod(path.c_str(), 0600);
  // A failed rename answers nullopt instead of throwing; the chmod above stays applied then.
  std::filesystem::rename(path, aside, error);
  if (error) return std::nullopt;
  return aside;
}

}  // namespace platform
