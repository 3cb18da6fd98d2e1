/*
 * Keeps the process-wide cloud services object. setShared replaces it, and shared returns a copy
 * of the pointer, which is null until something is installed.
 */
#include "device/services/DeviceCloudServices.h"

#include "platform/foundation/ProcessValue.h"

namespace {

std::shared_ptr<DeviceCloudServices>& installedServices() {
  static platform::ProcessValue<std::shared_ptr<DeviceCloudServices>> services;
  return services.get();
}

}  // namespace

void DeviceCloudServices::setShared(std::shared_ptr<DeviceCloudServices> services) {
  installedServices() = std::move(services);
}

std::shared_ptr<DeviceCloudServices> DeviceCloudServices::shared() {
  return installedServices();
}
