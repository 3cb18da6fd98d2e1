#pragma once
// A pressure-stall trigger of the kernel (a file under /proc/pressure/): the kernel marks the trigger's
// descriptor (POLLPRI) when tasks stalled on the resource for at least the threshold within one window, at
// most once a window; each time, the block runs on the main run loop. The trigger lasts while this object
// lives.

#include <cstdint>
#include <filesystem>
#include <functional>
#include <memory>
#include <string>

#include "platform/foundation/Error.h"
#include "platform/foundation/FileDescriptor.h"

namespace platform {

// Codes are the errno of the open or the write that failed.
inline constexpr char kPressureStallErrorDomain[] = "NXPressureStallErrorDomain";

class PressureStallTrigger {
 public:
  // Arms `trigger` ("some|full <stall µs> <window µs>") on `file`. Where the kernel has no such file or
  // refuses the trigger, answers nothing and says why through `error`.
  static std::unique_ptr<PressureStallTrigger> arm(const std::filesystem::path& file,
                                                   const std::string& trigger,
                                                   std::function<void()> onPressure, Error* error = nullptr);
  ~PressureStallTrigger();
  PressureStallTrigger(const PressureStallTrigger&) = delete;
  PressureStallTrigger& operator=(const PressureStallTrigger&) = delete;

 private:
  PressureStallTrigger(int fd, std::function<void()> onPressure);

  FileDescriptor fd_;
  std::uint64_t watch_;
};

}  // namespace platform
