#include "platform/foundation/BackgroundWork.h"

#include <chrono>
#include <condition_variable>
#include <map>
#include <mutex>
#include <thread>
#include <vector>

#include "platform/foundation/RunLoop.h"
#include "platform/foundation/SerialQueue.h"

namespace platform {
namespace {

using Clock = std::chrono::steady_clock;

struct Threads {
  std::mutex mutex;
  std::condition_variable ended;
  std::map<std::thread::id, std::thread> running;
  // Threads whose task is over, joined by the next start or wait.
  std::vector<std::thread> finished;
  std::vector<std::function<void()>> stops;
};

// Never destroyed: a thread may still be finishing while the process's statics are torn down.
Threads& threads() {
  static auto* all = new Threads;
  return *all;
}

void joinFinished() {
  std::vector<std::thread> done;
  {
    std::lock_guard lock(threads().mutex);
    done.swap(threads().finished);
  }
  for (std::thread& thread : done) thread.join();
}

bool waitForThreads(Clock::time_point deadline) {
  bool idle;
  {
    std::unique_lock lock(threads().mutex);
    idle = threads().ended.wait_until(lock, deadline, [] { return threads().running.empty(); });
  }
  joinFinished();
  return idle;
}

}  // namespace

void startBackgroundThread(std::function<void()> task) {
  joinFinished();
  RunLoop::main().backgroundTaskStarted();
  Threads& all = threads();
  // Made under the lock, so the thread finds itself in `running` when it ends.
  std::lock_guard lock(all.mutex);
  std::thread thread([task = std::move(task)]() mutable {
    task();
    task = nullptr;
    RunLoop::main().backgroundTaskFinished();
    Threads& all = threads();
    std::lock_guard lock(all.mutex);
    auto self = all.running.find(std::this_thread::get_id());
    all.finished.push_back(std::move(self->second));
    all.running.erase(self);
    all.ended.notify_all();
  });
  std::thread::id id = thread.get_id();
  all.running.emplace(id, std::move(thread));
}

void registerBackgroundWorkStop(std::function<void()> stop) {
  std::lock_guard lock(threads().mutex);
  threads().stops.push_back(std::move(stop));
}

bool endBackgroundWork(double limitSeconds) {
  std::vector<std::function<void()>> stops;
  {
    std::lock_guard lock(threads().mutex);
    stops = threads().stops;
  }
  for (auto& stop : stops) stop();
  const auto deadline =
      Clock::now() + std::chrono::duration_cast<Clock::duration>(std::chrono::duration<double>(limitSeconds));
  // A queue's task may start a thread and a thread may feed a queue: done when both are idle at once.
  for (;;) {
    if (!waitForThreads(deadline) || !SerialQueue::waitUntilNamedQueuesIdle(deadline)) return false;
    if (waitForThreads(Clock::now()) && SerialQueue::waitUntilNamedQueuesIdle(Clock::now())) return true;
  }
}

}  // namespace platform
