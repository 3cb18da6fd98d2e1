/*
 * Makes the cloud facade singleton the store's cloud services directly. For the device layer it
 * wraps the facade in a small adapter whose one operation forwards the anonymous-data-type call.
 */
#include "app/startup/CloudServicesStartup.h"

#include <memory>

#include "Cloud4Function/facade/NXCloud4CoreClass.h"
#include "device/services/DeviceCloudServices.h"
#include "store/services/StoreCloudServices.h"

namespace {

class FacadeForDevices : public DeviceCloudServices {
 public:
  // The facade is fetched on each call rather than held, so the adapter keeps no state.
  bool cloudCommandAddAnomityDataType(int dataType, const std::string& serialNub) override {
    return NXCloud4CoreClass::getCloudCoreClassInstance()->cloudCommandAddAnomityDataType(dataType,
                                                                                          serialNub);
  }
};

}  // namespace

void installCloudServices() {
  StoreCloudServices::install(NXCloud4CoreClass::getCloudCoreClassInstance());
  DeviceCloudServices::install(std::make_shared<FacadeForDevices>());
}
