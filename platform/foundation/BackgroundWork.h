#pragma once
// Background threads of their own, and the end of all background work before the process ends: a thread
// still running while the process tears down its libraries (TLS, the HTTP library) crashes it, so every
// thread is joined, never detached.

#include <functional>

namespace platform {

// Runs `task` on a new thread, counted by the main run loop as background work until it ends.
void startBackgroundThread(std::function<void()> task);

// Work that can end early (a network transfer) registers how; endBackgroundWork() calls `stop` first so
// that the wait after it is short. What `stop` shuts should reopen at the next process reset.
void registerBackgroundWorkStop(std::function<void()> stop);

// Stops what can be stopped, then waits at most `limitSeconds` for every background thread and every named
// serial queue to finish its work. True when all finished; false leaves threads running, so the process
// must then end without running its exit-time cleanup.
bool endBackgroundWork(double limitSeconds);

}  // namespace platform
