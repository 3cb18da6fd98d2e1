#pragma once
// An installed service: the one implementation of an interface that a higher layer installs for a lower one,
// so the lower layer calls up without including it. Forgotten at every process reset, so each test installs
// its own. Safe from any thread. The interface derives from the slot; its owner installs, its users ask:
//
//     class StoreCloudServices : public platform::ServiceSlot<StoreCloudServices> { /* pure virtuals */ };
//     StoreCloudServices::install(std::make_shared<CloudFacadeForStore>());   // the owner, at start-up
//     if (auto cloud = StoreCloudServices::installed()) cloud->upload(...);   // null while none is installed
//
// A service that must answer before its owner installs itself declares a public stand-in; installed() then
// makes it when nothing is installed and keeps it until an install or a reset (install(nullptr) goes back
// to it), so installed() is never null:
//
//     static std::shared_ptr<CloudFacadeServices> makeStandIn();

#include <memory>
#include <utility>

#include "platform/foundation/ProcessValue.h"

namespace platform {

template <class Service>
class ServiceSlot {
 public:
  static void install(std::shared_ptr<Service> service) {
    // The one replaced is released here, outside the slot's lock.
    slot().locked([&](std::shared_ptr<Service>& held) { held.swap(service); });
  }

  static std::shared_ptr<Service> installed() {
    return slot().locked([](std::shared_ptr<Service>& held) {
      if constexpr (requires { Service::makeStandIn(); }) {
        if (!held) held = Service::makeStandIn();
      }
      return held;
    });
  }

 private:
  static ProcessValue<std::shared_ptr<Service>>& slot() {
    static ProcessValue<std::shared_ptr<Service>> held;
    return held;
  }
};

}  // namespace platform
