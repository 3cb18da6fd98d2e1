/*
 * Runs tasks one at a time on a thread of the queue's own. async appends to a deque under the
 * mutex and wakes the worker. The worker pops from the front, runs the task outside the lock, then
 * lowers the pending count and wakes idle waiters when it reaches zero. A tracked queue reports
 * each queued task to the main run loop as started and each finished task as finished, so the
 * virtual clock waits for it. Named queues live in a process-wide map keyed by label.
 */
#include "platform/foundation/SerialQueue.h"

#include <future>
#include <map>
#include <memory>
#include <vector>

#include "platform/foundation/RunLoop.h"

namespace platform {

SerialQueue::SerialQueue(std::string label, bool trackedByVirtualClock)
    : label_(std::move(label)), tracked_(trackedByVirtualClock), thread_([this] { work(); }) {}

// The worker returns only once the deque is empty, so every task already queued still runs before
// join returns.
SerialQueue::~SerialQueue() {
  {
    std::lock_guard lock(mutex_);
    stopping_ = true;
  }
  available_.notify_all();
  thread_.join();
}

namespace {

struct NamedQueues {
  std::mutex mutex;
  std::map<std::string, std::unique_ptr<SerialQueue>> queues;
};

NamedQueues& namedQueues() {
  static NamedQueues named;
  return named;
}

}  // namespace

SerialQueue& SerialQueue::named(const std::string& label) {
  NamedQueues& named = namedQueues();
  std::lock_guard lock(named.mutex);
  // operator[] inserts an empty pointer for a new label, which the next line fills; the map lock
  // means concurrent first uses build only one queue.
  auto& queue = named.queues[label];
  if (!queue) queue = std::make_unique<SerialQueue>(label);
  return *queue;
}

bool SerialQueue::waitUntilNamedQueuesIdle(std::chrono::steady_clock::time_point deadline) {
  std::vector<SerialQueue*> queues;
  {
    NamedQueues& named = namedQueues();
    std::lock_guard lock(named.mutex);
    for (auto& [label, queue] : named.queues) queues.push_back(queue.get());
  }
  for (SerialQueue* queue : queues) {
    if (!queue->waitUntilIdle(deadline)) return false;
  }
  return true;
}

bool SerialQueue::waitUntilIdle(std::chrono::steady_clock::time_point deadline) {
  std::unique_lock lock(mutex_);
  return idle_.wait_until(lock, deadline, [this] { return pending_ == 0; });
}

void SerialQueue::async(std::function<void()> task) {
  // Reported before the task is queued, so the run loop never sees this work as done before it has
  // run.
  if (tracked_) RunLoop::main().backgroundTaskStarted();
  {
    std::lock_guard lock(mutex_);
    tasks_.push_back(std::move(task));
    ++pending_;
  }
  available_.notify_one();
}

void SerialQueue::sync(const std::function<void()>& task) {
  std::promise<void> done;
  // Capturing by reference holds because this frame blocks on the future until set_value has run.
  async([&] {
    task();
    done.set_value();
  });
  done.get_future().wait();
}

bool SerialQueue::isCurrent() const {
  return std::this_thread::get_id() == thread_.get_id();
}

void SerialQueue::work() {
  for (;;) {
    std::function<void()> task;
    {
      std::unique_lock lock(mutex_);
      available_.wait(lock, [&] { return stopping_ || !tasks_.empty(); });
      // When stopping, this returns only on an empty deque, so queued tasks drain first.
      if (tasks_.empty()) return;
      task = std::move(tasks_.front());
      tasks_.pop_front();
    }
    task();
    // What the task holds goes before the queue counts as idle, so that an idle queue holds nothing.
    task = nullptr;
    if (tracked_) RunLoop::main().backgroundTaskFinished();
    std::lock_guard lock(mutex_);
    if (--pending_ == 0) idle_.notify_all();
  }
}

}  // namespace platform
