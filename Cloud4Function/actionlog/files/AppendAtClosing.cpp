/*
 * Appends entries to a property-list array file in place. The entries are serialized by the
 * writer, and the serialized text after its header is written where the old closing begins, so it
 * brings a fresh closing; the data is then synced. On failure the file is truncated to its old
 * size and the closing is written back. Descriptor closes the file on every return. readExactly
 * and writeExactly repeat over partial transfers and EINTR.
 */
#include "Cloud4Function/actionlog/files/AppendAtClosing.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <string>
#include <string_view>

#include "Cloud4Function/actionlog/files/PropertyListArrayText.h"
#include "platform/foundation/Log.h"
#include "platform/foundation/PropertyList.h"

namespace fs = std::filesystem;

namespace {

constexpr std::string_view kHeader = PropertyListArrayText::kHeader;
constexpr std::string_view kClosing = PropertyListArrayText::kClosing;

class Descriptor {
 public:
  explicit Descriptor(int fd) : fd_(fd) {}
  ~Descriptor() {
    if (fd_ >= 0) ::close(fd_);
  }
  Descriptor(const Descriptor&) = delete;
  Descriptor& operator=(const Descriptor&) = delete;
  int get() const { return fd_; }

 private:
  int fd_;
};

bool readExactly(int fd, std::string& into, std::size_t length, off_t at) {
  into.assign(length, '\0');
  std::size_t done = 0;
  while (done < length) {
    ssize_t n = ::pread(fd, into.data() + done, length - done, at + static_cast<off_t>(done));
    if (n < 0 && errno == EINTR) continue;
    // A zero-byte read means the file ended early, and it is reported as a failure just like an
    // error.
    if (n <= 0) return false;
    done += static_cast<std::size_t>(n);
  }
  return true;
}

bool writeExactly(int fd, std::string_view bytes, off_t at) {
  std::size_t done = 0;
  while (done < bytes.size()) {
    ssize_t n = ::pwrite(fd, bytes.data() + done, bytes.size() - done, at + static_cast<off_t>(done));
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) return false;
    done += static_cast<std::size_t>(n);
  }
  return true;
}

}  // namespace

ClosingAppend appendAtClosing(const fs::path& path, const platform::Array& entries) {
  std::optional<std::string> xml = platform::propertyListXml(platform::Value(entries));
  if (!xml) return ClosingAppend::Failed;
  // The serialized array must begin and end exactly as a laid-out file does; otherwise its tail
  // could not take the place of the closing.
  if (!xml->starts_with(kHeader) || !xml->ends_with(kClosing)) return ClosingAppend::NotInLayout;

  Descriptor fd(::open(path.c_str(), O_RDWR | O_CLOEXEC));
  if (fd.get() < 0) return ClosingAppend::NotInLayout;
  struct stat status {};
  if (::fstat(fd.get(), &status) != 0 || !S_ISREG(status.st_mode)) return ClosingAppend::NotInLayout;
  auto size = static_cast<std::size_t>(status.st_size);
  // A file shorter than the header plus the closing cannot hold both, so it is left to the
  // rewriting path.
  if (size < kHeader.size() + kClosing.size()) return ClosingAppend::NotInLayout;
  std::string head, tail;
  off_t closingAt = static_cast<off_t>(size - kClosing.size());
  if (!readExactly(fd.get(), head, kHeader.size(), 0) || head != kHeader ||
      !readExactly(fd.get(), tail, kClosing.size(), closingAt) || tail != kClosing)
    return ClosingAppend::NotInLayout;

  // Dropping the serialized header leaves the new entries followed by the closing. If the old
  // closing starts at offset 500, the new bytes start at 500 and the file ends with a new closing.
  std::string_view addition = std::string_view(*xml).substr(kHeader.size());
  if (writeExactly(fd.get(), addition, closingAt) && ::fdatasync(fd.get()) == 0)
    return ClosingAppend::Appended;
  // Truncating to the old size and writing the closing back restores the old bytes. If either step
  // fails, only a log line is left, and Failed is still returned.
  if (::ftruncate(fd.get(), status.st_size) != 0 || !writeExactly(fd.get(), kClosing, closingAt))
    platform::logError("action log " + path.filename().string() +
                       " could not be restored after a failed append");
  return ClosingAppend::Failed;
}
