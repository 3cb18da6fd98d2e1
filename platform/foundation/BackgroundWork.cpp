#include "platform/foundation/BackgroundWork.h"

#include <algorithm>
#include <chrono>
#include <condition_variable>
#include <deque>
#include <mutex>
#include <thread>
#include <vector>

#include "platform/foundation/RunLoop.h"
#include "platform/foundation/SerialQueue.h"

namespace platform {
namespace {

using Clock = std::chrono::steady_clock;

struct Pool {
  std::mutex mutex;
  std::condition_variable available;
  std::condition_variable idle;
  std::deque<std::function<void()>> tasks;
  // Tasks queued or running.
  std::size_t pending = 0;
  // Workers waiting for a task.
  std::size_t waiting = 0;
  std::vector<std::thread> workers;
  // Set while the workers are being joined: they leave once the queue is empty.
  bool retiring = false;
  // Lets one caller at a time join the workers.
  std::mutex retirement;
  std::vector<std::function<void()>> stops;
};

// Never destroyed: a worker may still be finishing while the process's statics are torn down.
Pool& pool() {
  static auto* made = new Pool;
  return *made;
}

void work() {
  Pool& all = pool();
  std::unique_lock lock(all.mutex);
  for (;;) {
    ++all.waiting;
    all.available.wait(lock, [&] { return all.retiring || !all.tasks.empty(); });
    --all.waiting;
    if (all.tasks.empty()) return;
    std::function<void()> task = std::move(all.tasks.front());
    all.tasks.pop_front();
    lock.unlock();
    task();
    task = nullptr;
    RunLoop::main().backgroundTaskFinished();
    lock.lock();
    if (--all.pending == 0) all.idle.notify_all();
  }
}

// Under the pool's lock: a worker more when the queue holds more tasks than workers wait for them.
void addWorkerIfNeeded(Pool& all) {
  if (!all.retiring && all.tasks.size() > all.waiting && all.workers.size() < kBackgroundWorkerLimit)
    all.workers.emplace_back(work);
}

bool waitForTasks(Clock::time_point deadline) {
  std::unique_lock lock(pool().mutex);
  return pool().idle.wait_until(lock, deadline, [] { return pool().pending == 0; });
}

void joinWorkers() {
  Pool& all = pool();
  std::lock_guard retirement(all.retirement);
  std::vector<std::thread> leaving;
  {
    std::lock_guard lock(all.mutex);
    all.retiring = true;
    leaving.swap(all.workers);
  }
  all.available.notify_all();
  for (std::thread& worker : leaving) worker.join();
  std::lock_guard lock(all.mutex);
  all.retiring = false;
  // Tasks started while the workers left.
  while (!all.tasks.empty() && all.workers.size() < std::min(all.tasks.size(), kBackgroundWorkerLimit))
    all.workers.emplace_back(work);
}

}  // namespace

void startBackgroundTask(std::function<void()> task) {
  RunLoop::main().backgroundTaskStarted();
  Pool& all = pool();
  {
    std::lock_guard lock(all.mutex);
    all.tasks.push_back(std::move(task));
    ++all.pending;
    addWorkerIfNeeded(all);
  }
  all.available.notify_one();
}

void registerBackgroundWorkStop(std::function<void()> stop) {
  std::lock_guard lock(pool().mutex);
  pool().stops.push_back(std::move(stop));
}

bool endBackgroundWork(double limitSeconds) {
  std::vector<std::function<void()>> stops;
  {
    std::lock_guard lock(pool().mutex);
    stops = pool().stops;
  }
  for (auto& stop : stops) stop();
  const auto deadline =
      Clock::now() + std::chrono::duration_cast<Clock::duration>(std::chrono::duration<double>(limitSeconds));
  // A queue's task may start a background task and a background task may feed a queue: done when both are
  // idle at once.
  for (;;) {
    if (!waitForTasks(deadline) || !SerialQueue::waitUntilNamedQueuesIdle(deadline)) return false;
    if (waitForTasks(Clock::now()) && SerialQueue::waitUntilNamedQueuesIdle(Clock::now())) break;
  }
  joinWorkers();
  return true;
}

}  // namespace platform
