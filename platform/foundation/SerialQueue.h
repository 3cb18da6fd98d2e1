#pragma once
// A labelled background queue that runs its tasks one after another on a thread of its own. Results go back
// to the main queue with dispatchMain(). Tracked queues count as busy for the virtual clock.

#include <chrono>
#include <condition_variable>
#include <deque>
#include <functional>
#include <mutex>
#include <string>
#include <thread>

namespace platform {

class SerialQueue {
 public:
  explicit SerialQueue(std::string label, bool trackedByVirtualClock = true);
  ~SerialQueue();
  SerialQueue(const SerialQueue&) = delete;
  SerialQueue& operator=(const SerialQueue&) = delete;

  // A queue of the process with this label, made on first use.
  static SerialQueue& named(const std::string& label);

  const std::string& label() const { return label_; }
  void async(std::function<void()> task);
  // Runs `task` on the queue and waits for it; never call from the queue itself.
  void sync(const std::function<void()>& task);
  bool isCurrent() const;

  // Waits until every named queue has run all its tasks, at most until `deadline`; true when they have.
  static bool waitUntilNamedQueuesIdle(std::chrono::steady_clock::time_point deadline);

 private:
  void work();
  bool waitUntilIdle(std::chrono::steady_clock::time_point deadline);

  std::string label_;
  bool tracked_;
  std::mutex mutex_;
  std::condition_variable available_;
  std::condition_variable idle_;
  std::deque<std::function<void()>> tasks_;
  // Tasks queued or running.
  std::size_t pending_ = 0;
  bool stopping_ = false;
  std::thread thread_;
};

}  // namespace platform
