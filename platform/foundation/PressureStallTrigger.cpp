#include "platform/foundation/PressureStallTrigger.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

#include "platform/foundation/RunLoop.h"

namespace platform {

std::unique_ptr<PressureStallTrigger> PressureStallTrigger::arm(const std::filesystem::path& file,
                                                                const std::string& trigger,
                                                                std::function<void()> onPressure,
                                                                Error* error) {
  auto refuse = [&](int code) -> std::unique_ptr<PressureStallTrigger> {
    if (error) *error = {kPressureStallErrorDomain, code, file.string() + ": " + std::strerror(code)};
    return nullptr;
  };
  const int fd = ::open(file.c_str(), O_RDWR | O_NONBLOCK | O_CLOEXEC);
  if (fd < 0) return refuse(errno);
  // The terminating NUL goes too: the kernel reads the trigger up to the last byte written, which it
  // overwrites with a NUL of its own.
  if (::write(fd, trigger.c_str(), trigger.size() + 1) < 0) {
    const int code = errno;
    ::close(fd);
    return refuse(code);
  }
  return std::unique_ptr<PressureStallTrigger>(new PressureStallTrigger(fd, std::move(onPressure)));
}

PressureStallTrigger::PressureStallTrigger(int fd, std::function<void()> onPressure)
    : fd_(fd), watch_(RunLoop::main().watchPriority(fd, std::move(onPressure))) {}

PressureStallTrigger::~PressureStallTrigger() {
  RunLoop::main().unwatch(watch_);
}

}  // namespace platform
