#include "platform/net/HttpTask.h"

namespace net {

void HttpTask::cancel() {
  std::lock_guard lock(mutex_);
  cancelled_ = true;
  if (wake_) wake_();
}

void HttpTask::setWaker(std::function<void()> wake) {
  std::lock_guard lock(mutex_);
  wake_ = std::move(wake);
  if (cancelled_ && wake_) wake_();
}

void HttpTask::clearWaker() {
  std::lock_guard lock(mutex_);
  wake_ = nullptr;
}

}  // namespace net
