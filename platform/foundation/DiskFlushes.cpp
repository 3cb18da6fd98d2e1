#include "platform/foundation/DiskFlushes.h"

#include <fcntl.h>
#include <unistd.h>

#include <future>

#include "platform/foundation/Log.h"
#include "platform/foundation/RunLoop.h"
#include "platform/foundation/SerialQueue.h"

namespace platform {
namespace {

constexpr const char* kQueueLabel = "disk-flushes";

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
  return flushOnQueue([file] { return ::fdatasync(file->get()) == 0; }, "a file");
}

bool flushFolder(const std::filesystem::path& folder) {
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

void waitForFlushes() {
  SerialQueue& queue = SerialQueue::named(kQueueLabel);
  if (!queue.isCurrent()) queue.sync([] {});
}

}  // namespace platform
