#pragma once
// How the running application hears that the system is short of memory: from the kernel's pressure-stall
// trigger on memory, where the kernel has one and takes the trigger (where not, it says so once on standard
// error and goes on without), and from SIGUSR1, which a person raises (kill -USR1 <pid>). Either becomes one
// memory warning of the application on the main run loop. The program's entry keeps one while it runs.

#include <csignal>
#include <filesystem>
#include <memory>

#include "platform/foundation/PressureStallTrigger.h"
#include "platform/foundation/SignalWatch.h"

namespace ui {

inline const std::filesystem::path kMemoryPressureFile = "/proc/pressure/memory";
// Some task stalled on memory for 150 ms of a 2 s window (7.5 %): reclaim that has become steady, early
// enough for the screens to let go of what they can before anything is killed, and far above an idle
// system's zero. Two seconds is the shortest window the kernel grants a process without CAP_SYS_RESOURCE,
// and the trigger fires at most once a window, so a lasting shortage warns every 2 s.
inline constexpr char kMemoryPressureTrigger[] = "some 150000 2000000";
inline constexpr int kMemoryWarningSignal = SIGUSR1;

class SystemMemoryWarnings {
 public:
  SystemMemoryWarnings();

 private:
  std::unique_ptr<platform::PressureStallTrigger> pressure_;
  platform::SignalWatch signal_;
};

}  // namespace ui
