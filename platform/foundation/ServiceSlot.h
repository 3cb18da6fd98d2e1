#pragma once
// An installed service: the one implementation of an interface that a higher layer installs for a lower one,
// so the lower layer calls up without including it. Forgotten at every process reset, so each test installs
// its own. Safe from any thread. The interface derives from the slot; its owner installs, its users ask:
//
//     class StoreCloudServices : public platform::ServiceSlot<StoreCloudServices> { /* pure virtuals */ };
//     StoreCloudServices::install(std::make_shared<CloudFacadeForStore>());   // the owner, at start-up
//     if (auto cloud = StoreCloudServices::installed()) cloud->upload(...);   // null while none is installed
//
// A service that must answer even when nothing is installed (a stand-in until the owner installs itself,
// or the real implementation that tests replace) says so and declares its default; installed() then makes
// the default when nothing is installed and keeps it until an install or a reset, so it is never null
// (install(nullptr) goes back to the default):
//
//     class CloudFacadeServices
//         : public platform::ServiceSlot<CloudFacadeServices, platform::SlotDefault::MadeByService> {
//       static std::shared_ptr<CloudFacadeServices> makeDefault();   // public

#include <memory>
#include <utility>

#include "platform/foundation/ProcessValue.h"

namespace platform {

enum class SlotDefault { None, MadeByService };

template <class Service, SlotDefault kDefault = SlotDefault::None>
class ServiceSlot {
 public:
  static void install(std::shared_ptr<Service> service) {
    // The one replaced is released here, outside the slot's lock.
    slot().locked([&](std::shared_ptr<Service>& held) { held.swap(service); });
  }

  static std::shared_ptr<Service> installed() {
    return slot().locked([](std::shared_ptr<Service>& held) {
      if constexpr (kDefault == SlotDefault::MadeByService) {
        if (!held) held = Service::makeDefault();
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
