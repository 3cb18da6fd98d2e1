#include "platform/foundation/SerialQueue.h"

#include <future>
#include <map>
#include <memory>

#include "platform/foundation/RunLoop.h"

namespace platform {

SerialQueue::SerialQueue(std::string label, bool trackedByVirtualClock)
    : label_(std::move(label)), tracked_(trackedByVirtualClock), thread_([this] { work(); }) {}

SerialQueue::~SerialQueue() {
  {
    std::lock_guard lock(mutex_);
    stopping_ = true;
  }
  available_.notify_all();
  thread_.join();
}

SerialQueue& SerialQueue::named(const std::string& label) {
  static std::mutex mutex;
  static std::map<std::string, std::unique_ptr<SerialQueue>> queues;
  std::lock_guard lock(mutex);
  auto& queue = queues[label];
  if (!queue) queue = std::make_unique<SerialQueue>(label);
  return *queue;
}

void SerialQueue::async(std::function<void()> task) {
  if (tracked_) RunLoop::main().backgroundTaskStarted();
  {
    std::lock_guard lock(mutex_);
    tasks_.push_back(std::move(task));
  }
  available_.notify_one();
}

void SerialQueue::sync(const std::function<void()>& task) {
  std::promise<void> done;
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
      if (tasks_.empty()) return;
      task = std::move(tasks_.front());
      tasks_.pop_front();
    }
    task();
    // What the task holds goes before the queue counts as idle, so that an idle queue holds nothing.
    task = nullptr;
    if (tracked_) RunLoop::main().backgroundTaskFinished();
  }
}

}  // namespace platform
