/*
 * Runs disk flushes either at once or on one named serial queue, depending on whether the caller
 * is on the main run loop's thread. flushFileData and flushFolder wrap their system call in a
 * closure, and flushOnQueue either runs that closure or queues it. replaceFileFlushingAfter writes
 * through a temporary file and then asks for both flushes. afterFlushes and waitForFlushes put
 * work behind every queued flush on that same queue. Queued flushes report only through the log,
 * since their caller has already been answered.
 */
#include "platform/foundation/DiskFlushes.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>

#include <future>

#include "platform/foundation/Files.h"
#include "platform/foundation/Log.h"
#include "platform/foundation/RunLoop.h"
#include "platform/foundation/SerialQueue.h"

namespace platform {
namespace {

constexpr const char* kQueueLabel = "disk-flushes";

// Off the main thread the answer is the flush's own result. On it the answer is always true, and a
// later failure reaches only the log, with `what` naming the target.
bool flushOnQueue(std::function<bool()> flush, std::string what) {
  if (!RunLoop::main().isMainThread()) return flush();
  SerialQueue::named(kQueueLabel).async([flush = std::move(flush), what = std::move(what)] {
    if (!flush()) logError("could not flush " + what + " to disk");
  });
  return true;
}

}  // namespace

bool flushFileData(std::shared_ptr<const FileDescriptor> file) {
  if (!file || file->get() < 0) return false;
  // The closure captures the shared_ptr, so the descriptor stays open until the queued fdatasync
  // has run, even after the caller lets go of it.
  return flushOnQueue([file] { return ::fdatasync(file->get()) == 0; }, "a file");
}

bool flushFolder(const std::filesystem::path& folder) {
  // An empty folder, as the parent of a bare file name, means the current directory: "name" has
  // parent "", so "." is opened.
  std::filesystem::path opened = folder.empty() ? "." : folder;
  return flushOnQueue(
      [opened] {
        int fd = ::open(opened.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
        if (fd < 0) return false;
        bool flushed = ::fsync(fd) == 0;
        ::close(fd);
        return flushed;
      },
      "the folder " + opened.string());
}

void afterFlushes(std::function<void()> done) {
  SerialQueue::named(kQueueLabel).async(std::move(done));
}

}  // namespace platform

namespace platform {

bool replaceFileFlushingAfter(const std::filesystem::path& path, std::string_view bytes) {
  if (path.has_parent_path()) createPrivateDirectories(path.parent_path());
  std::string temporary = path.string() + ".tmp-XXXXXX";
  // mkostemp replaces the six X's in place, so `temporary` then holds the real name that rename
  // and unlink use.
  int fd = ::mkostemp(temporary.data(), O_CLOEXEC);
  if (fd < 0) return false;
  auto file = std::make_shared<FileDescriptor>(fd);
  bool written = ::fchmod(fd, 0600) == 0;
  for (std::string_view left = bytes; written && !left.empty();) {
    ssize_t n = ::write(fd, left.data(), left.size());
    // A write interrupted before writing anything is retried. A short write only advances past the
    // bytes written, and a zero or other negative count ends the loop as a failure.
    if (n < 0 && errno == EINTR) continue;
    written = n > 0;
    if (written) left.remove_prefix(static_cast<std::size_t>(n));
  }
  if (!written || ::rename(temporary.c_str(), path.c_str()) != 0) {
    ::unlink(temporary.c_str());
    return false;
  }
  // The data flush is queued before the folder flush, so on the serial queue the file's bytes
  // reach the disk before its new name does.
  flushFileData(std::move(file));
  flushFolder(path.parent_path());
  return true;
}

void waitForFlushes() {
  SerialQueue& queue = SerialQueue::named(kQueueLabel);
  // A synchronous no-op returns only after everything queued before it. Run on the queue itself it
  // would wait on itself, so there it returns at once.
  if (!queue.isCurrent()) queue.sync([] {});
}

}  // namespace platform
