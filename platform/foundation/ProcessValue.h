#pragma once
// A value for the whole process that goes back to a fresh T{} at every process reset (ProcessReset.h), so
// that each test starts without it. Kept as a function's static, it is made, and its reset registered, on
// first use:
//     std::shared_ptr<Hub>& sharedHub() {
//       static platform::ProcessValue<std::shared_ptr<Hub>> hub;
//       return hub.get();
//     }

#include "platform/foundation/ProcessReset.h"

namespace platform {

template <class T>
class ProcessValue {
 public:
  ProcessValue() {
    registerProcessReset([this] { value_ = T{}; });
  }
  ProcessValue(const ProcessValue&) = delete;
  ProcessValue& operator=(const ProcessValue&) = delete;

  T& get() { return value_; }

 private:
  T value_{};
};

}  // namespace platform
