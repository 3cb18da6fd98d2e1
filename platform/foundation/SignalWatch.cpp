#include "platform/foundation/SignalWatch.h"

#include <sys/eventfd.h>
#include <unistd.h>

#include <atomic>
#include <cerrno>
#include <cstring>
#include <string>

#include "platform/foundation/Log.h"
#include "platform/foundation/RunLoop.h"

namespace platform {
namespace {

// Per signal, the counter's descriptor plus one (zero: nobody watches). The handler reads it, so it is a
// lock-free atomic, set before the handler is installed and cleared after it is gone.
std::atomic<int> gCounterPlusOne[NSIG];
static_assert(std::atomic<int>::is_always_lock_free);

void countSignal(int signal) {
  const int savedErrno = errno;
  if (const int fd = gCounterPlusOne[signal].load() - 1; fd >= 0) {
    const std::uint64_t one = 1;
    [[maybe_unused]] auto written = ::write(fd, &one, sizeof one);
  }
  errno = savedErrno;
}

}  // namespace

SignalWatch::SignalWatch(int signal, std::function<void()> onSignal)
    : signal_(signal), onSignal_(std::move(onSignal)), counter_(::eventfd(0, EFD_NONBLOCK | EFD_CLOEXEC)) {
  if (counter_.get() < 0) {
    logError("signal " + std::to_string(signal) + " is not heard: " + std::strerror(errno));
    return;
  }
  gCounterPlusOne[signal_] = counter_.get() + 1;
  struct sigaction action {};
  action.sa_handler = countSignal;
  sigemptyset(&action.sa_mask);
  // A system call the signal interrupts carries on.
  action.sa_flags = SA_RESTART;
  if (::sigaction(signal_, &action, &previous_) != 0) {
    logError("signal " + std::to_string(signal) + " is not heard: " + std::strerror(errno));
    gCounterPlusOne[signal_] = 0;
    return;
  }
  installed_ = true;
  watch_ = RunLoop::main().watchReadable(counter_.get(), [this] { signalsArrived(); });
}

SignalWatch::~SignalWatch() {
  if (!installed_) return;
  RunLoop::main().unwatch(watch_);
  ::sigaction(signal_, &previous_, nullptr);
  gCounterPlusOne[signal_] = 0;
}

void SignalWatch::signalsArrived() {
  std::uint64_t count = 0;
  if (::read(counter_.get(), &count, sizeof count) == sizeof count && count > 0) onSignal_();
}

}  // namespace platform
