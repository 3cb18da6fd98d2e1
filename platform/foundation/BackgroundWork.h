#pragma once
// Background work on a small, process-wide set of worker threads, and the end of all background work before
// the process ends: a thread still running while the process tears down its libraries (TLS, the HTTP
// library) crashes it, so every worker is joined, never detached.

#include <cstddef>
#include <functional>

namespace platform {

// How many background tasks run at once. Each worker keeps its own TLS state and allocator arena for good,
// so a thread per task let a burst of requests hold hundreds of them; the work is mostly waiting on the
// network, so the bound does not follow the number of cores.
inline constexpr std::size_t kBackgroundWorkerLimit = 8;

// Runs `task` on a background worker once one is free, in the order started; the main run loop counts it as
// background work from now until it ends. A task must never wait for another task started here: with every
// worker busy, that one would never start.
void startBackgroundTask(std::function<void()> task);

// Work that can end early (a network transfer) registers how; endBackgroundWork() calls `stop` first so
// that the wait after it is short. What `stop` shuts should reopen at the next process reset.
void registerBackgroundWorkStop(std::function<void()> stop);

// Stops what can be stopped, then waits at most `limitSeconds` for every background task and every named
// serial queue to finish its work. True when all finished, and the idle workers are then joined (they start
// again with the next task); false leaves tasks running, so the process must then end without running its
// exit-time cleanup.
bool endBackgroundWork(double limitSeconds);

}  // namespace platform
