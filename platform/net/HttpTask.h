#pragma once
// A request in flight. cancel() aborts its transfer at once, from any thread; a task cancelled on the main
// thread never calls its completion.

#include <atomic>
#include <functional>
#include <mutex>

namespace net {

class HttpTask {
 public:
  void cancel();
  bool isCancelled() const { return cancelled_; }

  // For the transfer: `wake` runs when the task is cancelled (at once when it already is) until cleared.
  void setWaker(std::function<void()> wake);
  void clearWaker();

 private:
  std::atomic<bool> cancelled_{false};
  std::mutex mutex_;
  std::function<void()> wake_;
};

}  // namespace net
