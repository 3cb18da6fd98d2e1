#pragma once
// Hears a signal on the main run loop. The signal handler does no work of its own: it only counts the signal
// on a descriptor the run loop watches, and the block runs there, once for all the signals that arrived
// since it last ran. The signal's former action comes back when the watch ends. One watch per signal at a
// time.

#include <signal.h>

#include <cstdint>
#include <functional>

#include "platform/foundation/FileDescriptor.h"

namespace platform {

class SignalWatch {
 public:
  SignalWatch(int signal, std::function<void()> onSignal);
  ~SignalWatch();
  SignalWatch(const SignalWatch&) = delete;
  SignalWatch& operator=(const SignalWatch&) = delete;

 private:
  void signalsArrived();

  int signal_;
  std::function<void()> onSignal_;
  FileDescriptor counter_;
  struct sigaction previous_ {};
  bool installed_ = false;
  std::uint64_t watch_ = 0;
};

}  // namespace platform
