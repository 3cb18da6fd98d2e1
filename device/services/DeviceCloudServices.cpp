#include "device/services/DeviceCloudServices.h"

#include "platform/foundation/ProcessReset.h"

namespace {

std::shared_ptr<DeviceCloudServices>& installedServices() {
  static std::shared_ptr<DeviceCloudServices> services;
  static const bool registered = [] {
    platform::registerProcessReset([] { installedServices().reset(); });
    return true;
  }();
  (void)registered;
  return services;
}

}  // namespace

void DeviceCloudServices::setShared(std::shared_ptr<DeviceCloudServices> services) {
  installedServices() = std::move(services);
}

std::shared_ptr<DeviceCloudServices> DeviceCloudServices::shared() {
  return installedServices();
}
