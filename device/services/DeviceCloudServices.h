#pragma once
// What the device hub needs of the cloud facade: registering the serial of a scale or oximeter for anonymous
// device data. The cloud client installs its implementation; until then the hub's calls go nowhere.

#include <memory>
#include <string>

class DeviceCloudServices {
 public:
  virtual ~DeviceCloudServices() = default;

  // Registers the serial for data type 3 (scales) or 17 (oximeters); false when refused.
  virtual bool cloudCommandAddAnomityDataType(int dataType, const std::string& serialNub) = 0;

  static void setShared(std::shared_ptr<DeviceCloudServices> services);
  static std::shared_ptr<DeviceCloudServices> shared();
};
