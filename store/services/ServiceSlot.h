#pragma once
// Holds the one implementation of a service that another subsystem installs for the store, forgotten at a
// process reset so that each test installs its own.

#include <memory>

#include "platform/foundation/ProcessReset.h"

template <typename Service>
class ServiceSlot {
 public:
  static void install(std::shared_ptr<Service> service) { slot() = std::move(service); }
  // Null when nothing is installed.
  static std::shared_ptr<Service> installed() { return slot(); }

 private:
  static std::shared_ptr<Service>& slot() {
    static std::shared_ptr<Service>* held = [] {
      auto* made = new std::shared_ptr<Service>();
      platform::registerProcessReset([made] { made->reset(); });
      return made;
    }();
    return *held;
  }
};
