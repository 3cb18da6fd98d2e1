#pragma once
// A singleton's state: one value for the whole process that goes back to a fresh T{} at every process reset
// (ProcessReset.h), so that each test starts without it. Keep it as a function's static; it is made, and its
// reset registered, on first use:
//
//     std::shared_ptr<Hub>& sharedHub() {
//       static platform::ProcessValue<std::shared_ptr<Hub>> hub;
//       return hub.get();
//     }
//
// get() is for values that only the main thread touches. A value that other threads touch is used only
// through locked(), which runs its argument on the value under the value's own lock (the reset takes it too);
// return copies out of it, never references:
//
//     static platform::ProcessValue<std::optional<std::string>> language;
//     return language.locked([](std::optional<std::string>& kept) { return kept.value_or(""); });
//
// The reset puts the fresh value in place before the old one is destroyed, outside the lock: cleanup belongs
// in T's destructor, which may reach the value again and then finds the fresh one. Take get() anew after a
// reset rather than keeping the reference. The value is never destroyed at exit, so a late background task
// or another singleton's destructor still finds it.

#include <memory>
#include <mutex>
#include <utility>

#include "platform/foundation/ProcessReset.h"

namespace platform {

template <class T>
class ProcessValue {
 public:
  ProcessValue() : value_(new T{}) {
    registerProcessReset([this] { reset(); });
  }
  ProcessValue(const ProcessValue&) = delete;
  ProcessValue& operator=(const ProcessValue&) = delete;

  T& get() { return *value_; }

  template <class Use>
  decltype(auto) locked(Use&& use) {
    std::lock_guard lock(mutex_);
    return std::forward<Use>(use)(*value_);
  }

 private:
  void reset() {
    T* fresh = new T{};
    std::unique_ptr<T> retired;  // declared before the lock, so destroyed after it is released
    std::lock_guard lock(mutex_);
    retired.reset(std::exchange(value_, fresh));
  }

  std::mutex mutex_;
  T* value_;
};

}  // namespace platform
