#include "Cloud4Function/actionlog/files/FileReplacement.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <string>

#include "platform/foundation/Log.h"

namespace fs = std::filesystem;

namespace {

constexpr unsigned kFileMode = 0644;
constexpr std::size_t kCopyBuffer = 1 << 20;

bool writeAll(int fd, std::string_view bytes) {
  while (!bytes.empty()) {
    ssize_t n = ::write(fd, bytes.data(), bytes.size());
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) return false;
    bytes.remove_prefix(static_cast<std::size_t>(n));
  }
  return true;
}

// Through user space, for file systems that cannot copy between files themselves.
bool copyThroughBuffer(int from, off_t offset, std::uint64_t length, int to) {
  std::string buffer(std::min<std::uint64_t>(length, kCopyBuffer), '\0');
  while (length > 0) {
    ssize_t n = ::pread(from, buffer.data(), std::min<std::uint64_t>(length, buffer.size()), offset);
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0 || !writeAll(to, std::string_view(buffer.data(), static_cast<std::size_t>(n)))) return false;
    offset += n;
    length -= static_cast<std::uint64_t>(n);
  }
  return true;
}

bool copyRange(int from, std::uint64_t start, std::uint64_t length, int to) {
  auto offset = static_cast<off_t>(start);
  while (length > 0) {
    ssize_t n = ::copy_file_range(from, &offset, to, nullptr, length, 0);
    if (n < 0 && errno == EINTR) continue;
    if (n < 0 && (errno == EXDEV || errno == EINVAL || errno == ENOSYS || errno == EOPNOTSUPP))
      return copyThroughBuffer(from, offset, length, to);
    if (n <= 0) return false;
    length -= static_cast<std::uint64_t>(n);
  }
  return true;
}

bool writeRuns(int fd, const std::vector<ByteRun>& runs) {
  for (const ByteRun& run : runs) {
    bool written =
        run.sourceFd >= 0 ? copyRange(run.sourceFd, run.offset, run.length, fd) : writeAll(fd, run.bytes);
    if (!written) return false;
  }
  return true;
}

void flushFolder(const fs::path& folder) {
  int fd = ::open(folder.empty() ? "." : folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (fd < 0) return;
  // The new file is already in place and readable; only its survival of a power loss is at stake here.
  if (::fsync(fd) != 0) platform::logError("could not flush the folder " + folder.string());
  ::close(fd);
}

}  // namespace

std::optional<FileIdentity> replaceFile(const fs::path& path, const std::vector<ByteRun>& runs) {
  std::error_code error;
  if (path.has_parent_path()) fs::create_directories(path.parent_path(), error);
  std::string temporary = path.string() + ".tmp-XXXXXX";
  int fd = ::mkostemp(temporary.data(), O_CLOEXEC);
  if (fd < 0) return std::nullopt;
  std::optional<FileIdentity> identity;
  if (::fchmod(fd, kFileMode) == 0 && writeRuns(fd, runs) && ::fdatasync(fd) == 0 &&
      ::rename(temporary.c_str(), path.c_str()) == 0)
    identity = FileIdentity::of(fd);
  else
    ::unlink(temporary.c_str());
  ::close(fd);
  if (identity) flushFolder(path.parent_path());
  return identity;
}
