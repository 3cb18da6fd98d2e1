/*
 * Builds a new file from held bytes and from ranges copied out of other open files. It writes them
 * to a temporary file in the target's folder, flushes it, then renames it over the target.
 * writeBeside and moveIntoPlace can be called apart, so a caller can check its state between them;
 * replaceFile runs both in turn.
 */
#include "Cloud4Function/actionlog/files/FileReplacement.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <string>

#include "platform/foundation/DiskFlushes.h"
#include "platform/foundation/Files.h"
#include "platform/foundation/Log.h"

namespace fs = std::filesystem;

namespace {

// The pending uploads are the owner's health data, like every other file of the data directory.
constexpr unsigned kFileMode = 0600;
constexpr std::size_t kCopyBuffer = 1 << 20;

}  // namespace

bool writeAll(int fd, std::string_view bytes) {
  while (!bytes.empty()) {
    ssize_t n = ::write(fd, bytes.data(), bytes.size());
    // An interrupted call is retried. A write of zero bytes counts as a failure, so a descriptor
    // that takes nothing cannot loop forever.
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) return false;
    bytes.remove_prefix(static_cast<std::size_t>(n));
  }
  return true;
}

namespace {

// Through user space, for file systems that cannot copy between files themselves.
bool copyThroughBuffer(int from, off_t offset, std::uint64_t length, int to) {
  // The buffer is the smaller of the length and 1 MiB, so copying a short range does not allocate
  // the full buffer.
  std::string buffer(std::min<std::uint64_t>(length, kCopyBuffer), '\0');
  while (length > 0) {
    ssize_t n = ::pread(from, buffer.data(), std::min<std::uint64_t>(length, buffer.size()), offset);
    if (n < 0 && errno == EINTR) continue;
    // A read of zero bytes means the source ended before `length` bytes were copied, which is a
    // failure.
    if (n <= 0 || !writeAll(to, std::string_view(buffer.data(), static_cast<std::size_t>(n)))) return false;
    offset += n;
    length -= static_cast<std::uint64_t>(n);
  }
  return true;
}

bool copyRange(int from, std::uint64_t start, std::uint64_t length, int to) {
  auto offset = static_cast<off_t>(start);
  while (length > 0) {
    // The call advances `offset` itself. The destination uses its own file position (nullptr), so
    // successive runs land one after another.
    ssize_t n = ::copy_file_range(from, &offset, to, nullptr, length, 0);
    if (n < 0 && errno == EINTR) continue;
    // When the kernel cannot copy between these files, the copy goes on through a buffer from the
    // offset and remaining length already reached, so no byte is copied twice.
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

}  // namespace

std::optional<WrittenFile> writeBeside(const fs::path& path, const std::vector<ByteRun>& runs) {
  if (path.has_parent_path()) platform::createPrivateDirectories(path.parent_path());
  std::string temporary = path.string() + ".tmp-XXXXXX";
  // mkostemp replaces the trailing XXXXXX with unique characters. The temporary file is in the
  // target's folder, so the later rename stays within one file system.
  int fd = ::mkostemp(temporary.data(), O_CLOEXEC);
  if (fd < 0) return std::nullopt;
  std::optional<WrittenFile> written;
  std::optional<FileIdentity> identity;
  // The bytes are on disk before the name can point at them.
  if (::fchmod(fd, kFileMode) == 0 && writeRuns(fd, runs) && ::fdatasync(fd) == 0 &&
      (identity = FileIdentity::of(fd)))
    written = WrittenFile{temporary, *identity};
  else
    ::unlink(temporary.c_str());
  ::close(fd);
  return written;
}

bool moveIntoPlace(const WrittenFile& written, const fs::path& path) {
  // The rename swaps the name over in one step: readers see either the old file or the new one.
  if (::rename(written.temporary.c_str(), path.c_str()) != 0) {
    discard(written);
    return false;
  }
  // The new file is already in place and readable; only its survival of a power loss is at stake here.
  if (!platform::flushFolder(path.parent_path()))
    platform::logError("could not flush the folder of " + path.filename().string());
  return true;
}

void discard(const WrittenFile& written) {
  ::unlink(written.temporary.c_str());
}

std::optional<FileIdentity> replaceFile(const fs::path& path, const std::vector<ByteRun>& runs) {
  std::optional<WrittenFile> written = writeBeside(path, runs);
  // When the write or the rename fails, the old file is left untouched and nothing temporary
  // remains.
  if (!written || !moveIntoPlace(*written, path)) return std::nullopt;
  return written->identity;
}
