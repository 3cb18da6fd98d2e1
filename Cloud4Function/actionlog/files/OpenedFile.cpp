/*
 * Opens a file and records its device, inode, size and modification time at that moment. Reads use
 * pread at explicit offsets, so they never move the file position that appends rely on.
 */
#include "Cloud4Function/actionlog/files/OpenedFile.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>

namespace {

std::optional<FileIdentity> identityOf(const struct stat& status) {
  // Anything but a regular file, such as a directory, gives no identity.
  if (!S_ISREG(status.st_mode)) return std::nullopt;
  return FileIdentity{status.st_dev, status.st_ino, static_cast<std::uint64_t>(status.st_size),
                      status.st_mtim.tv_sec, status.st_mtim.tv_nsec};
}

}  // namespace

std::optional<FileIdentity> FileIdentity::of(int fd) {
  struct stat status {};
  if (::fstat(fd, &status) != 0) return std::nullopt;
  return identityOf(status);
}

std::optional<FileIdentity> FileIdentity::at(const std::filesystem::path& path) {
  struct stat status {};
  if (::stat(path.c_str(), &status) != 0) return std::nullopt;
  return identityOf(status);
}

OpenedFile::OpenedFile(const std::filesystem::path& path, Access access) {
  // With O_APPEND, every write lands at the file's end, whatever was read before.
  int flags = access == Access::Read ? O_RDONLY : O_RDWR | O_APPEND;
  int fd = ::open(path.c_str(), flags | O_CLOEXEC);
  if (fd < 0) {
    // A missing file is told apart from one that exists but could not be opened.
    opening_ = errno == ENOENT ? Opening::Missing : Opening::Failed;
    return;
  }
  descriptor_ = std::make_shared<platform::FileDescriptor>(fd);
  std::optional<FileIdentity> identity = FileIdentity::of(fd);
  // The descriptor stays open, but the opening remains Failed.
  if (!identity) return;
  identity_ = *identity;
  opening_ = Opening::Opened;
}

std::optional<std::string> OpenedFile::read(std::uint64_t offset, std::uint64_t length) const {
  return readFrom(fd(), offset, length);
}

std::optional<std::string> OpenedFile::readFrom(int fd, std::uint64_t offset, std::uint64_t length) {
  std::string bytes(length, '\0');
  std::uint64_t done = 0;
  while (done < length) {
    // Short reads are continued. A read of zero bytes means the file ended before `length` bytes,
    // and the result is nullopt.
    ssize_t n = ::pread(fd, bytes.data() + done, length - done, static_cast<off_t>(offset + done));
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) return std::nullopt;
    done += static_cast<std::uint64_t>(n);
  }
  return bytes;
}
