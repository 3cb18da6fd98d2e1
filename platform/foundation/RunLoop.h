#pragma once
// The main queue: tasks posted from any thread, one-shot and repeating timers, delayed calls that can be
// cancelled by target, operation and argument, and readable-descriptor sources. In the application it runs on
// real time; in tests on a virtual clock that only moves when the test advances it.

#include <atomic>
#include <condition_variable>
#include <cstdint>
#include <functional>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <thread>

#include "platform/foundation/Lifetime.h"
#include "platform/foundation/Value.h"

namespace platform {

class RunLoop;

class Timer {
 public:
  void invalidate();
  bool isValid() const;
  double interval() const { return interval_; }
  bool repeats() const { return repeats_; }
  // Runs the block now without changing the schedule; a one-shot timer is then spent.
  void fire();

 private:
  friend class RunLoop;
  Timer(double interval, bool repeats, std::function<void(Timer&)> block, std::optional<Liveness> owner)
      : interval_(interval), repeats_(repeats), block_(std::move(block)), owner_(std::move(owner)) {}
  bool ownerGone() const { return owner_ && owner_->expired(); }

  double interval_;
  bool repeats_;
  std::function<void(Timer&)> block_;
  std::optional<Liveness> owner_;
  std::atomic<bool> valid_{true};
};

using TimerRef = std::shared_ptr<Timer>;

class RunLoop {
 public:
  using Task = std::function<void()>;

  static RunLoop& main();

  // Empties every queue and switches the clock. Virtual time starts at 0 with the wall clock at `wallStart`.
  void resetVirtual(Date wallStart);
  void resetReal();
  bool isVirtual() const;

  // Seconds on the loop's monotonic clock, and the wall-clock date (virtual in tests).
  double now() const;
  Date wallNow() const;

  // Runs `task` on the main queue soon; safe from any thread.
  void post(Task task);
  // Runs `task` after `delay` seconds; cannot be cancelled.
  void postAfter(double delay, Task task);

  // A timer that fires every `interval` seconds (or once) until invalidated or until its owner is gone.
  TimerRef scheduleTimer(double interval, bool repeats, std::function<void(Timer&)> block,
                         std::optional<Liveness> owner = std::nullopt);

  // A delayed call known by target, operation name and argument, so it can be cancelled again.
  void perform(const void* target, std::string operation, Value argument, double delay,
               std::function<void(const Value&)> call, std::optional<Liveness> owner = std::nullopt);
  // Cancels the pending calls of that target and operation whose argument equals `argument`.
  void cancelPerform(const void* target, std::string_view operation, const Value& argument);
  void cancelPerforms(const void* target);
  std::size_t pendingPerformCount(const void* target) const;

  // Calls `onReadable` on the main queue whenever `fd` can be read, until unwatched or the owner is gone.
  std::uint64_t watchReadable(int fd, Task onReadable, std::optional<Liveness> owner = std::nullopt);
  // The same for an exceptional condition on `fd` (POLLPRI: urgent data, a fired pressure-stall trigger).
  std::uint64_t watchPriority(int fd, Task onPriority, std::optional<Liveness> owner = std::nullopt);
  void unwatch(std::uint64_t watchId);

  // Real time: runs until stop() is called (from any thread).
  void run();
  void stop();
  // Real time: runs until `done` answers true or `timeoutSeconds` pass; answers `done()`.
  bool runUntil(const std::function<bool()>& done, double timeoutSeconds);

  // Virtual time: runs what is due now, waiting for background queues to finish their work.
  void runUntilIdle();
  // Virtual time: moves the clock forward by `seconds`, firing what falls due in order.
  void advance(double seconds);
  // Virtual time: advances step by step (at most `limitSeconds`) until `done` answers true.
  bool advanceUntil(const std::function<bool()>& done, double limitSeconds);

  bool isMainThread() const;

  // Background work in flight; the virtual clock waits for it before calling the loop idle.
  void backgroundTaskStarted();
  void backgroundTaskFinished();

  ~RunLoop();

 private:
  RunLoop();
  struct State;
  bool runReadyOnce();
  std::uint64_t watch(int fd, short events, Task onEvent, std::optional<Liveness> owner);
  bool pollWatches(std::int64_t waitNanos);
  void drain();
  std::unique_ptr<State> state_;
};

// Shorthands for the main loop.
inline void dispatchMain(RunLoop::Task task) {
  RunLoop::main().post(std::move(task));
}
inline void dispatchMainAfter(double delay, RunLoop::Task task) {
  RunLoop::main().postAfter(delay, std::move(task));
}

}  // namespace platform
